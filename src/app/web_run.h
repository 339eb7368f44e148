// The run in a browser page: the session is handed to the web host, whose frames come from the
// page after main() has returned. Only the browser build has it.
#pragma once

#include <memory>

#include "app/session.h"

namespace tf {

// The page's window: the event log goes to the page line by line (window.threefronts.events),
// and the web host opens on the page's canvas before the first scene loads. On a software
// rasteriser a first start (no saved quality step) takes the lowest step.
WindowSetup webWindow();

// Starts the page's frames and returns 0 at once. When the game ends the session finishes and
// the runtime exits with its code (the page's Module.onExit hears it).
int startWebRun(std::unique_ptr<Session> session);

}  // namespace tf
