// The settings file from bytes: it is read as far as it is valid, what was read writes back to
// a file that reads the same, and a store opened on it never fails to start.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/store/prefs_format.h"
#include "platform/store/store.h"
#include "scratch.h"

namespace {
// The save's flushes cost milliseconds each and guard only against power cuts, which a fuzz
// run does not have: they are skipped, every other call is the system's.
class NoFlush : public tf::FileCalls {
  public:
    int fsync(int) override { return 0; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tf::ParsedPrefs parsed = tf::parsePrefs(text);
    // What was read is what the game would save, and the save reads back the same, whole.
    const tf::ParsedPrefs again = tf::parsePrefs(tf::formatPrefs(parsed.values));
    if (again.problem || again.values != parsed.values) std::abort();
    if (parsed.problem && parsed.problem->line < 1) std::abort();

    // The store on such a file: it starts, keeps the keys it could read, and saves once.
    static const std::string path = tf::fuzz::scratchFile("prefs");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    static NoFlush calls;
    tf::Store store(path);
    store.setFileCalls(&calls);
    for (const auto& [key, value] : parsed.values)
        if (store.get(key, ~value) != value) std::abort();
    store.set("Stars", 1);
    if (!store.commit()) std::abort();
    if (tf::Store(path).get("Stars", 0) != 1) std::abort();
    return 0;
}
