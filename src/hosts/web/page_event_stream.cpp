/*
 * Gathers characters until a newline, then passes the line on without it; text after the last
 * newline waits, and flushing does not send it.
 */
#include "hosts/web/page_event_stream.h"

#include "hosts/web/page_bridge.h"

namespace tf {

PageEventStream::Buffer::int_type PageEventStream::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    // The buffer sets up no put area, so single characters arrive here.
    xsputn(&ch, 1);
    return c;
}

std::streamsize PageEventStream::Buffer::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) {
        if (s[i] == '\n') {
            pageEventLine(line_);
            line_.clear();
        } else {
            line_ += s[i];
        }
    }
    return n;
}

}  // namespace tf
