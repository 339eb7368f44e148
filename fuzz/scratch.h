// Where a harness writes the file it hands the code under test: memory (/dev/shm) where the
// system has it, since rewriting a file on disk thousands of times a second costs more than
// the code being fuzzed (the file system flushes a truncated file's data), else the build
// folder.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tf::fuzz {

// The file, and what the code under test makes beside it (a save's lock, its broken copy),
// are removed when the harness exits.
inline std::string scratchFile(const std::string& name) {
    std::error_code ec;
    const std::string folder =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::string(TF_FUZZ_TEMP);
    static const std::string prefix = "threefronts_fuzz_" + std::to_string(::getpid()) + "_";
    static const bool cleaned = [folder] {
        static const std::string at = folder;
        std::atexit([] {
            std::error_code e;
            for (const auto& entry : std::filesystem::directory_iterator(at, e))
                if (entry.path().filename().string().rfind(prefix, 0) == 0)
                    std::filesystem::remove(entry.path(), e);
        });
        return true;
    }();
    (void)cleaned;
    return folder + "/" + prefix + name;
}

}  // namespace tf::fuzz
