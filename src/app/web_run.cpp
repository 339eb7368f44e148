#include "app/web_run.h"

#include <emscripten/emscripten.h>

#include "app/session.h"
#include "hosts/web/page_event_stream.h"
#include "hosts/web/web_host.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"

namespace tf {

namespace {

std::ostream* pageEvents() {
    // Lives as long as the program: the world writes to it until the very end of the run.
    static PageEventStream stream;
    return &stream;
}

std::unique_ptr<HostServices> openWebHost(Session& s, std::string& error) {
    World& world = s.world();
    WebOptions o;
    o.script = s.takeScript();
    o.taps = s.taps();
    o.inputProvider = s.inputProvider();
    o.frames = s.options().frames;
    o.seconds = s.options().seconds;
    o.fixedStep = s.options().fixedStep;
    auto host = std::make_unique<WebHost>(world, std::move(o));
    if (!host->open(error)) return nullptr;
    // A first start on a software rasteriser takes the lowest quality step, which such a
    // renderer holds at full frame rate; the player may raise it in the settings.
    if (host->softwareRenderer() && !world.store().has(kQuality)) {
        world.store().set(kQuality, 0);
        world.log().info("quality: the browser draws with a software renderer (" +
                         host->rendererName() + "): starting at the lowest quality step");
    }
    return host;
}

}  // namespace

WindowSetup webWindow() {
    return WindowSetup{pageEvents(), openWebHost};
}

int startWebRun(std::unique_ptr<Session> session) {
    auto* host = static_cast<WebHost*>(session->window());
    Session* run = session.release();
    // The session owns the host: the host calls this from its last frame and touches nothing of
    // itself afterwards.
    host->start([run](int code) {
        const int exitCode = run->finish(code);
        delete run;
        emscripten_force_exit(exitCode);
    });
    return 0;
}

}  // namespace tf
