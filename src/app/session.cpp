#include "app/session.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <span>
#include <system_error>

#include "game_types.h"
#include "level/game_play.h"
#include "platform/ads/ads.h"
#include "platform/ads/make_ad_service.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "platform/core/cpu_time.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/data/state_dump.h"
#include "platform/engine_setup.h"
#include "platform/store/prefs_format.h"
#include "platform/store/store.h"
#include "platform/ui/ui_lookup.h"
#include "progress/progress_rules.h"
#ifdef TF_HAS_DESKTOP
#include "hosts/desktop/desktop_host.h"
#endif

namespace tf {

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitScene = 3;
constexpr int kExitNoDisplay = 4;
// The run itself went as asked, but what it was to write (the event log, the state dump) did
// not all reach its file: a full disk, a folder, a closed pipe. Tools must not take a cut
// log for a whole one.
constexpr int kExitOutput = 5;

// The scene index a scene file stands for: its "NN_" prefix, else 0.
int indexOfSceneFile(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.size() > 2 && std::isdigit(static_cast<unsigned char>(name[0])) &&
        std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '_')
        return (name[0] - '0') * 10 + (name[1] - '0');
    return 0;
}

// False with the system's reason when the text did not all reach its target.
bool writeText(const std::string& target, const std::string& text, std::string& why) {
    errno = 0;
    bool ok;
    if (target == "-") {
        std::cout << text << std::flush;
        ok = bool(std::cout);
    } else {
        std::ofstream out(target, std::ios::trunc);
        out << text;
        out.close();
        ok = bool(out);
    }
    if (!ok) why = errno ? std::generic_category().message(errno) : "the write failed";
    return ok;
}

// Whether this build can open the window the options ask for; false with the reason.
bool windowAvailable(const Options& opt, std::string& error) {
    if (opt.headless) return true;
#if defined(TF_HAS_DESKTOP)
    return desktopDisplayAvailable(error);
#elif defined(TF_HAS_WEB)
    (void)error;
    return true;  // the page's canvas
#else
    error = "this build has no window host; run with --headless";
    return false;
#endif
}

// --stats without a window: the start-up and load, then what the frames cost on average.
// Process CPU time, every thread counted (a headless run has only its own).
void printHeadlessStats(uint64_t frames, double loadedAt) {
    const double ranFor = processCpuSeconds() - loadedAt;
    std::printf(
        "threefronts: start-up and load cpu ms %.1f; frames %llu (game time %.2f s): cpu ms per "
        "frame mean %.4f\n",
        loadedAt * 1e3, static_cast<unsigned long long>(frames),
        double(frames) * double(HeadlessHost::kFrameTime),
        frames ? ranFor * 1e3 / double(frames) : 0.0);
    std::fflush(stdout);
}

}  // namespace

std::unique_ptr<Session> Session::start(int argc, char** argv, int& code,
                                        const WindowSetup& window) {
    std::unique_ptr<Session> s(new Session);
    std::string error;
    code = 0;
    if (!parseOptions(argc, argv, s->options_, error)) {
        std::fprintf(stderr, "threefronts: %s\n%s", error.c_str(), usageText().c_str());
        code = kExitUsage;
        return nullptr;
    }
    if (s->options_.help) {
        std::fputs((usageText() + filesText()).c_str(), stdout);
        return nullptr;
    }
    if (s->options_.version) {
        std::printf("threefronts %s\n", TF_VERSION);
        return nullptr;
    }
    if (!s->setUp(error, code, window)) {
        std::fprintf(stderr, "threefronts: %s\n", error.c_str());
        return nullptr;
    }
    return s;
}

