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
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // close() can report a write-back error that write() did not, so it is checked once.
    int close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int syncRetrying(int fd) {
    int rc;
    do rc = ::fsync(fd);
    while (rc < 0 && errno == EINTR);
    return rc;
}

}  // namespace

FileRead readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead out;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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

std::optional<WriteFailure> replaceFile(const std::filesystem::path& target,
                                        std::string_view bytes) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return WriteFailure{WriteStep::CreateFolder, ec.value()};

    std::filesystem::path temporary = target;
    temporary += ".tmp";
    // O_NOFOLLOW: a link planted under the temporary's name must not redirect the write.
    Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.get() < 0) return WriteFailure{WriteStep::OpenTemporary, errno};

    auto fail = [&](WriteStep step) {
        int error = errno;
        ::unlink(temporary.c_str());
        return WriteFailure{step, error};
    };
    if (!writeAll(fd.get(), bytes)) return fail(WriteStep::Write);
    if (syncRetrying(fd.get()) != 0) return fail(WriteStep::Flush);
    if (fd.close() != 0) return fail(WriteStep::Write);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(WriteStep::Rename);

    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return WriteFailure{WriteStep::FlushFolder, errno};
    // Some file systems cannot flush a folder at all; there the rename is as durable as it
    // gets, and calling the save failed would only repeat it every frame.
    if (syncRetrying(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return WriteFailure{WriteStep::FlushFolder, errno};
    return std::nullopt;
}

}  // namespace tf
