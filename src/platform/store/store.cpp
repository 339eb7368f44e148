#include "platform/store/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/store/atomic_file.h"

namespace tf {

namespace {

// Failure kinds beyond the steps of a replacement.
constexpr unsigned kTooLargeBit = 1u << 16;
constexpr unsigned kKeepBrokenBit = 1u << 17;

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
            this->log(path_.string() + ": cannot read the settings (" + read.reason +
                      "); playing on defaults, and the file is left as it is");
            return;
        case FileRead::Status::Read:
            break;
    }
    ParsedPrefs parsed = parsePrefs(read.bytes);
    values_ = std::move(parsed.values);
    if (parsed.problem) {
        this->log(path_.string() + ":" + std::to_string(parsed.problem->line) + ": " +
                  parsed.problem->what + "; this line and the rest are ignored (" +
                  std::to_string(values_.size()) + " settings read; the file is kept as " +
                  brokenCopyPath().filename().string() + " at the next save)");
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
    if (leaveFileAlone_) return false;

    std::string text = formatPrefs(values_);
    // Never write a file that the next start would refuse to read.
    if (text.size() > kMaxFileBytes)
        return fail(kTooLargeBit, "the settings would exceed " + std::to_string(kMaxFileBytes) +
                                      " bytes; not saved");

    if (brokenBytes_) {
        if (auto failure = replaceFile(brokenCopyPath(), *brokenBytes_))
            return fail(kKeepBrokenBit, "cannot keep the broken file as " +
                                            brokenCopyPath().string() + " (" + failure->describe() +
                                            "); not saved, so that it is not lost");
        brokenBytes_.reset();
        ++writes_;
    }
    if (auto failure = replaceFile(path_, text))
        return fail(stepBit(failure->step), "cannot save the settings: " + failure->describe());

    ++writes_;
    dirty_ = false;
    reportedFailures_ = 0;
    return true;
}

bool Store::fail(unsigned kindBit, const std::string& message) {
    // commit() runs every frame; a full disk or a read-only folder must not flood the log.
    if (!(reportedFailures_ & kindBit)) log(path_.string() + ": " + message);
    reportedFailures_ |= kindBit;
    return false;
}

std::filesystem::path Store::brokenCopyPath() const {
    std::filesystem::path copy = path_;
    copy += ".broken";
    return copy;
}

}  // namespace tf
