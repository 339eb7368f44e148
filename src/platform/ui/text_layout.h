// Breaking a text into lines for a rectangle, and best fit: the largest font size, no larger
// than the text's own, at which the wrapped text fits the rectangle. So a restyle that sets
// every text to size 40 keeps the layouts intact: each best-fit text shrinks back into its
// box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tf {

class TextMetrics;

struct TextLayout {
    int fontSize = 0;  // canvas units
    std::vector<std::string> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
    bool fits = false;
};

// Lines at one size: breaks at '\n' and, when `wrap`, between words so that lines stay
// within `maxWidth`. A word wider than the box gets a line of its own (and does not fit).
TextLayout layoutText(std::string_view text, int fontSize, float maxWidth, float maxHeight,
                      bool wrap, float lineSpacing, const TextMetrics& metrics);
// The largest size in [minSize, maxSize] that fits; minSize when none does.
TextLayout bestFit(std::string_view text, int minSize, int maxSize, float maxWidth, float maxHeight,
                   bool wrap, float lineSpacing, const TextMetrics& metrics);

}  // namespace tf
