// What the web host tells the page it runs in, and asks of it. The page's own script
// (page/page.js) listens through optional hooks on its Module object; without one (the same
// script run by Node) each call does nothing.
#pragma once

#include <string>
#include <string_view>

namespace tf {

// One line of the event log (JSON, without its newline): Module.onGameEvent(line).
void pageEventLine(std::string_view line);
// A frame has been drawn; `cpuMs` is what it cost: Module.onGameFrame(cpuMs).
void pageFrameDone(double cpuMs);
// The store has written its file: Module.onStoreWritten(), which copies the file system out to
// the browser's storage.
void pageStoreWritten();
// Opens `url` in a new tab that cannot reach back to this page (no opener, no referrer).
void pageOpenUrl(const std::string& url);
// The GL driver behind the canvas's WebGL context, as the browser names it (its unmasked name
// where the browser tells it): "SwiftShader", "llvmpipe", "Adreno (TM) 640", ...
std::string pageRendererName();

}  // namespace tf
