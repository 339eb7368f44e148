// An output stream whose lines go to the page (pageEventLine), one call per complete line: the
// event log is written to it so that the page, and a test driving it, can read the game's
// events as they happen.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace tf {

class PageEventStream : public std::ostream {
  public:
    PageEventStream() : std::ostream(&buffer_) {}

  private:
    class Buffer : public std::streambuf {
      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;

      private:
        std::string line_;
    };
    Buffer buffer_;
};

}  // namespace tf
