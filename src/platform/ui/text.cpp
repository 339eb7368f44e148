/*
 * Exposes a text's settings as fields and lays the text out on demand. layout() keeps one result
 * together with the inputs that produced it and recomputes when one of them differs.
 * resolvedFontSize() goes through the same single cache, so asking for a different size replaces
 * the stored result.
 */
#include "platform/ui/text.h"

#include <array>

#include "platform/data/fields.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/ui_frame.h"

namespace tf {

// The names must stay in the order of the enumerators, since the array carries no other link to
// them.
std::span<const char* const> enumNames(TextAlign) {
    static constexpr std::array<const char*, 9> kNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
    return kNames;
}

void Text::describe(Fields& f) {
    Graphic::describe(f);
    f.pub("text", text);
    f.pub("fontSize", fontSize);
    f.pub("alignment", alignment);
    f.pub("bestFit", bestFit);
    f.pub("minFontSize", minFontSize);
    f.pub("wrap", wrap);
    f.pub("lineSpacing", lineSpacing);
}

const TextLayout& Text::layout(float width, float height) const {
    const TextMetrics* m = &textMetrics();
    Cache& c = cache_;
    // Colour and alignment are left out because they do not affect line breaks or size. Metrics
    // are compared by address, so installing another object forces a new layout.
    if (c.text == text && c.fontSize == fontSize && c.minFontSize == minFontSize &&
        c.width == width && c.height == height && c.lineSpacing == lineSpacing &&
        c.bestFit == bestFit && c.wrap == wrap && c.metrics == m)
        return c.result;
    c.text = text;
    c.fontSize = fontSize;
    c.minFontSize = minFontSize;
    c.width = width;
    c.height = height;
    c.lineSpacing = lineSpacing;
    c.bestFit = bestFit;
    c.wrap = wrap;
    c.metrics = m;
    c.result = bestFit
                   ? tf::bestFit(text, minFontSize, fontSize, width, height, wrap, lineSpacing, *m)
                   : layoutText(text, fontSize, width, height, wrap, lineSpacing, *m);
    // The reference points into the cache: a later call with other inputs overwrites what it
    // shows.
    return c.result;
}

int Text::resolvedFontSize() const {
    const UiFrame f = frameOf(object());
    return layout(f.rect.width, f.rect.height).fontSize;
}

}  // namespace tf
