// How wide a run of text is and how tall a line is, for a font size in canvas units. Best
// fit and line wrapping measure through this. The default is an approximation good enough
// headless (every character 0.55 of the size wide, lines 1.2 of the size apart); a host with
// a real font installs its own, so the sizes it draws are the sizes it measured.
#pragma once

#include <string_view>

namespace tf {

class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual float width(std::string_view utf8, float size) const = 0;
    virtual float lineHeight(float size) const = 0;
};

class ApproximateTextMetrics : public TextMetrics {
  public:
    static constexpr float kAdvance = 0.55f;
    static constexpr float kLineHeight = 1.2f;
    float width(std::string_view utf8, float size) const override;
    float lineHeight(float size) const override { return kLineHeight * size; }
};

// The metrics in use; a host may install its own (not owned; null restores the default).
const TextMetrics& textMetrics();
void setTextMetrics(const TextMetrics* metrics);

// The code points of a UTF-8 string (continuation bytes do not count).
int codePointCount(std::string_view utf8);

}  // namespace tf
