// The text form of the settings file.
//
//     # threefronts settings 1
//     Stars=1200
//     Vehicle2=1
//     completed=3
//
// The first line names the format and its version. Every later line is `key=value` and ends
// with a newline; keys are written in byte order so that two saves of the same settings are
// the same bytes and a diff of two files reads line by line. There are no comments, blank lines
// or spaces around '=': the file is written by the game, and a strict reader can say exactly
// which line a hand edit broke.
//
// A key is 1 to 255 bytes, none of them a control character or '='. Anything else may appear,
// spaces and UTF-8 included, because the file never needs to quote a key: the first '=' of a
// line ends it. A value is a decimal 32-bit signed integer with an optional leading '-'.
//
// Reading stops at the first line that breaks a rule and keeps what came before it. A last
// line without its newline counts as broken: the game writes whole files only, so a missing
// newline means the file was cut, and "Stars=12" may be the first half of "Stars=12000".
// A duplicate key counts as broken too; which of the two was meant cannot be known.
// One "\r" before the newline is accepted, for files saved by editors on other systems.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

using PrefsMap = std::map<std::string, int, std::less<>>;

inline constexpr std::string_view kPrefsHeader = "# threefronts settings 1";
inline constexpr std::size_t kMaxKeyBytes = 255;

// Why a key cannot be stored, or nothing when it can.
std::optional<std::string_view> keyProblem(std::string_view key);
inline bool isValidKey(std::string_view key) {
    return !keyProblem(key).has_value();
}

struct PrefsProblem {
    int line = 0;  // 1-based
    std::string what;
};

struct ParsedPrefs {
    PrefsMap values;                      // the valid lines before the first broken one
    std::optional<PrefsProblem> problem;  // the first broken line, if any
};

ParsedPrefs parsePrefs(std::string_view text);

// `text` in quotes, cut to `maxBytes`, control characters as \xNN: a log line stays one line
// whatever a broken file or a caller put in a key.
std::string quotedForLog(std::string_view text, std::size_t maxBytes = 64);

// Every key must satisfy isValidKey; the store refuses the others before they get here.
std::string formatPrefs(const PrefsMap& values);

}  // namespace tf
