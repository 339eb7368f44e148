// The run in a browser page: the session is handed to the web host, whose frames come from the
// page after main() has returned. Only the browser build has it.
#pragma once

#include <iosfwd>
#include <memory>

namespace tf {

class Session;

// Where a page run's event log goes: to the page, line by line (window.threefronts.events).
std::ostream* webPageEvents();

// Opens the page's canvas and starts the frames; returns 0 at once, or the exit code when the
// canvas cannot be used. When the game ends the session finishes and the runtime exits with
// its code (the page's Module.onExit hears it).
int startWebRun(std::unique_ptr<Session> session);

}  // namespace tf
