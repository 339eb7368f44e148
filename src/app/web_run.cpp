#include "app/web_run.h"

#include <emscripten/emscripten.h>

#include <cstdio>

#include "app/session.h"
#include "hosts/web/page_event_stream.h"
#include "hosts/web/web_host.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"

namespace tf {

namespace {

// What the page's run owns; the host goes first, as it draws and sounds the session's world.
struct WebRun {
    std::unique_ptr<Session> session;
    std::unique_ptr<WebHost> host;
};

}  // namespace

std::ostream* webPageEvents() {
    // Lives as long as the program: the world writes to it until the very end of the run.
    static PageEventStream stream;
    return &stream;
}

int startWebRun(std::unique_ptr<Session> session) {
    auto* run = new WebRun{std::move(session), nullptr};
    Session& s = *run->session;
    World& world = s.world();

    WebOptions o;
    o.script = s.takeScript();
    o.taps = s.taps();
    o.inputProvider = s.inputProvider();
    o.frames = s.options().frames;
    o.seconds = s.options().seconds;
    o.fixedStep = s.options().fixedStep;
    o.onEnd = [run](int code) {
        run->host.reset();
        const int exitCode = run->session->finish(code);
        delete run;
        emscripten_force_exit(exitCode);
    };
    run->host = std::make_unique<WebHost>(world, std::move(o));
    std::string error;
    if (!run->host->open(error)) {
        std::fprintf(stderr, "threefronts: %s\n", error.c_str());
        run->host.reset();
        const int code = run->session->finish(1);
        delete run;
        return code;
    }
    // A first start on a software rasteriser takes the lowest quality step, which such a
    // renderer holds at full frame rate; the player may raise it in the settings.
    if (run->host->softwareRenderer() && !world.store().has(kQuality)) {
        world.store().set(kQuality, 0);
        world.log().info("quality: the browser draws with a software renderer (" +
                         run->host->rendererName() + "): starting at the lowest quality step");
    }
    run->host->start();
    return 0;
}

}  // namespace tf
