// An exclusive lock on a settings file, for the length of one save: two runs of the game on
// one file (a second window, a test beside a game) take turns to read, merge and replace it.
//
// The lock is flock() on `<file>.lock` beside the file, never on the file itself: a save
// replaces the file by a rename, so a lock on the old file would guard nothing. The lock file
// stays (empty) after the save; the lock goes with the descriptor, so a run that is killed
// while it holds it lets the other go on at once.
#pragma once

#include <filesystem>

namespace tf {

class FileLock {
  public:
    // Waits until the lock is had; false (with errno) when the lock file cannot be made.
    bool acquire(const std::filesystem::path& lockFile);
    void release();
    ~FileLock() { release(); }

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace tf
