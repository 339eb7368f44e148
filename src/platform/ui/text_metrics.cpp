/*
 * Estimates text width from the code point count and holds the process-wide metrics pointer,
 * falling back to the approximation while none is installed.
 */
#include "platform/ui/text_metrics.h"

namespace tf {

namespace {
const ApproximateTextMetrics kApproximate;
const TextMetrics* installed = nullptr;
}  // namespace

int codePointCount(std::string_view utf8) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the two bytes C3 A9 count once.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

float ApproximateTextMetrics::width(std::string_view utf8, float size) const {
    return kAdvance * size * float(codePointCount(utf8));
}

const TextMetrics& textMetrics() {
    return installed ? *installed : kApproximate;
}

// Only the pointer is kept, so the object must outlive its installation.
void setTextMetrics(const TextMetrics* metrics) {
    installed = metrics;
}

}  // namespace tf
