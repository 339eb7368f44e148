// The saved settings store: 32-bit signed integers under case-sensitive string keys that
// survive a restart.
//
// Reads and writes go to a map in memory, so a value written is read back at once, anywhere.
// The engine calls commit() at the end of every frame; a frame that wrote nothing, or only
// rewrote values already held, costs nothing. Otherwise the commit saves in one atomic
// replacement (see atomic_file.h), so the writes of one frame land together or not at all and
// a kill at any moment leaves the old file or the new one.
//
// Another run of the game may save the same file meanwhile (a second window, a test beside a
// game). So a commit takes an exclusive lock beside the file (file_lock.h), reads the file
// again, and applies to it only what this run changed since its last commit, each key by its
// merge rule — a counter by its change (a win adds, a purchase subtracts, whatever the other
// run did), a key that only grows by the larger value, any other key by this run's value —
// then writes it and reads the result as its own. Keys this run did not change keep the
// file's value; a key the file lacks is kept, so no key read at start can go missing.
//
// A store never throws and never stops the game: a broken file is read as far as it is valid
// and reported once; a file that cannot be read at all is reported once and left untouched on
// disk (the session runs on defaults and saves nothing, so the progress in it is not
// overwritten); a failing save is reported once per kind of failure and retried at the next
// commit. Before a save replaces a file that was read only in part, the original is kept next
// to it as `<file>.broken`, so a hand edit gone wrong costs nothing that cannot be recovered.
//
// The store logs through the function it is given, so the engine decides where lines go and
// the store needs nothing of the engine. Everything runs on the main thread; the only lock is
// the one between processes, held for the length of a commit.
//
//     Store prefs(Store::defaultPath(), [](const std::string& line) { log(line); });
//     prefs.set("Stars", prefs.get("Stars", 0) + 250);
//     prefs.commit();  // the engine does this once per frame
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/atomic_file.h"
#include "platform/store/prefs_format.h"

namespace tf {

// How a commit folds this run's change of a key into the value another run saved meanwhile.
enum class MergeRule {
    Latest,   // this run's value
    Counter,  // the file's value plus this run's change, never below 0 (a star balance)
    Largest,  // the larger of the two (progress that is never lowered)
};

class Store {
  public:
    using LogFn = std::function<void(const std::string&)>;
    using MergeRules = std::function<MergeRule(std::string_view key)>;

    // A settings file larger than this is not one the game wrote; it is left alone.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // In memory only: nothing is read or written on disk. For tests and tools.
    Store() = default;
    // Reads `path` at once. An empty path gives an in-memory store.
    explicit Store(std::filesystem::path path, LogFn log = {});

    Store(Store&&) = default;
    Store& operator=(Store&&) = default;
    Store(const Store&) = delete;  // two stores saving one file would undo each other
    Store& operator=(const Store&) = delete;

    // $XDG_DATA_HOME/threefronts/prefs, else $HOME/.local/share/threefronts/prefs.
    static std::filesystem::path defaultPath();

    int get(std::string_view key, int defaultValue) const;
    // A key that the file could not hold (see prefs_format.h) is refused and reported once.
    void set(std::string_view key, int value);
    bool has(std::string_view key) const;
    std::map<std::string, int> all() const;  // sorted by key

    // True when everything written so far is on disk (or there is no disk).
    bool commit();

    // The rule of each key at a commit; every key is Latest until rules are given (the game
    // gives its own: progress/progress_rules.h).
    void setMergeRules(MergeRules rules) { rules_ = std::move(rules); }
    // The system calls of a save (tests put a seam there).
    void setFileCalls(FileCalls* calls) { calls_ = calls; }

    const std::filesystem::path& path() const { return path_; }
    // Grows with every file the store has written. A host whose disk only mirrors a storage of
    // its own (the browser's) copies the disk out when it has grown.
    uint64_t writes() const { return writes_; }

  private:
    bool fail(unsigned kindBit, const std::string& message);
    // This run's changes since its last commit, applied to what the file holds now.
    PrefsMap merged(const PrefsMap& onDisk) const;
    MergeRule ruleOf(std::string_view key) const {
        return rules_ ? rules_(key) : MergeRule::Latest;
    }
    void log(const std::string& line) const {
        if (log_) log_(line);
    }
    std::filesystem::path brokenCopyPath() const;

    std::filesystem::path path_;
    LogFn log_;
    PrefsMap values_;
    PrefsMap base_;  // what the file held at the last read or commit: changes are against it
    MergeRules rules_;
    FileCalls* calls_ = nullptr;
    bool dirty_ = false;
    bool leaveFileAlone_ = false;             // the file exists but could not be read
    std::optional<std::string> brokenBytes_;  // the partly read file, until it is kept aside
    unsigned reportedFailures_ = 0;           // one bit per kind, cleared by a good save
    bool reportedRefusedKey_ = false;
    uint64_t writes_ = 0;
};

}  // namespace tf