bool Session::setUp(std::string& error, int& code, const WindowSetup& window) {
    const Options& opt = options_;
    if (!opt.script.empty() && !InputScript::load(opt.script, script_, error)) {
        code = kExitUsage;
        return false;
    }
    if (!windowAvailable(opt, error)) {
        code = kExitNoDisplay;
        return false;
    }
    if (!layers().load((assetsRoot() / "layers.json").string(), error)) {
        code = kExitScene;
        return false;
    }
    registerEngineComponents();
    registerGameComponents();

    world_ = std::make_unique<World>();
    World& world = *world_;
    installEngineSystems(world);
    autopilot_.setSkill(opt.humanAutopilot ? AutopilotSkill::Human : AutopilotSkill::Expert,
                        opt.seed);
    world.random().reseed(opt.seed);
    if (opt.events.empty() && !opt.headless && window.events) {
        world.events().setStream(window.events);
    } else if (!opt.events.empty()) {
        if (opt.events == "-") {
            world.events().setStream(&std::cout);
        } else if (!world.events().openFile(opt.events)) {
            error = "--events: cannot write \"" + opt.events + "\"";
            code = kExitUsage;
            return false;
        }
    }
    for (auto& [key, value] : opt.sets)
        if (auto why = keyProblem(key)) {
            error =
                "--set: the key " + quotedForLog(key) + " cannot be saved: " + std::string(*why);
            code = kExitUsage;
            return false;
        }
    // A headless run is a test or a tool: without --prefs it keeps its settings in memory, so
    // that no autopilot run ever touches the player's real progress. A window is the game and
    // keeps the user's data folder.
    prefsPath_ = !opt.prefs.empty() ? std::filesystem::path(opt.prefs)
                 : opt.headless     ? std::filesystem::path()
                                    : Store::defaultPath();
    world.setStore(std::make_unique<Store>(
        prefsPath_, [&world](const std::string& line) { world.log().warn(line); }));
    world.store().setMergeRules(savedKeyMergeRule);
    for (auto& [key, value] : opt.sets) world.store().set(key, value);
    world.store().commit();

    // Headless runs never fill adverts unless asked; a window shows the house cards.
    ads_ = !opt.ads.empty() ? opt.ads : opt.headless ? "none" : "house";
    if (Ads* a = world.system<Ads>()) a->setService(makeAdService(ads_));

    if (!opt.audioOut.empty() && !wav_.open(opt.audioOut, error)) {
        code = kExitUsage;
        return false;
    }
    // Headless, the mixer runs on the fixed frame clock: a run's sound is the same every time.
    // It is in before the first scene loads, so that what plays at once is heard.
    if (opt.headless && wav_.isOpen())
        if (Audio* audio = world.system<Audio>()) {
            auto mixer = std::make_unique<Mixer>();
            mixer->setTap([this](std::span<const int16_t> samples) { wav_.write(samples); });
            audio->setDevice(std::move(mixer));
        }

    if (!opt.headless && window.open) {
        window_ = window.open(*this, error);
        if (!window_) {
            code = 1;
            return false;
        }
    } else {
        headless_ = std::make_unique<HeadlessHost>(world, opt.width, opt.height);
        // Without a window nothing is drawn: the scene's models need their boxes only.
        if (opt.headless) headless_->buildModelBoundsOnly();
    }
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
        code = kExitScene;
        return false;
    }
    if (!opt.record.empty() && !recorder_.open(opt.record, error)) {
        code = kExitUsage;
        return false;
    }
    return true;
}

Session::~Session() = default;

TapResolver Session::taps() {
    World* world = world_.get();
    return [world](const std::string& name, std::string& why) {
        return uiScreenRect(*world, name, why);
    };
}

void Session::autopilotFrame(TouchTracker& tracker) {
    World& world = *world_;
    // A headless autopilot run without limits is a test of the level: it ends once the results
    // panel has shown its last line, where a player would have to choose a button.
    if (options_.headless && options_.frames == 0 && options_.seconds == 0) {
        if (!level_) level_ = Ref<GamePlay>(world.findComponent<GamePlay>());
        if (level_ && level_->resultsShown()) world.quit(0);
    }
    // The autopilot plays with the screen the host reports, so it works in a window too.
    if (HostServices* host = world.host())
        autopilot_.update(world, vec2{float(host->screenWidth()), float(host->screenHeight())},
                          tracker);
}

std::function<void(TouchTracker&)> Session::inputProvider() {
    if (!options_.autopilot) return {};
    return [this](TouchTracker& tracker) { autopilotFrame(tracker); };
}

int Session::runHeadless() {
    headless_->setRecorder(recorder());
    if (options_.frameTimeMs > 0) headless_->setFrameTime(float(options_.frameTimeMs / 1000.0));
    headless_->setScript(takeScript());
    headless_->setTapResolver(taps());
    headless_->setInputProvider(inputProvider());
    // The state dump prints every renderer's visibility flag, so it wants the full cull.
    headless_->setCullOnDemand(options_.dumpState.empty());
    const double loadedAt = processCpuSeconds();
    const uint64_t firstFrame = world_->frameCount();
    const int code = headless_->run(RunLimits{options_.frames, options_.seconds});
    if (options_.stats) printHeadlessStats(world_->frameCount() - firstFrame, loadedAt);
    return code;
}

int Session::finish(int code) {
    World& world = *world_;
    const Options& opt = options_;
    if (recorder_.isOpen()) {
        if (headless_) headless_->setRecorder(nullptr);
        if (!recorder_.close()) {
            std::fprintf(stderr, "threefronts: --record: cannot write \"%s\"\n",
                         opt.record.c_str());
            if (code == 0) code = kExitOutput;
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
                         opt.height, ads_.c_str(), opt.record.c_str(),
                         opt.headless || opt.fixedStep ? ""
                                                       : " (recorded without --fixed-step: "
                                                         "a replay drifts)");
        }
    }
    if (wav_.isOpen()) {
        if (Audio* audio = world.system<Audio>()) audio->setDevice(nullptr);
        if (!wav_.close()) {
            std::fprintf(stderr, "threefronts: --audio-out: cannot write \"%s\"\n",
                         opt.audioOut.c_str());
            if (code == 0) code = kExitOutput;
        }
    }
    world.store().commit();
    std::string why;
    if (!options_.dumpState.empty() &&
        !writeText(options_.dumpState, dumpState(world).dump(2) + "\n", why)) {
        std::fprintf(stderr, "threefronts: --dump-state: cannot write \"%s\" (%s)\n",
                     options_.dumpState.c_str(), why.c_str());
        if (code == 0) code = kExitOutput;
    }
    world.events().flush();
    if (world.events().failed()) {
        std::fprintf(stderr,
                     "threefronts: --events: cannot write \"%s\" (%s); the log is cut short\n",
                     opt.events.c_str(), world.events().failure().c_str());
        if (code == 0) code = kExitOutput;
    }
    return code;
}

}  // namespace tf
