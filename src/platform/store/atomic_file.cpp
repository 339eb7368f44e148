#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace tf {

namespace {

std::string errorText(int error) {
    return std::generic_category().message(error);
}

// Closes on every path out, so that a failed save leaks no descriptor.
class Fd {
  public:
    explicit Fd(int fd, FileCalls& calls) : fd_(fd), calls_(calls) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) calls_.close(fd_);
    }
    int get() const { return fd_; }
    // close() can report a write-back error that write() did not, so it is checked once.
    int close() {
        int rc = calls_.close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
    FileCalls& calls_;
};

bool writeAll(FileCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = calls.write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int syncRetrying(FileCalls& calls, int fd) {
    int rc;
    do rc = calls.fsync(fd);
    while (rc < 0 && errno == EINTR);
    return rc;
}

}  // namespace

FileRead readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead out;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), systemFileCalls());
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return out;
        out.status = FileRead::Status::Failed;
        out.reason = errorText(errno);
        return out;
    }
    out.status = FileRead::Status::Failed;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        out.reason = errorText(errno);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.reason = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        return out;
    }

    auto tooLarge = [&] {
        out.reason = "it is larger than " + std::to_string(maxBytes) + " bytes";
        return out;
    };
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();

    // The size can change under us, so the read loop keeps its own count and limit.
    std::string bytes;
    char chunk[4096];
    while (true) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.reason = errorText(errno);
            return out;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) return tooLarge();
    }
    out.status = FileRead::Status::Read;
    out.bytes = std::move(bytes);
    return out;
}

std::string WriteFailure::describe() const {
    const char* what = "";
    switch (step) {
        case WriteStep::CreateFolder:
            what = "cannot create its folder";
            break;
        case WriteStep::OpenTemporary:
            what = "cannot create the temporary file";
            break;
        case WriteStep::Write:
            what = "cannot write the temporary file";
            break;
        case WriteStep::Flush:
            what = "cannot flush the temporary file to disk";
            break;
        case WriteStep::Rename:
            what = "cannot rename the temporary file over it";
            break;
        case WriteStep::FlushFolder:
            what = "cannot flush its folder to disk";
            break;
    }
    return std::string(what) + ": " + errorText(error);
}

int FileCalls::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
int FileCalls::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
ssize_t FileCalls::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int FileCalls::fsync(int fd) {
    return ::fsync(fd);
}
int FileCalls::close(int fd) {
    return ::close(fd);
}
int FileCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::unlink(const char* path) {
    return ::unlink(path);
}

FileCalls& systemFileCalls() {
    static FileCalls calls;
    return calls;
}

std::filesystem::path resolveLinks(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    // A loop of links is no file at all: after this many the path is used as it is, and the
    // save fails there instead of spinning.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(at, ec)) return at;
        const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at;
}

std::optional<WriteFailure> replaceFile(const std::filesystem::path& target, std::string_view bytes,
                                        FileCalls& calls) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return WriteFailure{WriteStep::CreateFolder, ec.value()};

    // The new file takes the old one's permissions: a player who made it private keeps it so.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    std::filesystem::path temporary = target;
    temporary += ".tmp";
    // O_NOFOLLOW: a link planted under the temporary's name must not redirect the write.
    Fd fd(
        calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644),
        calls);
    if (fd.get() < 0) return WriteFailure{WriteStep::OpenTemporary, errno};

    auto fail = [&](WriteStep step) {
        int error = errno;
        if (fd.get() >= 0) fd.close();
        calls.unlink(temporary.c_str());
        return WriteFailure{step, error};
    };
    if (replacing && calls.fchmod(fd.get(), old.st_mode & 07777) != 0)
        return fail(WriteStep::OpenTemporary);
    if (!writeAll(calls, fd.get(), bytes)) return fail(WriteStep::Write);
    if (syncRetrying(calls, fd.get()) != 0) return fail(WriteStep::Flush);
    if (fd.close() != 0) return fail(WriteStep::Write);
    if (calls.rename(temporary.c_str(), target.c_str()) != 0) return fail(WriteStep::Rename);

    Fd dir(calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0), calls);
    if (dir.get() < 0) return WriteFailure{WriteStep::FlushFolder, errno};
    // Some file systems cannot flush a folder at all; there the rename is as durable as it
    // gets, and calling the save failed would only repeat it every frame.
    if (syncRetrying(calls, dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return WriteFailure{WriteStep::FlushFolder, errno};
    return std::nullopt;
}

}  // namespace tf
