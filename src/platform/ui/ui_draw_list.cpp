/*
 * Flattens the interface into a list of drawables that a host can paint from first to last. walkUi
 * supplies each object with its resolved frame and group state; every live, enabled image or text
 * on it becomes one entry, in component order. fillCommon sets the placement and colour both kinds
 * share, and the focus frame is appended last so that it lies on top.
 */
#include "platform/ui/ui_draw_list.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_walk.h"

namespace tf {

namespace {

// The frame must have a canvas, as its scale factor is read without a check. A graphic alpha of
// 0.5 in a group at 0.5 gives 0.25, stored both in alpha and in the colour.
void fillCommon(UiDrawable& d, Object& o, const Graphic& g, const UiFrame& f,
                const GroupState& group) {
    d.object = &o;
    d.canvas = f.canvas;
    d.screenRect = f.screenRect();
    d.screenPivot = f.canvasPivot() * f.canvas->scaleFactor();
    d.rotation = f.rotation;
    d.alpha = g.color.a * group.alpha;
    d.color = g.color;
    d.color.a = d.alpha;
}

}  // namespace

std::vector<UiDrawable> uiDrawables(World& world) {
    std::vector<UiDrawable> out;
    walkUi(world, [&](Object& o, const UiFrame& f, const GroupState& group) {
        for (const auto& comp : o.components()) {
            if (!comp->alive() || !comp->enabled()) continue;
            if (auto* img = dynamic_cast<Image*>(comp.get())) {
                UiDrawable d;
                d.kind = UiDrawable::Kind::Image;
                fillCommon(d, o, *img, f, group);
                d.picture = img->picture.name;
                // Only the button's target image takes the press look; other images on the same
                // object keep their own picture.
                if (const Button* b = o.getComponent<Button>(); b && b->targetImage() == img) {
                    d.pressLook = b->pressLook();
                    d.picture = b->shownPicture().name;
                    d.lookPictured = b->lookHasPicture();
                }
                out.push_back(std::move(d));
            } else if (auto* txt = dynamic_cast<Text*>(comp.get())) {
                UiDrawable d;
                d.kind = UiDrawable::Kind::Text;
                fillCommon(d, o, *txt, f, group);
                // Laid out in the unscaled rectangle, so scaling an element enlarges its text
                // without changing the line breaks.
                const TextLayout& l = txt->layout(f.rect.width, f.rect.height);
                // Pixels: the canvas factor and the element's own vertical scale.
                const float k = f.canvas->scaleFactor() * f.scale.y;
                d.text = txt->text;
                d.alignment = txt->alignment;
                d.fontSize = float(l.fontSize) * k;
                // With a line height of 24 units, spacing 1 and k = 2, lines are 48 pixels apart.
                d.lineHeight = textMetrics().lineHeight(float(l.fontSize)) * txt->lineSpacing * k;
                d.lines = l.lines;
                out.push_back(std::move(d));
            }
        }
    });
    // The keyboard's focus frame, over everything else.
    if (const UiFocus* focus = world.system<UiFocus>()) focus->appendFrame(out);
    return out;
}

}  // namespace tf
