#include "app/app.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/autopilot.h"
#include "app/options.h"
#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "level/game_play.h"
#include "platform/ads/ads.h"
#include "platform/ads/make_ad_service.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "platform/audio/wav_writer.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/data/state_dump.h"
#include "platform/engine_setup.h"
#include "platform/input/input_recorder.h"
#include "platform/store/store.h"
#include "platform/ui/ui_lookup.h"
#ifdef TF_HAS_DESKTOP
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/window_placement.h"
#endif

namespace tf {

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitScene = 3;
constexpr int kExitNoDisplay = 4;

// The scene index a scene file stands for: its "NN_" prefix, else 0.
int indexOfSceneFile(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.size() > 2 && std::isdigit(static_cast<unsigned char>(name[0])) &&
        std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '_')
        return (name[0] - '0') * 10 + (name[1] - '0');
    return 0;
}

bool writeText(const std::string& target, const std::string& text) {
    if (target == "-") {
        std::cout << text << std::flush;
        return true;
    }
    std::ofstream out(target, std::ios::trunc);
    out << text;
    return bool(out);
}

}  // namespace

int runApp(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!parseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "threefronts: %s\n%s", error.c_str(), usageText().c_str());
        return kExitUsage;
    }
    if (opt.help) {
        std::fputs((usageText() + filesText()).c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("threefronts %s\n", TF_VERSION);
        return 0;
    }

    InputScript script;
    if (!opt.script.empty() && !InputScript::load(opt.script, script, error)) {
        std::fprintf(stderr, "threefronts: %s\n", error.c_str());
        return kExitUsage;
    }

#ifdef TF_HAS_DESKTOP
    if (!opt.headless && !desktopDisplayAvailable(error)) {
        std::fprintf(stderr, "threefronts: %s\n", error.c_str());
        return kExitNoDisplay;
    }
#else
    if (!opt.headless) {
        std::fprintf(stderr, "threefronts: this build has no window host; run with --headless\n");
        return kExitNoDisplay;
    }
#endif

    if (!layers().load((assetsRoot() / "layers.json").string(), error)) {
        std::fprintf(stderr, "threefronts: %s\n", error.c_str());
        return kExitScene;
    }
    registerEngineComponents();
    registerGameComponents();

    World world;
    installEngineSystems(world);
    world.random().reseed(opt.seed);
    if (!opt.events.empty()) {
        if (opt.events == "-")
            world.events().setStream(&std::cout);
        else if (!world.events().openFile(opt.events)) {
            std::fprintf(stderr, "threefronts: --events: cannot write \"%s\"\n",
                         opt.events.c_str());
            return kExitUsage;
        }
    }
    const std::filesystem::path prefsPath =
        opt.prefs.empty() ? Store::defaultPath() : std::filesystem::path(opt.prefs);
    world.setStore(std::make_unique<Store>(
        prefsPath, [&world](const std::string& line) { world.log().warn(line); }));
    for (auto& [key, value] : opt.sets) world.store().set(key, value);
    world.store().commit();

    // Headless runs never fill adverts unless asked; a window shows the house cards.
    const std::string ads = !opt.ads.empty() ? opt.ads : opt.headless ? "none" : "house";
    if (Ads* a = world.system<Ads>()) a->setService(makeAdService(ads));
    TapResolver taps = [&world](const std::string& name, std::string& why) {
        return uiScreenRect(world, name, why);
    };

    WavWriter wav;
    if (!opt.audioOut.empty() && !wav.open(opt.audioOut, error)) {
        std::fprintf(stderr, "threefronts: %s\n", error.c_str());
        return kExitUsage;
    }
    // Headless, the mixer runs on the fixed frame clock: a run's sound is the same every time.
    // It is in before the first scene loads, so that what plays at once is heard.
    if (opt.headless && wav.isOpen())
        if (Audio* audio = world.system<Audio>()) {
            auto mixer = std::make_unique<Mixer>();
            mixer->setTap([&wav](std::span<const int16_t> s) { wav.write(s); });
            audio->setDevice(std::move(mixer));
        }

    HeadlessHost headless(world, opt.width, opt.height);
    world.setSceneLoader(makeAssetSceneLoader());
    world.setSceneProbe([](int index) { return !scenePath(index).empty(); });
    bool loaded;
    if (!opt.sceneFile.empty()) {
        loaded = loadScene(world, opt.sceneFile, indexOfSceneFile(opt.sceneFile), error);
        if (loaded)
            world.events().emit("scene loaded",
                                {{"index", world.sceneIndex()}, {"name", world.sceneName()}});
    } else {
        loaded = world.loadSceneNow(opt.scene.value_or(0), error);
    }
    if (!loaded) {
        std::fprintf(stderr, "threefronts: %s\n", error.c_str());
        return kExitScene;
    }

    // The autopilot plays with the screen the host reports, so it works in a window too.
    Autopilot autopilot;
    RunLimits limits{opt.frames, opt.seconds};
    // A headless autopilot run without limits is a test of the level: it ends once the results
    // panel has shown its last line, where a player would have to choose a button.
    const bool endWithResults = opt.headless && limits.frames == 0 && limits.seconds == 0;
    // Kept between frames; looked up again only while there is none (before a level scene, or
    // once a load has removed the one it named).
    Ref<GamePlay> level;
    auto autopilotInput = [&world, &autopilot, &level, endWithResults](TouchTracker& tracker) {
        if (endWithResults) {
            if (!level) level = Ref<GamePlay>(world.findComponent<GamePlay>());
            if (level && level->resultsShown()) world.quit(0);
        }
        if (HostServices* host = world.host())
            autopilot.update(world, vec2{float(host->screenWidth()), float(host->screenHeight())},
                             tracker);
    };
    InputRecorder recorder;
    if (!opt.record.empty() && !recorder.open(opt.record, error)) {
        std::fprintf(stderr, "threefronts: %s\n", error.c_str());
        return kExitUsage;
    }
    InputRecorder* recording = recorder.isOpen() ? &recorder : nullptr;
    int code = 0;
    if (opt.headless) {
        headless.setRecorder(recording);
        headless.setScript(std::move(script));
        headless.setTapResolver(taps);
        if (opt.autopilot) headless.setInputProvider(autopilotInput);
        code = headless.run(limits);
    } else {
#ifdef TF_HAS_DESKTOP
        DesktopOptions d;
        d.width = opt.width;
        d.height = opt.height;
        d.screenshot = opt.screenshot;
        d.atFrame = opt.atFrame;
        d.stats = opt.stats;
        d.frames = opt.frames;
        d.seconds = opt.seconds;
        d.script = std::move(script);
        d.taps = taps;
        d.fixedStep = opt.fixedStep;
        d.recorder = recording;
        d.audioOut = wav.isOpen() ? &wav : nullptr;
        // A window sized on the command line, a screenshot or a recording (which replays on
        // the screen it was made on) is exactly that window every time; a player's window
        // opens where it was left, or fitted to the desktop.
        if (!opt.sizeGiven && opt.screenshot.empty() && opt.record.empty()) {
            d.windowFile = windowFileFor(prefsPath).string();
            d.fitToDesktop = true;
        }
        if (opt.autopilot) d.inputProvider = autopilotInput;
        code = runDesktop(world, d);
#endif
    }

    if (recording) {
        headless.setRecorder(nullptr);
        if (!recorder.close()) {
            std::fprintf(stderr, "threefronts: --record: cannot write \"%s\"\n",
                         opt.record.c_str());
            if (code == 0) code = kExitUsage;
        } else {
            // What the replay needs besides the script: the same start, seed, screen and ads.
            const std::string start = !opt.sceneFile.empty()
                                          ? "--scene-file " + opt.sceneFile
                                          : "--scene " + std::to_string(opt.scene.value_or(0));
            std::fprintf(stderr,
                         "threefronts: recorded %llu frames to %s; replay: threefronts --headless "
                         "%s --seed %llu --size %dx%d --ads %s --script %s%s\n",
                         static_cast<unsigned long long>(world.frameCount()), opt.record.c_str(),
                         start.c_str(), static_cast<unsigned long long>(opt.seed), opt.width,
                         opt.height, ads.c_str(), opt.record.c_str(),
                         opt.headless || opt.fixedStep ? ""
                                                       : " (recorded without --fixed-step: "
                                                         "a replay drifts)");
        }
    }
    if (wav.isOpen()) {
        if (Audio* audio = world.system<Audio>()) audio->setDevice(nullptr);
        if (!wav.close()) {
            std::fprintf(stderr, "threefronts: --audio-out: cannot write \"%s\"\n",
                         opt.audioOut.c_str());
            if (code == 0) code = kExitUsage;
        }
    }
    world.store().commit();
    if (!opt.dumpState.empty() && !writeText(opt.dumpState, dumpState(world).dump(2) + "\n")) {
        std::fprintf(stderr, "threefronts: --dump-state: cannot write \"%s\"\n",
                     opt.dumpState.c_str());
        if (code == 0) code = kExitUsage;
    }
    world.events().flush();
    return code;
}

}  // namespace tf
