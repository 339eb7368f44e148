// A text in an element's rectangle: content, colour, font size, alignment, and best fit.
#pragma once

#include <span>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace tf {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
std::span<const char* const> enumNames(TextAlign);

class Text : public Graphic {
  public:
    std::string text;
    // With best fit, the largest size the text may take.
    int fontSize = 14;
    TextAlign alignment = TextAlign::UpperLeft;
    bool bestFit = false;
    int minFontSize = 10;
    bool wrap = true;
    float lineSpacing = 1;

    void describe(Fields& f) override;

    // The lines and size to draw in a rectangle of canvas units.
    const TextLayout& layout(float width, float height) const;
    // The size drawn in the element's own rectangle.
    int resolvedFontSize() const;

  private:
    // Layout is asked for every frame by the host; the text rarely changes.
    struct Cache {
        std::string text;
        int fontSize = -1, minFontSize = -1;
        float width = -1, height = -1, lineSpacing = -1;
        bool bestFit = false, wrap = false;
        const TextMetrics* metrics = nullptr;
        TextLayout result;
    };
    mutable Cache cache_;
};

}  // namespace tf
