#include "hosts/desktop/desktop_host.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "hosts/desktop/frame_stats.h"
#include "hosts/desktop/sanitizer_support.h"
#include "hosts/desktop/sdl_game_keys.h"
#include "hosts/desktop/sdl_pointer_input.h"
#include "hosts/desktop/sdl_window.h"
#include "hosts/gl/frame_painter.h"
#include "hosts/gl/screenshot.h"
#include "hosts/openal/openal_stream.h"
#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "platform/core/cpu_time.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/input/virtual_fingers.h"

namespace tf {

namespace fs = std::filesystem;

namespace {

// The font and the picture atlas are made by the build, into built_assets/ of the build
// folder; an installed game has them beside its data.
fs::path builtAssets() {
    return builtAssetsRoot(fs::path(TF_BUILD_ASSETS));
}

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

struct DesktopHost::Parts {
    SdlWindow window;
    TouchTracker tracker;
    SdlPointerInput pointer{tracker};
    VirtualFingers keys;
    SdlGameKeys pads{keys};
    std::unique_ptr<FramePainter> painter;
    FrameStats stats;
    glm::ivec2 drawable{0};
    bool audioInstalled = false;
    std::unique_ptr<OpenAlStream> sound;
    Mixer* mixer = nullptr;  // owned by the world's Audio while installed
};

bool desktopDisplayAvailable(std::string& why) {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string advice =
        "; run with --headless, or under a virtual display: xvfb-run -a threefronts ...";
    if ((!x || !*x) && (!wayland || !*wayland)) {
        why = "no display to open a window on (DISPLAY is not set)" + advice;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display to open a window on (") + SDL_GetError() + ")" + advice;
        return false;
    }
    // The video system stays up for the window that follows: starting it is tens of
    // milliseconds (the display's connection, its extensions, the desktop bus), and doing it
    // twice made the first frame that much later. The window's end (SDL_Quit) closes it, or
    // the process's end when no window opens after all.
    static const bool quitAtExit = std::atexit(SDL_Quit) == 0;
    (void)quitAtExit;
    return true;
}

DesktopHost::DesktopHost(World& world, DesktopOptions options)
    : world_(world), options_(std::move(options)), parts_(std::make_unique<Parts>()) {
    world_.setHost(this);
}

DesktopHost::~DesktopHost() {
    rememberPlacement();
    if (options_.recorder) parts_->tracker.setListener(nullptr);
    if (parts_->audioInstalled)
        if (auto* audio = world_.system<Audio>()) audio->setDevice(nullptr);
    parts_->painter.reset();
    if (world_.host() == this) world_.setHost(nullptr);
}

bool DesktopHost::open(std::string& error) {
    Parts& p = *parts_;
    std::optional<WindowPlacement> remembered;
    if (!options_.windowFile.empty())
        remembered = readWindowPlacement(
            options_.windowFile, [this](const std::string& line) { world_.log().host(line); });
    // The video system starts before the atlas's thread does: when no desktop bus runs, its
    // start forks a helper (dbus-launch), and a fork while another thread is inside the
    // allocator can leave the child waiting for ever on the allocator's lock (seen under the
    // sanitizers). The window below finds it started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // The picture atlas decodes on a thread while the window and its GL context open (the
    // driver's loading is most of a window's start): the size asked for says which atlas.
    p.painter = std::make_unique<FramePainter>(world_);
    p.painter->startPictures(builtAssets().string(),
                             remembered ? glm::ivec2{remembered->width, remembered->height}
                                        : glm::ivec2{options_.width, options_.height});
    if (!p.window.open(options_.title, options_.width, options_.height, error, remembered,
                       options_.fitToDesktop))
        return false;
    // Pads are optional: a system without the subsystem plays with the keyboard and mouse.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) p.pads.openPads();
    if (options_.recorder) options_.recorder->listen(p.tracker);
    p.drawable = p.window.drawableSize();
    p.pointer.setSizes(p.window.windowSize(), p.drawable);

    if (!p.painter->init((assetsRoot() / "shaders").string(), builtAssets().string(), error,
                         p.drawable))
        return false;

    std::string why;
    if (auto* audio = world_.system<Audio>()) {
        p.sound = OpenAlStream::open(why);
        if (!p.sound) world_.log().host("sound: " + why + "; the game runs silent");
        // With a device the mixer runs on the device's clock; without one it runs on the
        // frame's only when its samples are wanted (--audio-out).
        if (p.sound || options_.audioOut) {
            auto mixer = std::make_unique<Mixer>(p.sound != nullptr);
            if (WavWriter* wav = options_.audioOut)
                mixer->setTap([wav](std::span<const int16_t> s) { wav->write(s); });
            p.mixer = mixer.get();
            audio->setDevice(std::move(mixer));
            p.audioInstalled = true;
        }
    }
    pinLoadedLibraries();
    return true;
}

void DesktopHost::openUrl(const std::string& url) {
    // The world has recorded the address; the desktop's browser shows it.
    if (SDL_OpenURL(url.c_str()) != 0)
        world_.log().host("cannot open " + url + ": " + SDL_GetError());
}

int DesktopHost::screenWidth() const {
    return std::max(parts_->drawable.x, 1);
}

int DesktopHost::screenHeight() const {
    return std::max(parts_->drawable.y, 1);
}

void DesktopHost::rumble(float strength, float seconds) {
    parts_->pads.rumble(strength, seconds);
}

void DesktopHost::rememberPlacement() {
    Parts& p = *parts_;
    if (options_.windowFile.empty() || !p.window.handle()) return;
    if (!writeWindowPlacement(options_.windowFile, p.window.placement()))
        world_.log().host("cannot remember the window's place in " + options_.windowFile);
}

void DesktopHost::pumpEvents() {
    Parts& p = *parts_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        p.pointer.handle(e);
        p.pads.handle(e);
        p.window.handle(e);
    }
    if (p.pointer.takeWindowLeft()) {
        p.keys.releaseAll();
        pause_ = true;
    }
    if (p.pointer.takePointerUsed()) p.keys.pointerUsed(world_);
    if (p.pointer.takeFullscreenToggle()) p.window.toggleFullscreen();
    // The game sees a new size from the frame after a resize on.
    p.drawable = p.window.drawableSize();
    p.pointer.setSizes(p.window.windowSize(), p.drawable);
    if (p.pointer.quitRequested()) world_.quit(world_.exitCode());
}

void DesktopHost::draw() {
    parts_->painter->draw(parts_->drawable);
}

void DesktopHost::step(float unscaledDt) {
    Parts& p = *parts_;
    const auto start = std::chrono::steady_clock::now();
    const double cpuAtStart = processCpuSeconds();
    const uint64_t next = world_.frameCount() + 1;
    if (options_.recorder) options_.recorder->setFrame(next);
    pumpEvents();
    bool back = false, pause = std::exchange(pause_, false);
    options_.script.apply(next, p.tracker, back, options_.taps, world_.events(), &p.keys);
    const float dt = options_.fixedStep ? kFixedFrameTime : std::min(unscaledDt, kMaxFrameTime);
    p.keys.frame(world_, dt, p.tracker, back, pause);
    if (options_.inputProvider) options_.inputProvider(p.tracker);
    if (options_.recorder) options_.recorder->keys(back, pause);
    // An advert card on screen takes its share of the input before the game sees it.
    deliverInput(world_, p.tracker.takeFrame(), back);
    world_.input().setPauseDown(pause);
    world_.beginFrame(dt);
    draw();
    const uint64_t frame = world_.frameCount();
    if (!options_.screenshot.empty() && frame == options_.atFrame && !screenshotWritten_) {
        std::string error;
        glFinish();
        screenshot_ = readScreenPixels(p.drawable.x, p.drawable.y);
        if (writePng(options_.screenshot, screenshot_, error)) {
            screenshotWritten_ = true;
            world_.quit(world_.exitCode());
        } else {
            world_.log().error(error);
            world_.quit(1);
        }
    }
    world_.endFrame();
    if (p.sound && p.mixer) p.sound->pump(*p.mixer);
    const double work = secondsSince(start);
    p.window.swap();
    // A frame's time runs from its start to the next one's; the last frame has none.
    if (!firstFrame_)
        p.stats.add(cpuAtStart - lastCpuAtStart_, lastWork_,
                    std::chrono::duration<double>(start - lastFrameStart_).count());
    lastWork_ = work;
    lastCpuAtStart_ = cpuAtStart;
    lastFrameStart_ = start;
    firstFrame_ = false;
}

int DesktopHost::run() {
    const auto began = std::chrono::steady_clock::now();
    const uint64_t first = world_.frameCount();
    auto previous = began;
    bool firstFrame = true;
    while (!world_.quitRequested()) {
        const uint64_t done = world_.frameCount() - first;
        if (options_.frames && done >= options_.frames) break;
        if (options_.seconds > 0 && secondsSince(began) >= options_.seconds) break;
        const auto now = std::chrono::steady_clock::now();
        // The first frame has no measured time; it counts as one frame of a 60 Hz display.
        const float dt = firstFrame ? 1.0f / 60.0f
                                    : float(std::chrono::duration<double>(now - previous).count());
        previous = now;
        firstFrame = false;
        step(dt);
        capFrameRate(now);
    }
    return world_.exitCode();
}

void DesktopHost::capFrameRate(std::chrono::steady_clock::time_point frameStart) {
    const double period = 1.0 / parts_->window.refreshRate();
    const double took = secondsSince(frameStart);
    if (!capping_) {
        // Thirty frames in a row at under half a display period: the swap does not wait.
        unsyncedFrames_ = took < 0.5 * period ? unsyncedFrames_ + 1 : 0;
        capping_ = !parts_->window.vsync() || unsyncedFrames_ >= 30;
    }
    if (capping_ && took < period) SDL_Delay(Uint32((period - took) * 1000));
}

std::string DesktopHost::statsReport() const {
    return parts_->stats.report();
}

const FrameStats& DesktopHost::frameStats() const {
    return parts_->stats;
}

void DesktopHost::resetFrameStats() {
    parts_->stats = FrameStats();
}

int runDesktop(World& world, const DesktopOptions& options) {
    DesktopHost host(world, options);
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "threefronts: %s\n", error.c_str());
        return 1;
    }
    const int code = host.run();
    if (options.stats) {
        std::printf("threefronts: %s\n", host.statsReport().c_str());
        std::fflush(stdout);
    }
    return code;
}

}  // namespace tf
