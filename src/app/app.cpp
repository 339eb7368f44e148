#include "app/app.h"

#include "app/session.h"
#ifdef TF_HAS_DESKTOP
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/window_placement.h"
#endif
#ifdef TF_HAS_WEB
#include "app/web_run.h"
#endif

namespace tf {

int runApp(int argc, char** argv) {
    int code = 0;
#ifdef TF_HAS_WEB
    std::unique_ptr<Session> session = Session::start(argc, argv, code, webWindow());
#else
    std::unique_ptr<Session> session = Session::start(argc, argv, code);
#endif
    if (!session) return code;
    const Options& opt = session->options();
    if (opt.headless) return session->finish(session->runHeadless());
#if defined(TF_HAS_DESKTOP)
    DesktopOptions d;
    d.width = opt.width;
    d.height = opt.height;
    d.screenshot = opt.screenshot;
    d.atFrame = opt.atFrame;
    d.stats = opt.stats;
    d.frames = opt.frames;
    d.seconds = opt.seconds;
    d.script = session->takeScript();
    d.taps = session->taps();
    d.fixedStep = opt.fixedStep;
    d.recorder = session->recorder();
    d.audioOut = session->audioOut();
    // A window sized on the command line, a screenshot or a recording (which replays on the
    // screen it was made on) is exactly that window every time; a player's window opens where it
    // was left, or fitted to the desktop.
    if (!opt.sizeGiven && opt.screenshot.empty() && opt.record.empty()) {
        d.windowFile = windowFileFor(session->prefsPath()).string();
        d.fitToDesktop = true;
    }
    d.inputProvider = session->inputProvider();
    return session->finish(runDesktop(session->world(), d));
#elif defined(TF_HAS_WEB)
    // The page runs the frames from here on; main() returns while the game plays.
    return startWebRun(std::move(session));
#else
    return session->finish(0);  // not reached: the session refuses to start without a window
#endif
}

}  // namespace tf
