/*
 * Keeps settings in memory and folds them into a file that other processes may be saving too. The
 * constructor loads the file into values_ and copies that to base_; set() changes values_ and
 * raises dirty_. commit() then resolves the path, takes the lock, reads the file again, merges in
 * the difference between values_ and base_, and replaces the file. That order matters: a read made
 * before the lock could miss another run's save and overwrite it.
 */
#include "platform/store/store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "platform/store/atomic_file.h"
#include "platform/store/file_lock.h"

namespace tf {

namespace {

// Failure kinds beyond the steps of a replacement.
constexpr unsigned kTooLargeBit = 1u << 16;
constexpr unsigned kKeepBrokenBit = 1u << 17;
constexpr unsigned kLockBit = 1u << 18;
constexpr unsigned kRereadBit = 1u << 19;

// The steps number from 0, so Write gives 1u << 2 = 4, and the last one stays far below the other
// kinds, which start at bit 16. They share reportedFailures_, so a new kind needs a bit of its own
// or its first report could be swallowed.
unsigned stepBit(WriteStep step) {
    return 1u << static_cast<unsigned>(step);
}

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // A service or a sandbox may start the game without HOME.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return ".";
}

}  // namespace

Store::Store(std::filesystem::path path, LogFn log) : path_(std::move(path)), log_(std::move(log)) {
    if (path_.empty()) return;
    FileRead read = readWholeFile(path_, kMaxFileBytes);
    switch (read.status) {
        case FileRead::Status::Missing:
            return;
        case FileRead::Status::Failed:
            leaveFileAlone_ = true;
            // The this-> is needed: the parameter log hides the member function and has already
            // been moved from.
            this->log(path_.string() + ": cannot read the settings (" + read.reason +
                      "); playing on defaults, and the file is left as it is");
            return;
        case FileRead::Status::Read:
            break;
    }
    ParsedPrefs parsed = parsePrefs(read.bytes);
    values_ = std::move(parsed.values);
    // With both maps equal, merged() sees no change until set() makes one.
    base_ = values_;
    if (parsed.problem) {
        this->log(path_.string() + ":" + std::to_string(parsed.problem->line) + ": " +
                  parsed.problem->what + "; this line and the rest are ignored (" +
                  std::to_string(values_.size()) + " settings read; the file is kept as " +
                  brokenCopyPath().filename().string() + " at the next save)");
        // This does not raise dirty_, so the broken file stays as it is until set() changes a
        // value and a commit follows.
        brokenBytes_ = std::move(read.bytes);
    }
}

std::filesystem::path Store::defaultPath() {
    std::filesystem::path base;
    // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        base = xdg;
    else
        base = homeFolder() / ".local" / "share";
    return base / "threefronts" / "prefs";
}

int Store::get(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Store::set(std::string_view key, int value) {
    if (auto why = keyProblem(key)) {
        if (!reportedRefusedKey_)
            log("settings: refused the key " + quotedForLog(key) + ": " + std::string(*why) +
                " (later refusals are not reported)");
        reportedRefusedKey_ = true;
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, value);
    } else if (it->second != value) {
        it->second = value;
    } else {
        return;
    }
    dirty_ = true;
}

bool Store::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::map<std::string, int> Store::all() const {
    return {values_.begin(), values_.end()};
}

