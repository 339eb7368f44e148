/*
 * Checks values of parsed JSON and copies them into the caller's variables. Each check returns
 * true to go on, and a problem goes through `fail`, which writes the message and returns false, so
 * callers can chain checks with `||` and stop at the first problem. The reader holds references to
 * the file name and the error string, so both must outlive it.
 */
#include "platform/audio/param_reader.h"

#include <cmath>
#include <sstream>

namespace tf {

bool ParamReader::fail(const std::string& pointer, const std::string& problem) {
    // Replaces whatever the error string held. An empty pointer, the document's root, is shown as
    // "/".
    error_ = file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem;
    return false;
}

bool ParamReader::object(const nlohmann::json& j, const std::string& pointer,
                         std::span<const std::string_view> known) {
    if (!j.is_object()) return fail(pointer, "expected an object");
    for (auto& [key, value] : j.items()) {
        bool ok = false;
        for (std::string_view k : known) ok = ok || k == key;
        if (!ok) {
            std::string list;
            for (std::string_view k : known) {
                if (!list.empty()) list += ", ";
                list += k;
            }
            std::string at = pointer;
            at += '/';
            at += key;
            std::string problem = "unknown key (known: ";
            problem += list;
            problem += ')';
            return fail(at, problem);
        }
    }
    return true;
}

bool ParamReader::number(const nlohmann::json& j, const std::string& pointer, const char* key,
                         float& out, float lo, float hi) {
    auto it = j.find(key);
    // An absent key is a success that leaves `out` untouched, so the caller sets the default
    // beforehand.
    if (it == j.end()) return true;
    const std::string at = pointer + "/" + key;
    if (!it->is_number()) return fail(at, "expected a number");
    const double v = it->get<double>();
    // Tested as a double, before the narrowing to float; both bounds are allowed values. NaN needs
    // the explicit test because it compares false with either bound.
    if (!std::isfinite(v) || v < lo || v > hi) {
        std::ostringstream s;
        s << "out of range: " << v << " (allowed " << lo << " to " << hi << ")";
        return fail(at, s.str());
    }
    out = static_cast<float>(v);
    return true;
}

bool ParamReader::integer(const nlohmann::json& j, const std::string& pointer, const char* key,
                          int& out, int lo, int hi) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    const std::string at = pointer + "/" + key;
    // A value written as 2.0 is refused too, since the parser stores it as floating point.
    if (!it->is_number_integer()) return fail(at, "expected a whole number");
    const long long v = it->get<long long>();
    // Compared before the narrowing to int, where 4294967297 could otherwise turn into 1 and pass.
    if (v < lo || v > hi)
        return fail(at, "out of range: " + std::to_string(v) + " (allowed " + std::to_string(lo) +
                            " to " + std::to_string(hi) + ")");
    out = static_cast<int>(v);
    return true;
}

bool ParamReader::boolean(const nlohmann::json& j, const std::string& pointer, const char* key,
                          bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return fail(pointer + "/" + key, "expected true or false");
    out = it->get<bool>();
    return true;
}

}  // namespace tf
