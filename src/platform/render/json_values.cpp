/*
 * Turns single JSON values into engine types. Each reader checks the whole value before it writes
 * `out`, so a failed read leaves the caller's default standing and puts a phrase in `expected`.
 * The vector readers go through readNumbers and from there readFloat, so they share its rule for
 * numbers. message() joins such a phrase with the file and the place in it.
 */
#include "platform/render/json_values.h"

#include <cmath>

namespace tf::json_values {

bool readFloat(const Json& v, float& out, std::string& expected) {
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        expected = "must be a number";
        return false;
    }
    out = v.get<float>();
    return true;
}

// Whole numbers written as 3.0 pass, 3.5 does not. The range is tested on the double, before the
// conversion to int could overflow; it is symmetric, so -2147483648 is refused.
bool readInt(const Json& v, int& out, std::string& expected) {
    if (!v.is_number() || v.get<double>() != std::floor(v.get<double>()) ||
        std::abs(v.get<double>()) > 2147483647.0) {
        expected = "must be a whole number";
        return false;
    }
    out = v.get<int>();
    return true;
}

bool readBool(const Json& v, bool& out, std::string& expected) {
    if (!v.is_boolean()) {
        expected = "must be true or false";
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool readString(const Json& v, std::string& out, std::string& expected) {
    if (!v.is_string()) {
        expected = "must be a string";
        return false;
    }
    out = v.get<std::string>();
    return true;
}

namespace {
// `out` may be partly filled when a later element fails, so callers pass a local array and copy it
// only on success.
bool readNumbers(const Json& v, float* out, size_t n, std::string& expected) {
    if (!v.is_array() || v.size() != n) {
        expected = "must be an array of " + std::to_string(n) + " numbers";
        return false;
    }
    for (size_t i = 0; i < n; ++i)
        if (!readFloat(v[i], out[i], expected)) {
            // Replaces readFloat's phrase, which would describe one element instead of the array.
            expected = "must be an array of " + std::to_string(n) + " numbers";
            return false;
        }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool readVec3(const Json& v, vec3& out, std::string& expected) {
    float f[3];
    if (!readNumbers(v, f, 3, expected)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool readVec4(const Json& v, vec4& out, std::string& expected) {
    float f[4];
    if (!readNumbers(v, f, 4, expected)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool readColor(const Json& v, Color& out, std::string& expected) {
    // Set before any check so that every early return carries it; it is therefore filled on
    // success too.
    expected = "must be a colour [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\"";
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {1, 1, 1, 1};
        // Two digits per channel: "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, and
        // alpha keeps its 1. The length check guarantees that s[i + 1] exists.
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            c[k] = float(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    float c[4] = {1, 1, 1, 1};
    std::string ignored;
    for (size_t i = 0; i < v.size(); ++i)
        if (!readFloat(v[i], c[i], ignored)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::string message(const std::string& file, const std::string& pointer,
                    const std::string& problem) {
    // An empty pointer means the document's root and is shown as "/".
    return file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + problem;
}

}  // namespace tf::json_values
