/*
 * Turns the text of a settings file into a sorted map, and such a map back into text. Parsing
 * walks the text line by line: the header must match first, then each later line is split and
 * checked against the keys already read, and the first broken line ends the walk. The key check is
 * shared with callers, so a key accepted before a save is also accepted when the file is read
 * back. Nothing here touches the disk or keeps state between calls.
 */
#include "platform/store/prefs_format.h"

#include <charconv>
#include <system_error>

namespace tf {

namespace {

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
// pass for a control character.
bool isControl(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// Splits a `key=value` line into `key` and `value`, or says what is wrong with it.
std::optional<std::string> parseLine(std::string_view line, const PrefsMap& seen,
                                     std::string_view& key, int& value) {
    auto eq = line.find('=');
    if (eq == std::string_view::npos) return "no '=' in the line";
    key = line.substr(0, eq);
    if (auto why = keyProblem(key)) return std::string(*why);
    if (seen.contains(key)) return "the key " + quotedForLog(key) + " appears twice";

    auto text = line.substr(eq + 1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) return "the value is out of the 32-bit range";
    // from_chars skips no spaces and takes no '+', and it stops at the first byte it cannot use.
    // For "12x" it succeeds with end at the 'x', so end has to be checked as well.
    if (ec != std::errc() || end != text.data() + text.size())
        return "the value is not a decimal integer";
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> keyProblem(std::string_view key) {
    if (key.empty()) return "the key is empty";
    if (key.size() > kMaxKeyBytes) return "the key is longer than 255 bytes";
    for (char c : key) {
        if (c == '=') return "the key holds '='";
        if (isControl(c)) return "the key holds a control character";
    }
    return std::nullopt;
}

ParsedPrefs parsePrefs(std::string_view text) {
    ParsedPrefs out;
    int lineNo = 0;
    std::size_t pos = 0;
    auto fail = [&](std::string what) {
        out.problem = PrefsProblem{lineNo, std::move(what)};
        return std::move(out);
    };

    while (true) {
        ++lineNo;
        // Reaching the end exactly here means the last line had its newline; on the first pass it
        // means there was no text at all.
        if (pos == text.size()) {
            if (lineNo == 1) return fail("the file is empty");
            return out;
        }
        auto nl = text.find('\n', pos);
        if (nl == std::string_view::npos) return fail("the line is cut short (no newline)");
        auto line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (lineNo == 1) {
            if (line == kPrefsHeader) continue;
            // A newer game may have changed the format; say so rather than call it damaged.
            constexpr std::string_view kFamily = "# threefronts settings ";
            if (line.starts_with(kFamily))
                return fail("the file is of format version " +
                            quotedForLog(line.substr(kFamily.size()), 16) +
                            ", this game reads version 1");
            return fail("the first line is not '" + std::string(kPrefsHeader) + "'");
        }
        std::string_view key;
        int value = 0;
        if (auto why = parseLine(line, out.values, key, value)) return fail(std::move(*why));
        // The map makes its own copy of the key, so the result does not depend on the text staying
        // alive.
        out.values.emplace(key, value);
    }
}

// The limit counts bytes of the input, so the result can be longer: the single byte 0x1b comes out
// as four characters, \x1b.
std::string quotedForLog(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < maxBytes; ++i) {
        char c = text[i];
        if (isControl(c)) {
            auto u = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        } else {
            out += c;
        }
    }
    if (text.size() > maxBytes) out += "...";
    out += '\'';
    return out;
}

std::string formatPrefs(const PrefsMap& values) {
    std::string text;
    // 24 bytes a line is only a starting size; the string grows for longer keys. An empty map
    // gives the header line alone, which parsePrefs() accepts.
    text.reserve(kPrefsHeader.size() + 1 + values.size() * 24);
    text += kPrefsHeader;
    text += '\n';
    for (const auto& [key, value] : values) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    return text;
}

}  // namespace tf
