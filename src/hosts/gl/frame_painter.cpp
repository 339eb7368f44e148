/*
 * Owns the drawing resources and runs a frame through them. Pictures may be decoded ahead on a
 * worker thread by startPictures; loadPictures then collects that result, or decodes on the spot,
 * and hands it to the atlas on the calling thread. init must succeed before draw or scene is used,
 * because it creates the scene renderer that both dereference. Each draw first checks that the
 * atlas suits the screen, then renders the scene, and then queues interface and adverts between
 * the UiPainter's begin and end.
 */
#include "hosts/gl/frame_painter.h"

#include <algorithm>
#include <future>

#include "hosts/gl/ad_painter.h"
#include "hosts/gl/font_atlas.h"
#include "hosts/gl/picture_atlas.h"
#include "hosts/gl/scene_renderer.h"
#include "hosts/gl/ui_painter.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ads.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/ui_draw_list.h"

namespace tf {

struct FramePainter::Parts {
    FontAtlas font;
    PictureAtlas pictures;
    std::unique_ptr<SceneRenderer> scene;
    UiPainter ui;
    bool textMetricsInstalled = false;
    std::string picturesFolder;
    bool picturesTried = false;
    // Declared last, so it is destroyed first: a future from std::async waits there for a decode
    // still running.
    std::future<PictureAtlas::Decoded> pendingPictures;
};

namespace {

// The most the interface is drawn enlarged on a screen this size: a canvas scales its
// reference layout (480 x 800) by at most the larger of the two ratios.
float largestUiScale(glm::ivec2 drawable) {
    // The larger ratio is an upper bound: 960 x 800 gives max(2, 1) = 2.
    return std::max(float(drawable.x) / Canvas::kReferenceResolution.x,
                    float(drawable.y) / Canvas::kReferenceResolution.y);
}

// The pictures the interface shows now: the atlas pages that hold them are decoded with the
// atlas, the others wait for their first use.
std::vector<std::string> picturesShown(World& world) {
    std::vector<std::string> names;
    for (const UiDrawable& d : uiDrawables(world))
        if (!d.picture.empty()) names.push_back(d.picture);
    return names;
}

}  // namespace

FramePainter::FramePainter(World& world) : world_(world), parts_(std::make_unique<Parts>()) {}

FramePainter::~FramePainter() {
    // The global text metrics point at the font inside Parts, so they are withdrawn before it is
    // destroyed.
    if (parts_->textMetricsInstalled) setTextMetrics(nullptr);
    parts_->scene.reset();
}

void FramePainter::startPictures(const std::string& builtAssetsDir, glm::ivec2 drawable) {
    Parts& p = *parts_;
    p.picturesFolder = builtAssetsDir + "/pictures";
    // picturesShown runs here, on the calling thread, and the worker gets only its list of names,
    // so the world is never read from the other thread.
    p.pendingPictures = std::async(std::launch::async, PictureAtlas::decode, p.picturesFolder,
                                   largestUiScale(drawable), picturesShown(world_));
}

bool FramePainter::init(const std::string& shaderDir, const std::string& builtAssetsDir,
                        std::string& error, glm::ivec2 drawable) {
    Parts& p = *parts_;
    p.picturesFolder = builtAssetsDir + "/pictures";
    if (drawable.x > 0 && drawable.y > 0) loadPictures(drawable);
    // The renderer keeps the address of the atlas, which stays valid because Parts lives on the
    // heap and loadPictures refills the same object.
    p.scene = std::make_unique<SceneRenderer>(world_, &p.pictures);
    if (!p.scene->init(shaderDir, error) || !p.ui.init(shaderDir, error)) return false;
    std::string why;
    if (p.font.load(builtAssetsDir + "/fonts/game_font.ttf", why)) {
        setTextMetrics(&p.font);
        p.textMetricsInstalled = true;
    } else {
        world_.log().host("interface: " + why + "; texts are not drawn");
    }
    return true;
}

void FramePainter::loadPictures(glm::ivec2 drawable) {
    Parts& p = *parts_;
    const float uiScale = largestUiScale(drawable);
    if (p.picturesTried && !p.pictures.needsLarger(uiScale)) return;
    // A window grown past the small atlas's reach loads the large one once; it then stays.
    const bool first = !p.picturesTried;
    // Set before the outcome is known, so a failed load is not tried again each frame; only
    // needsLarger can bring another attempt.
    p.picturesTried = true;
    PictureAtlas::Decoded decoded;
    // get() empties the future, so the early decode is used at most once and later loads decode
    // here, holding up the frame.
    if (p.pendingPictures.valid()) decoded = p.pendingPictures.get();
    // True when nothing was decoded early, or when the window's real size calls for another atlas
    // file than the one guessed.
    if (decoded.file != PictureAtlas::fileFor(p.picturesFolder, uiScale))
        decoded = PictureAtlas::decode(p.picturesFolder, uiScale, picturesShown(world_));
    std::string why;
    if (!p.pictures.adopt(std::move(decoded), why) && first)
        world_.log().host("interface: " + why + "; pictures are drawn as plain rectangles");
}

void FramePainter::draw(glm::ivec2 drawable) {
    Parts& p = *parts_;
    loadPictures(drawable);
    p.scene->renderFrame(drawable);
    p.ui.begin(drawable.x, drawable.y);
    // An empty atlas or unloaded font is passed as null, which the advert painters take as plain
    // panels and no text.
    PictureAtlas* pictures = p.pictures.size() ? &p.pictures : nullptr;
    FontAtlas* font = p.font.loaded() ? &p.font : nullptr;
    for (const UiDrawable& d : uiDrawables(world_)) p.ui.draw(d, pictures, font, &world_.log());
    if (auto* ads = world_.system<Ads>()) {
        if (AdOverlay* overlay = ads->overlay()) {
            paintAdBanner(p.ui, overlay->banner(), drawable.x, drawable.y, font, pictures);
            if (const AdCard* card = overlay->card())
                paintAdCard(p.ui, *card, drawable.x, drawable.y, font, pictures);
        }
    }
    p.ui.end();
    p.pictures.endFrame();
}

SceneRenderer& FramePainter::scene() {
    return *parts_->scene;
}

}  // namespace tf