bool Store::commit() {
    if (!dirty_) return true;
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    // dirty_ stays true, so later commits return false as well; the constructor has already logged
    // the reason.
    if (leaveFileAlone_) return false;
    FileCalls& calls = calls_ ? *calls_ : systemFileCalls();

    // Through a symbolic link to the file it names: the link stays a link.
    const std::filesystem::path file = resolveLinks(path_);
    std::error_code ec;
    // The lock file sits in this folder and is opened before replaceFile() gets to create it, so a
    // first save needs the folder made here.
    std::filesystem::create_directories(file.parent_path().empty() ? "." : file.parent_path(), ec);
    if (ec)
        return fail(stepBit(WriteStep::CreateFolder),
                    "cannot save the settings: " +
                        WriteFailure{WriteStep::CreateFolder, ec.value()}.describe());
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    // Its destructor frees the lock on every return below, which keeps the read, the merge and the
    // replacement in one turn.
    FileLock lock;
    if (!lock.acquire(lockFile))
        return fail(kLockBit, "cannot lock the settings (" + lockFile.string() +
                                  "): " + std::generic_category().message(errno));

    // What the file holds now: another run may have saved since this one last looked.
    FileRead read = readWholeFile(file, kMaxFileBytes);
    // Stays empty when the file is missing; merged() then starts from nothing and still keeps
    // every key of values_.
    PrefsMap onDisk;
    if (read.status == FileRead::Status::Failed)
        return fail(kRereadBit, "cannot read the settings again before saving (" + read.reason +
                                    "); not saved, so that the file is not lost");
    if (read.status == FileRead::Status::Read) {
        ParsedPrefs parsed = parsePrefs(read.bytes);
        onDisk = std::move(parsed.values);
        // Broken since (a hand edit while the game ran): kept aside like a broken start.
        if (parsed.problem && !brokenBytes_) brokenBytes_ = std::move(read.bytes);
    }
    PrefsMap next = merged(onDisk);

    std::string text = formatPrefs(next);
    // Never write a file that the next start would refuse to read.
    if (text.size() > kMaxFileBytes)
        return fail(kTooLargeBit, "the settings would exceed " + std::to_string(kMaxFileBytes) +
                                      " bytes; not saved");

    // The copy has to be in place before the file itself is replaced. The bytes are dropped only
    // once that succeeds, so a failed copy is tried again and a finished one is not written twice.
    if (brokenBytes_) {
        std::filesystem::path copy = file;
        copy += ".broken";
        if (auto failure = replaceFile(copy, *brokenBytes_, calls))
            return fail(kKeepBrokenBit, "cannot keep the broken file as " + copy.string() + " (" +
                                            failure->describe() +
                                            "); not saved, so that it is not lost");
        brokenBytes_.reset();
        ++writes_;
    }
    if (auto failure = replaceFile(file, text, calls))
        return fail(stepBit(failure->step), "cannot save the settings: " + failure->describe());

    ++writes_;
    // Both maps take the result: values_ so that get() sees what the other run saved, base_ so
    // that the next commit counts only newer changes. With the old base_, a counter's gain of 250
    // would be added again at the next commit.
    values_ = next;
    base_ = std::move(next);
    dirty_ = false;
    reportedFailures_ = 0;
    return true;
}

// Starts from the file's map, so keys that only another run wrote pass through untouched. A key
// missing from base_ counts as changed, even when its value is 0.
PrefsMap Store::merged(const PrefsMap& onDisk) const {
    PrefsMap out = onDisk;
    for (const auto& [key, mine] : values_) {
        auto was = base_.find(key);
        auto there = onDisk.find(key);
        const bool changed = was == base_.end() || was->second != mine;
        if (!changed) {
            // Not this run's to change: the file's value wins; a key the file lost is kept.
            if (there == onDisk.end()) out.emplace(key, mine);
            continue;
        }
        const int theirs = there == onDisk.end() ? 0 : there->second;
        switch (ruleOf(key)) {
            case MergeRule::Latest:
                out[key] = mine;
                break;
            case MergeRule::Counter: {
                const int64_t before = was == base_.end() ? 0 : was->second;
                // With 1000 at the last commit, 1250 here and 800 in the file, the result is 800 +
                // 250 = 1050. Spending can overshoot: 500 before, 100 here and 300 in the file
                // give -100, which becomes 0. The sum is 64-bit because it can leave the int range
                // before the clamp.
                const int64_t sum = int64_t(theirs) + (int64_t(mine) - before);
                out[key] = int(std::clamp<int64_t>(sum, 0, INT_MAX));
                break;
            }
            case MergeRule::Largest:
                out[key] = there == onDisk.end() ? mine : std::max(theirs, mine);
                break;
        }
    }
    return out;
}

bool Store::fail(unsigned kindBit, const std::string& message) {
    // commit() runs every frame; a full disk or a read-only folder must not flood the log.
    if (!(reportedFailures_ & kindBit)) log(path_.string() + ": " + message);
    // A second failed write stays silent, but a lock failure after it has another bit and is still
    // logged. The result is false in either case, so commit() can return this call directly.
    reportedFailures_ |= kindBit;
    return false;
}

std::filesystem::path Store::brokenCopyPath() const {
    std::filesystem::path copy = path_;
    // += extends the file name itself, so "prefs" becomes "prefs.broken"; /= would name an entry
    // inside a folder called "prefs".
    copy += ".broken";
    return copy;
}

}  // namespace tf
