#include "hosts/gl/frame_painter.h"

#include "hosts/gl/ad_painter.h"
#include "hosts/gl/font_atlas.h"
#include "hosts/gl/picture_atlas.h"
#include "hosts/gl/scene_renderer.h"
#include "hosts/gl/ui_painter.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ads.h"
#include "platform/core/world.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/ui_draw_list.h"

namespace tf {

struct FramePainter::Parts {
    FontAtlas font;
    PictureAtlas pictures;
    std::unique_ptr<SceneRenderer> scene;
    UiPainter ui;
    bool textMetricsInstalled = false;
};

FramePainter::FramePainter(World& world) : world_(world), parts_(std::make_unique<Parts>()) {}

FramePainter::~FramePainter() {
    if (parts_->textMetricsInstalled) setTextMetrics(nullptr);
    parts_->scene.reset();
}

bool FramePainter::init(const std::string& shaderDir, const std::string& builtAssetsDir,
                        std::string& error) {
    Parts& p = *parts_;
    p.scene = std::make_unique<SceneRenderer>(world_, &p.pictures);
    if (!p.scene->init(shaderDir, error) || !p.ui.init(shaderDir, error)) return false;
    std::string why;
    if (p.font.load(builtAssetsDir + "/fonts/game_font.ttf", why)) {
        setTextMetrics(&p.font);
        p.textMetricsInstalled = true;
    } else {
        world_.log().host("interface: " + why + "; texts are not drawn");
    }
    if (!p.pictures.load(builtAssetsDir + "/pictures", why))
        world_.log().host("interface: " + why + "; pictures are drawn as plain rectangles");
    return true;
}

void FramePainter::draw(glm::ivec2 drawable) {
    Parts& p = *parts_;
    p.scene->renderFrame(drawable);
    p.ui.begin(drawable.x, drawable.y);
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
}

SceneRenderer& FramePainter::scene() {
    return *parts_->scene;
}

}  // namespace tf
