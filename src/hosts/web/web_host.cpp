#include "hosts/web/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "hosts/gl/frame_painter.h"
#include "hosts/gl/scene_renderer.h"
#include "hosts/openal/openal_stream.h"
#include "hosts/web/page_bridge.h"
#include "hosts/web/web_input.h"
#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/render/quality.h"
#include "platform/store/store.h"

namespace tf {

namespace {

// The font and the picture atlas, made at build time, are packed into the page's data at this
// place of its file system (beside the game's data in /assets).
constexpr const char* kBuiltAssets = "/built_assets";
constexpr float kFixedFrame = 1.0f / 60.0f;

WebHost* currentHost = nullptr;

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Browsers name their software rasterisers (no GPU, or one they refuse) in the renderer string.
bool isSoftwareRenderer(const std::string& name) {
    const std::string n = lower(name);
    for (const char* word : {"swiftshader", "llvmpipe", "softpipe", "software", "basic render"})
        if (n.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

struct WebHost::Parts {
    TouchTracker tracker;
    WebInput input{tracker};
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<FramePainter> painter;
    glm::ivec2 drawable{1};
    vec2 css{1};  // the canvas's size in CSS pixels
    bool audioInstalled = false;
    std::unique_ptr<OpenAlStream> sound;
    Mixer* mixer = nullptr;  // owned by the world's Audio while installed
};

WebHost::WebHost(World& world, WebOptions options)
    : world_(world), options_(std::move(options)), parts_(std::make_unique<Parts>()) {
    world_.setHost(this);
    currentHost = this;
}

WebHost::~WebHost() {
    if (started_) emscripten_cancel_main_loop();
    if (parts_->audioInstalled)
        if (auto* audio = world_.system<Audio>()) audio->setDevice(nullptr);
    parts_->painter.reset();
    if (parts_->context) emscripten_webgl_destroy_context(parts_->context);
    if (world_.host() == this) world_.setHost(nullptr);
    if (currentHost == this) currentHost = nullptr;
}

WebHost* WebHost::current() {
    return currentHost;
}

bool WebHost::open(std::string& error) {
    Parts& p = *parts_;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    // Multisampling happens in the renderer's own scene buffer, at the quality preset's
    // setting; the canvas only receives the resolved picture and the interface.
    attrs.antialias = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attrs.failIfMajorPerformanceCaveat = EM_FALSE;
    p.context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (p.context <= 0) {
        error = "this browser offers no WebGL 2 on the page's canvas";
        p.context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(p.context);
    renderer_ = pageRendererName();
    software_ = isSoftwareRenderer(renderer_);
    followCanvasSize();

    p.painter = std::make_unique<FramePainter>(world_);
    if (!p.painter->init((assetsRoot() / "shaders").string(), kBuiltAssets, error)) return false;
    // A software rasteriser pays more for each extra pass than for the pixels: the scene goes
    // straight into the canvas, whose own size follows the render scale (followCanvasSize).
    if (software_) p.painter->scene().setSceneBufferAllowed(false);
    p.input.listen(kCanvas);

    // The game mixes; OpenAL (over Web Audio) plays the one stream, pulled on its clock.
    if (auto* audio = world_.system<Audio>()) {
        std::string why;
        p.sound = OpenAlStream::open(why);
        if (p.sound) {
            auto mixer = std::make_unique<Mixer>(true);
            p.mixer = mixer.get();
            audio->setDevice(std::move(mixer));
            p.audioInstalled = true;
        } else {
            world_.log().host("sound: " + why + "; the game runs silent");
        }
    }
    return true;
}

void WebHost::start(std::function<void(int code)> onEnd) {
    onEnd_ = std::move(onEnd);
    began_ = previous_ = emscripten_get_now();
    firstFrame_ = world_.frameCount();
    started_ = true;
    // 0 frames per second: the browser's own frame clock (requestAnimationFrame).
    emscripten_set_main_loop_arg(frameThunk, this, 0, EM_FALSE);
}

void WebHost::frameThunk(void* arg) {
    auto* host = static_cast<WebHost*>(arg);
    if (host->frame()) return;
    emscripten_cancel_main_loop();
    host->started_ = false;
    // Taken out first: the handler may destroy the host.
    auto onEnd = std::move(host->onEnd_);
    const int code = host->world_.exitCode();
    if (onEnd) onEnd(code);
}

void WebHost::followCanvasSize() {
    Parts& p = *parts_;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    // A software rasteriser draws the whole canvas at the quality preset's render scale, in one
    // pass, and the browser scales it up when it puts the page together: fewer pixels without
    // the scene buffer's extra passes (see open()).
    if (software_)
        if (const Quality* quality = world_.system<Quality>())
            ratio *= std::clamp(double(quality->preset().renderScale), 0.25, 1.0);
    const glm::ivec2 pixels{std::max(1, int(std::lround(cssW * ratio))),
                            std::max(1, int(std::lround(cssH * ratio)))};
    if (pixels != p.drawable) {
        emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
        p.drawable = pixels;
    }
    p.css = vec2(float(std::max(cssW, 1.0)), float(std::max(cssH, 1.0)));
    p.input.setSizes(p.css, pixels);
}

bool WebHost::frame() {
    Parts& p = *parts_;
    const double now = emscripten_get_now();
    const uint64_t done = world_.frameCount() - firstFrame_;
    if (world_.quitRequested()) return false;
    if (options_.frames && done >= options_.frames) return false;
    if (options_.seconds > 0 && (now - began_) / 1000.0 >= options_.seconds) return false;
    // The first frame has no measured time; it counts as one frame of a 60 Hz display.
    const float dt =
        done == 0 || options_.fixedStep ? kFixedFrame : float((now - previous_) / 1000);
    previous_ = now;

    followCanvasSize();
    bool back = p.input.takeBack();
    options_.script.apply(world_.frameCount() + 1, p.tracker, back, options_.taps, world_.events());
    if (options_.inputProvider) options_.inputProvider(p.tracker);
    // An advert card on screen takes its share of the input before the game sees it.
    deliverInput(world_, p.tracker.takeFrame(), back);
    world_.beginFrame(std::min(dt, kMaxFrameTime));
    p.painter->draw(p.drawable);
    world_.endFrame();
    if (p.sound && p.mixer) p.sound->pump(*p.mixer);
    // The file system is memory; the page copies it into the browser's storage after each save.
    if (world_.store().writes() != storeWrites_) {
        storeWrites_ = world_.store().writes();
        pageStoreWritten();
    }
    pageFrameDone(emscripten_get_now() - now);
    return true;
}

void WebHost::openUrl(const std::string& url) {
    // The world has recorded the address. Only web addresses leave the game: a scene's
    // "javascript:" or "data:" address would otherwise run in, or replace, the page.
    const std::string l = lower(url);
    if (l.rfind("https://", 0) != 0 && l.rfind("http://", 0) != 0) {
        world_.log().warn("not opened: \"" + url + "\" is not a web address (http or https)");
        return;
    }
    pageOpenUrl(url);
}

int WebHost::screenWidth() const {
    return parts_->drawable.x;
}

int WebHost::screenHeight() const {
    return parts_->drawable.y;
}

void WebHost::pressBack() {
    parts_->input.pressBack();
}

std::string WebHost::elementRectJson(const std::string& nameOrPath) {
    std::string why = "no interface to look in";
    const std::optional<Rect> r = options_.taps ? options_.taps(nameOrPath, why) : std::nullopt;
    if (!r) return nlohmann::json{{"error", why}}.dump();
    const Parts& p = *parts_;
    const float scale = float(p.drawable.x) / std::max(p.css.x, 1.0f);
    return nlohmann::json{{"x", r->x / scale},
                          {"y", (float(p.drawable.y) - r->y - r->height) / scale},
                          {"width", r->width / scale},
                          {"height", r->height / scale}}
        .dump();
}

}  // namespace tf

// The page's back gesture (page.js) presses the back key of the running game.
extern "C" EMSCRIPTEN_KEEPALIVE void tf_web_back() {
    if (tf::WebHost* host = tf::WebHost::current()) host->pressBack();
}

// threefronts.elementRect(name) of page.js.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tf_web_element_rect(const char* nameOrPath) {
    static std::string answer;
    tf::WebHost* host = tf::WebHost::current();
    answer = host ? host->elementRectJson(nameOrPath) : R"({"error": "the game is not running"})";
    return answer.c_str();
}
