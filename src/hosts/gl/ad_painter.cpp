/*
 * Turns an advert card or banner into rectangles and text queued on the UiPainter, keeping no
 * state between calls. Both entry points scale fixed sizes by a unit u taken from the screen, and
 * place boxes with y growing upwards from the bottom edge. Text, and panels that have their
 * picture, are wrapped in a UiDrawable and take the same draw call as the interface. Later calls
 * paint over earlier ones, so backgrounds come first. The banner checks its own visible flag,
 * while the card is painted whenever it is asked for.
 */
#include "hosts/gl/ad_painter.h"

#include <algorithm>

#include "hosts/gl/font_atlas.h"
#include "hosts/gl/picture_atlas.h"
#include "hosts/gl/ui_painter.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_draw_list.h"

namespace tf {

namespace {

// A rounded rectangle from the white nine-sliced "bar" picture, or a plain one without it.
void roundedRect(UiPainter& ui, Rect r, Color c, PictureAtlas* pictures) {
    if (pictures && pictures->find("bar")) {
        UiDrawable d;
        d.kind = UiDrawable::Kind::Image;
        d.screenRect = r;
        d.screenPivot = r.center();
        d.color = c;
        d.alpha = c.a;
        d.picture = "bar";
        ui.draw(d, pictures, nullptr, nullptr);
    } else {
        ui.rect(r, c);
    }
}

// Text wrapped into a box at a size, aligned as asked.
void paintText(UiPainter& ui, FontAtlas* font, const std::string& text, Rect box, float size,
               Color color, TextAlign align) {
    if (!font || text.empty()) return;
    // Only the width limits the layout; the huge height leaves the number of lines free. The size
    // is cut to a whole pixel, so 13.2 is laid out at 13, and the drawable below takes its size
    // and line height from the result.
    const TextLayout l = layoutText(text, int(size), box.width, 1e6f, true, 1.0f, *font);
    UiDrawable d;
    d.kind = UiDrawable::Kind::Text;
    d.screenRect = box;
    d.screenPivot = box.center();
    d.color = color;
    d.alpha = color.a;
    d.alignment = align;
    d.fontSize = float(l.fontSize);
    d.lineHeight = font->lineHeight(float(l.fontSize));
    d.lines = l.lines;
    ui.draw(d, nullptr, font, nullptr);
}

}  // namespace

void paintAdCard(UiPainter& ui, const AdCard& card, int w, int h, FontAtlas* font,
                 PictureAtlas* pictures) {
    const float W = float(w), H = float(h);
    // The smaller ratio wins, so a 1280 x 720 screen gives min(2.67, 0.9) = 0.9.
    const float u = std::min(W / 480.0f, H / 800.0f);  // one unit of the reference screen
    ui.rect({0, 0, W, H}, card.background);
    const Rect panel{W * 0.08f, H * 0.22f, W * 0.84f, H * 0.56f};
    roundedRect(ui, panel, card.panel, pictures);
    const float pad = 24 * u;
    const float inner = panel.width - 2 * pad;
    // A cursor that moves down from the panel's padded top edge. At 480 x 800 it starts at 600:
    // the title fills 544 to 600, the accent bar 534 to 538 and the heading 470 to 510.
    float top = panel.y + panel.height - pad;
    paintText(ui, font, card.title, {panel.x + pad, top - 56 * u, inner, 56 * u}, 40 * u,
              card.titleColor, TextAlign::MiddleCenter);
    top -= 66 * u;
    ui.rect({panel.x + panel.width * 0.25f, top, panel.width * 0.5f, 4 * u}, card.accent);
    top -= 24 * u;
    paintText(ui, font, card.heading, {panel.x + pad, top - 40 * u, inner, 40 * u}, 30 * u,
              card.titleColor, TextAlign::MiddleCenter);
    top -= 56 * u;
    // Takes what is left between the heading and the 80 units kept for the footer: 256 to 454 at
    // 480 x 800.
    paintText(ui, font, card.text, {panel.x + pad, panel.y + 80 * u, inner, top - panel.y - 80 * u},
              24 * u, card.textColor, TextAlign::UpperCenter);
    paintText(ui, font, card.footer, {panel.x + pad, panel.y + pad, inner, 40 * u}, 20 * u,
              card.accent, TextAlign::MiddleCenter);
}

void paintAdBanner(UiPainter& ui, const AdBannerCard& banner, int w, int h, FontAtlas* font,
                   PictureAtlas* /*pictures*/) {
    if (!banner.visible) return;
    const float u = std::min(float(w) / 480.0f, float(h) / 800.0f);
    // The banner's size is in density-independent points: the reference screen's units.
    const float bw = std::min(float(w), float(banner.size.width) * u * 1.5f);
    // A 320 x 50 banner at 480 x 800 becomes 480 x 75, and at the top starts at y = 725.
    const float bh = float(banner.size.height) * u * 1.5f;
    const float y = banner.position == AdPosition::Top ? float(h) - bh : 0.0f;
    const Rect r{(float(w) - bw) * 0.5f, y, bw, bh};
    ui.rect(r, banner.background);
    paintText(ui, font, banner.text, {r.x + 8 * u, r.y, r.width - 16 * u, r.height}, 20 * u,
              banner.textColor, TextAlign::MiddleCenter);
}

}  // namespace tf
