/*
 * Builds clips from parsed JSON and computes a curve's value at a given time. parseClip() checks
 * the top level, readCurve() one curve and readValue() the numbers of one key. The first problem
 * ends the parse: Reader::fail() stores the message and its false is returned up the chain. The
 * parser admits only strictly increasing key times, and evaluate() depends on that when it divides
 * by the gap between two keys.
 */
#include "platform/anim/clip.h"

#include <nlohmann/json.hpp>

namespace tf {

// These names are also the spellings accepted in clip files, since readCurve() compares "property"
// with them; changing one changes the file format.
const char* clipPropertyName(ClipProperty p) {
    switch (p) {
        case ClipProperty::Alpha:
            return "alpha";
        case ClipProperty::Scale:
            return "scale";
        case ClipProperty::AnchoredPosition:
            return "anchoredPosition";
        case ClipProperty::Rotation:
            return "rotation";
    }
    return "?";
}

int clipPropertyArity(ClipProperty p) {
    switch (p) {
        case ClipProperty::Alpha:
            return 1;
        case ClipProperty::AnchoredPosition:
            return 2;
        case ClipProperty::Scale:
        case ClipProperty::Rotation:
            return 3;
    }
    return 1;
}

// Finds the two keys around `time` and blends their values. With keys 0 at 0 s and 1 at 0.3 s, a
// time of 0.075 gives t = 0.25: a linear curve returns 0.25, a smooth one 0.25 * 0.25 * (3 - 0.5)
// = 0.15625. A curve without keys gives zero.
vec3 ClipCurve::evaluate(float time) const {
    if (keys.empty()) return vec3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Times at or beyond either end have returned above, so a later key stops this search before
    // it runs off the list.
    size_t i = 1;
    while (keys[i].time < time) ++i;
    const ClipKey& a = keys[i - 1];
    const ClipKey& b = keys[i];
    float t = (time - a.time) / (b.time - a.time);
    // This polynomial keeps 0 and 1 in place and has zero slope at both, so motion slows to rest
    // at each key.
    if (smooth) t = t * t * (3 - 2 * t);
    return a.value + (b.value - a.value) * t;
}

namespace {

// Holds references to parseClip()'s arguments, so it must not outlive that call. fail() returns
// false to let a reader report and leave in one statement.
struct Reader {
    const std::string& file;
    std::string& error;
    bool fail(const std::string& pointer, const std::string& problem) {
        error = file + ": " + pointer + ": " + problem;
        return false;
    }
};

bool readValue(Reader& r, const nlohmann::json& v, int arity, const std::string& at, vec3& out) {
    // A single value is written bare, so [1] is refused here; y and z stay 0.
    if (arity == 1) {
        if (!v.is_number()) return r.fail(at, "expected a number");
        out = vec3(v.get<float>(), 0, 0);
        return true;
    }
    if (!v.is_array() || int(v.size()) != arity)
        return r.fail(at, "expected " + std::to_string(arity) + " numbers");
    out = vec3(0);
    for (int i = 0; i < arity; ++i) {
        if (!v[i].is_number()) return r.fail(at + "/" + std::to_string(i), "expected a number");
        out[i] = v[i].get<float>();
    }
    return true;
}

// Fills `out` as it goes, so after a failure it may be half filled and the caller must discard it.
// The property is read before the keys because it decides how many numbers each key needs.
bool readCurve(Reader& r, const nlohmann::json& c, const std::string& at, ClipCurve& out) {
    if (!c.is_object()) return r.fail(at, "expected an object");
    // Refusing unknown keys turns a misspelt optional one into an error instead of a silent
    // default.
    for (auto& [key, v] : c.items()) {
        if (key != "path" && key != "property" && key != "interpolation" && key != "keys")
            return r.fail(at + "/" + key, "unknown key");
    }
    // The contains() test has to come first: operator[] on a const JSON object requires the key to
    // exist.
    if (c.contains("path")) {
        if (!c["path"].is_string()) return r.fail(at + "/path", "expected a string");
        out.path = c["path"].get<std::string>();
    }
    if (!c.contains("property")) return r.fail(at, "missing \"property\"");
    const auto& p = c["property"];
    bool known = false;
    for (ClipProperty k : {ClipProperty::Alpha, ClipProperty::Scale, ClipProperty::AnchoredPosition,
                           ClipProperty::Rotation})
        if (p.is_string() && p.get<std::string>() == clipPropertyName(k)) {
            out.property = k;
            known = true;
        }
    if (!known)
        return r.fail(at + "/property",
                      "expected \"alpha\", \"scale\", \"anchoredPosition\" or \"rotation\"");
    if (c.contains("interpolation")) {
        const auto& i = c["interpolation"];
        if (i == "smooth")
            out.smooth = true;
        else if (i != "linear")
            return r.fail(at + "/interpolation", "expected \"linear\" or \"smooth\"");
    }
    if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
        return r.fail(at + "/keys", "expected a list of keys [time, value]");
    const int arity = clipPropertyArity(out.property);
    const auto& keys = c["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string kat = at + "/keys/" + std::to_string(i);
        const auto& k = keys[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number())
            return r.fail(kat, "expected [time, value]");
        ClipKey key;
        key.time = k[0].get<float>();
        if (key.time < 0) return r.fail(kat + "/0", "a key's time cannot be negative");
        // Equal times are refused as well as falling ones: a second key at 0.3 would make
        // evaluate() divide by zero.
        if (!out.keys.empty() && key.time <= out.keys.back().time)
            return r.fail(kat + "/0", "key times must increase");
        if (!readValue(r, k[1], arity, kat + "/1", key.value)) return false;
        out.keys.push_back(key);
    }
    return true;
}

}  // namespace

// Works on a local clip and moves it to `out` only on success, so a failed parse leaves the
// caller's clip as it was.
bool parseClip(const nlohmann::json& j, const std::string& name, const std::string& file, Clip& out,
               std::string& error) {
    Reader r{file, error};
    if (!j.is_object()) return r.fail("", "expected an object");
    for (auto& [key, v] : j.items())
        if (key != "length" && key != "curves") return r.fail("/" + key, "unknown key");
    Clip clip;
    clip.name = name;
    if (!j.contains("curves") || !j["curves"].is_array())
        return r.fail("/curves", "expected a list of curves");
    const auto& curves = j["curves"];
    for (size_t i = 0; i < curves.size(); ++i) {
        ClipCurve c;
        if (!readCurve(r, curves[i], "/curves/" + std::to_string(i), c)) return false;
        // The length grows to the latest last key of the curves; back() is valid because
        // readCurve() accepts no empty key list. Without curves it stays 0.
        clip.length = std::max(clip.length, c.keys.back().time);
        clip.curves.push_back(std::move(c));
    }
    if (j.contains("length")) {
        const auto& l = j["length"];
        if (!l.is_number() || l.get<float>() < 0)
            return r.fail("/length", "expected a number of seconds, 0 or more");
        // An explicit length can extend a clip but not cut it. With the last key at 0.3, a length
        // of 0.5 holds the end values for 0.2 s more, while 0.2 is an error.
        if (l.get<float>() + 1e-6f < clip.length)
            return r.fail("/length", "shorter than the clip's last key");
        clip.length = l.get<float>();
    }
    out = std::move(clip);
    return true;
}

}  // namespace tf
