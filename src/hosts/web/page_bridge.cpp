/*
 * Each function hands its arguments to a small JavaScript body, which looks up its hook on Module
 * at every call, so the page may set or replace hooks while the game runs.
 */
#include "hosts/web/page_bridge.h"

#include <emscripten/emscripten.h>

namespace tf {

namespace {

// clang-format off
EM_JS(void, tf_page_event_line, (const char* text, int length), {
    if (Module["onGameEvent"]) Module["onGameEvent"](UTF8ToString(text, length));
});

EM_JS(void, tf_page_frame_done, (double cpuMs), {
    if (Module["onGameFrame"]) Module["onGameFrame"](cpuMs);
});

EM_JS(void, tf_page_store_written, (), {
    if (Module["onStoreWritten"]) Module["onStoreWritten"]();
});

// Outside a browser there is no window object, and the call returns quietly.
EM_JS(void, tf_page_open_url, (const char* url), {
    if (typeof window === "undefined") return;
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

EM_JS(void, tf_page_renderer_name, (char* out, int size), {
    var name = "";
    var gl = (typeof GL !== "undefined" && GL.currentContext) ? GL.currentContext.GLctx : null;
    if (gl) {
        // Without the extension the ordinary renderer string is used; without a context the name
        // stays empty.
        var info = gl.getExtension("WEBGL_debug_renderer_info");
        name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
    }
    stringToUTF8(name, out, size);
});
// clang-format on

}  // namespace

void pageEventLine(std::string_view line) {
    // The length goes along because a string_view need not end in a zero byte.
    tf_page_event_line(line.data(), int(line.size()));
}

void pageFrameDone(double cpuMs) {
    tf_page_frame_done(cpuMs);
}

void pageStoreWritten() {
    tf_page_store_written();
}

void pageOpenUrl(const std::string& url) {
    tf_page_open_url(url.c_str());
}

std::string pageRendererName() {
    // Longer names are cut to fit, terminator included.
    char name[256] = {};
    tf_page_renderer_name(name, int(sizeof name));
    return name;
}

}  // namespace tf
