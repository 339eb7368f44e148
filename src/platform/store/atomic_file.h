// Whole-file reads and replacements that a crash cannot tear.
//
// A replacement writes `<target>.tmp` in the target's own folder, flushes it to the disk,
// renames it over the target and then flushes the folder. rename() within one folder is
// atomic, so a reader (or the next start after a crash) finds either the old file or the new
// one, never a mix; the first flush makes sure the new name never points at data still in
// the cache, the second that the rename itself survives a power cut. The temporary has a fixed
// name, so a save cut short leaves at most one stale temporary, which the next save reuses.
//
// The replacement keeps what the file is: its permission bits (a 0600 file stays 0600) and,
// when the path is a symbolic link, the link itself: the file it points to is replaced.
//
// Rejected: writing the file in place (a crash leaves half a file), and a temporary with a
// unique name per save (every crash would leave one more file behind).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

// The system calls a replacement makes, in its order: open the temporary, give it the file's
// permissions, write, flush, close, rename it over the file, open and flush the folder (and
// unlink the temporary when a step fails). Tests put a seam here to record the order or to
// fail each step in turn; the game uses the system's own.
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual int fchmod(int fd, mode_t mode);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
};
FileCalls& systemFileCalls();

// The file `path` names once its symbolic links are followed (a link to a file not made yet
// names that file); `path` itself when it is no link. Saves and their lock go there, so that
// two runs naming one file by two paths still share it.
std::filesystem::path resolveLinks(const std::filesystem::path& path);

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

// `target` should be resolved already (resolveLinks); a link left there would be replaced by
// a file.
std::optional<WriteFailure> replaceFile(const std::filesystem::path& target, std::string_view bytes,
                                        FileCalls& calls = systemFileCalls());

}  // namespace tf
