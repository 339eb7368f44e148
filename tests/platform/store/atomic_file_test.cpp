// A save's steps, in order, and what is left on disk when any of them fails; and what a save
// keeps of the file it replaces.
#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/store/store.h"
#include "platform/store/temp_folder.h"

namespace tf {
namespace {

using testing::readText;
using testing::TempFolder;
using testing::writeText;

// Records the calls of a save and fails the `failAt`-th one (counting from 1; 0: none).
class Seam : public FileCalls {
  public:
    std::vector<std::string> calls;
    int failAt = 0;

    int open(const char* path, int flags, mode_t mode) override {
        if (failing(flags & O_DIRECTORY ? "open folder" : "open temporary")) return -1;
        return FileCalls::open(path, flags, mode);
    }
    int fchmod(int fd, mode_t mode) override {
        return failing("chmod") ? -1 : FileCalls::fchmod(fd, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return failing("write") ? -1 : FileCalls::write(fd, data, size);
    }
    int fsync(int fd) override { return failing("flush") ? -1 : FileCalls::fsync(fd); }
    int close(int fd) override {
        const int rc = FileCalls::close(fd);  // closed either way, as the system does
        return failing("close") ? -1 : rc;
    }
    int rename(const char* from, const char* to) override {
        return failing("rename") ? -1 : FileCalls::rename(from, to);
    }
    int unlink(const char* path) override {
        calls.push_back("unlink");
        return FileCalls::unlink(path);
    }

  private:
    bool failing(const char* what) {
        calls.push_back(what);
        if (int(calls.size()) != failAt) return false;
        errno = EIO;
        return true;
    }
};

// The temporary is written and flushed, closed, renamed over the file, and the folder flushed;
// a failure at any step leaves the old file whole (or, once renamed, the new one) and no
// temporary behind.
TEST(AtomicFile, StepsInOrderAndAFailureAtEachLeavesOneWholeFile) {
    TempFolder dir;
    const auto path = dir / "prefs";
    const auto temporary = dir / "prefs.tmp";
    writeText(path, "old");
    Seam seam;
    ASSERT_FALSE(replaceFile(path, "new", seam));
    const std::vector<std::string> order = {"open temporary", "chmod", "write",
                                            "flush",          "close", "rename",
                                            "open folder",    "flush", "close"};
    EXPECT_EQ(seam.calls, order);
    EXPECT_EQ(readText(path), "new");

    const size_t renameStep = 6;
    for (size_t step = 1; step <= order.size(); ++step) {
        writeText(path, "old");
        Seam failing;
        failing.failAt = int(step);
        const auto failure = replaceFile(path, "new", failing);
        // Closing the folder after its flush cannot lose anything: it is no failure.
        if (step == order.size()) {
            EXPECT_FALSE(failure) << order[step - 1];
        } else {
            EXPECT_TRUE(failure) << order[step - 1];
        }
        EXPECT_EQ(readText(path), step <= renameStep ? "old" : "new") << order[step - 1];
        EXPECT_FALSE(std::filesystem::exists(temporary)) << order[step - 1];
    }
}

// A save keeps the file's permissions (a private file stays private) and writes through a
// symbolic link to the file it names, leaving the link a link.
TEST(AtomicFile, ASaveKeepsTheFilesModeAndItsLink) {
    TempFolder dir;
    const auto real = dir / "real" / "prefs";
    std::filesystem::create_directories(real.parent_path());
    writeText(real, std::string(kPrefsHeader) + "\nStars=5\n");
    ::chmod(real.c_str(), 0600);
    const auto link = dir / "prefs";
    std::filesystem::create_symlink(real, link);

    Store store(link);
    store.set("Stars", 6);
    ASSERT_TRUE(store.commit());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readText(real), std::string(kPrefsHeader) + "\nStars=6\n");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.tmp"));

    // A link to a file not made yet: the first save makes that file.
    const auto later = dir / "later";
    std::filesystem::create_symlink(dir / "real" / "new_prefs", later);
    Store fresh(later);
    fresh.set("sound", 0);
    ASSERT_TRUE(fresh.commit());
    EXPECT_TRUE(std::filesystem::is_symlink(later));
    EXPECT_EQ(Store(dir / "real" / "new_prefs").get("sound", 1), 0);
}

}  // namespace
}  // namespace tf
