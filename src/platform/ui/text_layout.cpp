/*
 * Breaks text into lines and measures them against a box. layoutText splits at newlines, hands
 * each paragraph to wrapParagraph when wrapping, then measures the finished lines. bestFit repeats
 * that whole layout at falling sizes until one fits, because a smaller size can also change the
 * line breaks.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/text_metrics.h"

namespace tf {

namespace {

constexpr float kSlack =
    1e-3f;  // rounding must not push a text that fits exactly to a smaller size

void wrapParagraph(std::string_view para, float size, float maxWidth, const TextMetrics& m,
                   std::vector<std::string>& lines) {
    std::string current;
    size_t i = 0;
    while (i <= para.size()) {
        size_t j = para.find(' ', i);
        if (j == std::string_view::npos) j = para.size();
        const std::string_view word = para.substr(i, j - i);
        i = j + 1;
        // Skipping empty words drops leading and trailing spaces and collapses runs, so "a  b"
        // wraps as "a b".
        if (word.empty()) continue;
        std::string candidate =
            current.empty() ? std::string(word) : current + " " + std::string(word);
        // The first word of a line is accepted unmeasured; otherwise a word wider than the box
        // would push out an empty line first.
        if (current.empty() || m.width(candidate, size) <= maxWidth + kSlack) {
            current = std::move(candidate);
        } else {
            lines.push_back(std::move(current));
            current = std::string(word);
        }
    }
    // Pushed even when empty, so a blank paragraph still takes up a line.
    lines.push_back(std::move(current));
}

}  // namespace

TextLayout layoutText(std::string_view text, int fontSize, float maxWidth, float maxHeight,
                      bool wrap, float lineSpacing, const TextMetrics& metrics) {
    TextLayout out;
    out.fontSize = fontSize;
    const float size = float(fontSize);
    if (!text.empty()) {
        size_t i = 0;
        // The bound includes text.size(), so a trailing newline yields a last empty line: "a\n"
        // gives two.
        while (i <= text.size()) {
            size_t j = text.find('\n', i);
            if (j == std::string_view::npos) j = text.size();
            const std::string_view para = text.substr(i, j - i);
            if (wrap)
                wrapParagraph(para, size, maxWidth, metrics, out.lines);
            else
                out.lines.emplace_back(para);
            i = j + 1;
        }
    }
    for (const std::string& l : out.lines) out.width = std::max(out.width, metrics.width(l, size));
    if (!out.lines.empty()) {
        const float lh = metrics.lineHeight(size);
        // Spacing stretches only the gaps between lines: three lines of height 12 at spacing 1.5
        // give 12 + 2 * 12 * 1.5 = 48.
        out.height = lh + float(out.lines.size() - 1) * lh * lineSpacing;
    }
    out.fits = out.width <= maxWidth + kSlack && out.height <= maxHeight + kSlack;
    return out;
}

TextLayout bestFit(std::string_view text, int minSize, int maxSize, float maxWidth, float maxHeight,
                   bool wrap, float lineSpacing, const TextMetrics& metrics) {
    // A minimum above the maximum drops to the maximum, and the result is at least 1.
    minSize = std::max(1, std::min(minSize, maxSize));
    for (int size = maxSize; size > minSize; --size) {
        TextLayout l = layoutText(text, size, maxWidth, maxHeight, wrap, lineSpacing, metrics);
        if (l.fits) return l;
    }
    // The minimum size is returned whether or not it fits; the result's fits flag tells which.
    return layoutText(text, minSize, maxWidth, maxHeight, wrap, lineSpacing, metrics);
}

}  // namespace tf
