// Whole-file reads and replacements that a crash cannot tear.
//
// A replacement writes `<target>.tmp` in the target's own folder, flushes it to the disk,
// renames it over the target and then flushes the folder. rename() within one folder is
// atomic, so a reader (or the next start after a crash) finds either the old file or the new
// one, never a mix; the first flush makes sure the new name never points at data still in
// the cache, the second that the rename itself survives a power cut. The temporary has a fixed
// name, so a save cut short leaves at most one stale temporary, which the next save reuses.
//
// Rejected: writing the file in place (a crash leaves half a file), and a temporary with a
// unique name per save (every crash would leave one more file behind).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

struct FileRead {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    std::string bytes;   // when Read
    std::string reason;  // when Failed
};

// A file that does not exist (or whose folder does not) is Missing. Anything that is not a
// regular file, cannot be read, or holds more than `maxBytes` has Failed. Never blocks on a
// named pipe.
FileRead readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// The step of a replacement that failed; callers report each kind once.
enum class WriteStep { CreateFolder, OpenTemporary, Write, Flush, Rename, FlushFolder };

struct WriteFailure {
    WriteStep step;
    int error;  // errno
    std::string describe() const;
};

std::optional<WriteFailure> replaceFile(const std::filesystem::path& target,
                                        std::string_view bytes);

}  // namespace tf
