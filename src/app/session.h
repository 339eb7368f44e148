// One run of the game as the command line asks for it, in the three steps every host goes
// through: start (options, the world, the store, the advertising service, the first scene),
// the frames (run by a host), finish (the last commit, the state dump, the event log's flush).
//
// The steps are apart because the browser runs frames one at a time from the page, after
// main() has returned: there the run must outlive the call that set it up, so it is an object
// on the heap rather than the locals of one function.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/autopilot.h"
#include "app/options.h"
#include "hosts/headless/headless_host.h"
#include "platform/audio/wav_writer.h"
#include "platform/core/ref.h"
#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"

namespace tf {

class GamePlay;
class Session;

// What a window host that lives in the session needs of its start (the browser's: its frames
// come after main() has returned, so the session owns it).
struct WindowSetup {
    // Receives the event log of a window run that has no --events (the page reads it as the
    // game writes it), from the first scene's load on.
    std::ostream* events = nullptr;
    // Opens the window host once the world and its store exist and before the first scene
    // loads, so that the scene starts with the window's screen and settings; null with a
    // message when it cannot (the run ends with exit code 1).
    std::function<std::unique_ptr<HostServices>(Session&, std::string& error)> open;
};

class Session {
  public:
    // Null when the run is over before its first frame (--help, --version, a bad option or
    // script, no display, a window that cannot open, a scene that fails to load), with the exit
    // code in `code`. `window` applies to runs without --headless.
    static std::unique_ptr<Session> start(int argc, char** argv, int& code,
                                          const WindowSetup& window = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    World& world() { return *world_; }
    const Options& options() const { return options_; }
    // The window host WindowSetup::open made, if any.
    HostServices* window() { return window_.get(); }

    // What a window host feeds its frames with: the input script (taken once), the resolver of
    // its taps, the autopilot's fingers (empty without --autopilot), the recorder of --record
    // and the WAV writer of --audio-out (each null without its option).
    InputScript takeScript() { return std::move(script_); }
    TapResolver taps();
    std::function<void(TouchTracker&)> inputProvider();
    InputRecorder* recorder() { return recorder_.isOpen() ? &recorder_ : nullptr; }
    WavWriter* audioOut() { return wav_.isOpen() ? &wav_ : nullptr; }
    // Where the settings live (--prefs, else the user's data folder for a window and memory
    // only, an empty path, for a headless run).
    const std::filesystem::path& prefsPath() const { return prefsPath_; }

    // The frames, headless, up to the options' limits; returns the exit code.
    int runHeadless();
    // The end of every run: the recording and the WAV file closed (and how to replay the
    // recording said), the last commit, the state dump, the event log's flush. Returns the exit
    // code (a file that cannot be written turns a clean run into exit code 5).
    int finish(int code);

  private:
    Session() = default;
    bool setUp(std::string& error, int& code, const WindowSetup& window);
    void autopilotFrame(TouchTracker& tracker);

    Options options_;
    InputScript script_;
    std::filesystem::path prefsPath_;
    std::string ads_;  // the advertising service's name
    // Both outlive the world and its hosts, which write to them.
    WavWriter wav_;
    InputRecorder recorder_;
    std::unique_ptr<World> world_;
    // Both go before the world they serve.
    std::unique_ptr<HeadlessHost> headless_;
    std::unique_ptr<HostServices> window_;
    Autopilot autopilot_;
    // Kept between frames; looked up again only while there is none (before a level scene, or
    // once a load has removed the one it named).
    Ref<GamePlay> level_;
};

}  // namespace tf
