/*
 * Holds the preset table and the index of the preset in force, and reads both from JSON. load
 * turns a file into text for parse, which checks the whole document into local values, with
 * parsePreset and readEnum, and replaces the members only when all of it is valid. A failure
 * therefore leaves presets, level and version as they were. The version grows with each successful
 * parse and each real change of level. The table never has fewer than kMinimumPresets entries,
 * which keeps a clamped level a valid index.
 */
#include "platform/render/quality.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/render/json_values.h"

namespace tf {

using json_values::Json;

// readEnum casts an index in this list to the enum, so the order must match the enumerators. The
// argument only picks the overload, and the array is static so that the span stays valid after the
// call.
std::span<const char* const> enumNames(ShadowQuality) {
    static constexpr const char* kNames[] = {"none", "blob", "real"};
    return kNames;
}

std::span<const char* const> enumNames(TextureFiltering) {
    static constexpr const char* kNames[] = {"point", "bilinear", "trilinear", "anisotropic"};
    return kNames;
}

// The values follow the field order of QualityPreset. "High" reads as full scale, 2 samples, real
// shadows with a distance of 30, 0.85 of the particles, trilinear filtering and fog.
std::vector<QualityPreset> Quality::builtInPresets() {
    using S = ShadowQuality;
    using F = TextureFiltering;
    // Kept equal to assets/quality.json, so a missing file changes nothing a player sees.
    return {
        {"Lowest", 0.5f, 0, S::None, 0, 0.25f, F::Point, false},
        {"Very low", 0.6f, 0, S::None, 0, 0.4f, F::Bilinear, false},
        {"Low", 0.7f, 0, S::Blob, 0, 0.5f, F::Bilinear, true},
        {"Medium low", 0.8f, 0, S::Blob, 0, 0.6f, F::Bilinear, true},
        {"Medium", 0.9f, 2, S::Blob, 0, 0.75f, F::Trilinear, true},
        {"High", 1.0f, 2, S::Real, 30, 0.85f, F::Trilinear, true},
        {"Game low", 0.5f, 0, S::Blob, 0, 0.5f, F::Bilinear, true},
        {"Game medium", 1.0f, 2, S::Blob, 0, 0.8f, F::Trilinear, true},
        {"Game high", 1.0f, 4, S::Real, 40, 1.0f, F::Anisotropic, true},
    };
}

Quality::Quality() : presets_(builtInPresets()), level_(int(presets_.size()) - 1) {}

// The delegated constructor has already put the built-ins in place, so a failed load costs one log
// message and nothing else.
Quality::Quality(World& world) : Quality() {
    std::string error;
    if (!load((assetsRoot() / "quality.json").string(), error)) world.log().error(error);
}

const QualityPreset& Quality::preset(int level) const {
    return presets_[size_t(std::clamp(level, 0, count() - 1))];
}

void Quality::setLevel(int level) {
    const int l = std::clamp(level, 0, count() - 1);
    // Asking for the current level again must not raise the version, or hosts would rebuild for
    // nothing.
    if (l == level_) return;
    level_ = l;
    ++version_;
}

bool Quality::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    const std::string shown = assetDisplayName(path);
    if (!in) {
        error = shown + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    // An empty file passes through as empty text, which parse rejects as invalid JSON.
    ss << in.rdbuf();
    return parse(ss.str(), shown, error);
}

namespace {

template <class E>
bool readEnum(const Json& v, E& out, std::string& expected) {
    const auto names = enumNames(E{});
    if (v.is_string())
        for (size_t i = 0; i < names.size(); ++i)
            if (v.get<std::string>() == names[i]) {
                out = static_cast<E>(i);
                return true;
            }
    // Reached for a non-string and for an unknown name alike. For ShadowQuality the text becomes:
    // must be one of "none", "blob", "real".
    expected = "must be one of";
    for (size_t i = 0; i < names.size(); ++i)
        expected += std::string(i ? ", \"" : " \"") + names[i] + "\"";
    return false;
}

// Reads one preset over the defaults already in p, so a key left out keeps its default. at is the
// preset's JSON pointer, such as /presets/3. On failure p may be half filled, and parse drops it.
bool parsePreset(const Json& j, const std::string& file, const std::string& at, QualityPreset& p,
                 std::string& error) {
    if (!j.is_object()) {
        error = json_values::message(file, at, "a preset must be an object");
        return false;
    }
    std::string expected;
    for (auto& [key, v] : j.items()) {
        bool ok = true;
        if (key == "name") {
            ok = json_values::readString(v, p.name, expected);
        } else if (key == "renderScale") {
            ok = json_values::readFloat(v, p.renderScale, expected);
            // The range is checked only after a successful read, so that the reader's own message
            // about a wrong type is not overwritten.
            if (ok && (p.renderScale < 0.25f || p.renderScale > 1)) {
                ok = false;
                expected = "must lie between 0.25 and 1";
            }
        } else if (key == "multisampling") {
            ok = json_values::readInt(v, p.multisampling, expected);
            if (ok && p.multisampling != 0 && p.multisampling != 2 && p.multisampling != 4 &&
                p.multisampling != 8) {
                ok = false;
                expected = "must be 0, 2, 4 or 8 samples";
            }
        } else if (key == "shadows") {
            ok = readEnum(v, p.shadows, expected);
        } else if (key == "shadowDistance") {
            ok = json_values::readFloat(v, p.shadowDistance, expected);
            if (ok && p.shadowDistance < 0) {
                ok = false;
                expected = "must not be negative";
            }
        } else if (key == "particleDensity") {
            ok = json_values::readFloat(v, p.particleDensity, expected);
            if (ok && (p.particleDensity < 0 || p.particleDensity > 1)) {
                ok = false;
                expected = "must lie between 0 and 1";
            }
        } else if (key == "textureFiltering") {
            ok = readEnum(v, p.textureFiltering, expected);
        } else if (key == "fog") {
            ok = json_values::readBool(v, p.fog, expected);
        } else {
            error = json_values::message(file, at + "/" + key, "unknown preset setting");
            return false;
        }
        if (!ok) {
            error = json_values::message(file, at + "/" + key, expected);
            return false;
        }
    }
    return true;
}

}  // namespace

bool Quality::parse(const std::string& text, const std::string& file, std::string& error) {
    // With exceptions turned off, a syntax error comes back as a discarded value, caught below.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = json_values::message(file, "", "not a valid JSON object");
        return false;
    }
    auto list = j.find("presets");
    if (list == j.end() || !list->is_array()) {
        error = json_values::message(file, "/presets", "must be an array of presets");
        return false;
    }
    if (list->size() < size_t(kMinimumPresets)) {
        error = json_values::message(file, "/presets",
                                     "needs at least " + std::to_string(kMinimumPresets) +
                                         " presets (the game picks 0 to 8), has " +
                                         std::to_string(list->size()));
        return false;
    }
    std::vector<QualityPreset> parsed;
    for (size_t i = 0; i < list->size(); ++i) {
        QualityPreset p;
        p.name = "Preset " + std::to_string(i);
        if (!parsePreset((*list)[i], file, "/presets/" + std::to_string(i), p, error)) return false;
        parsed.push_back(std::move(p));
    }
    // Without "default" the last preset is used. With nine presets, 0 to 8 are valid and 9 fails.
    int level = int(parsed.size()) - 1;
    if (auto d = j.find("default"); d != j.end()) {
        std::string expected;
        if (!json_values::readInt(*d, level, expected) || level < 0 ||
            level >= int(parsed.size())) {
            error = json_values::message(file, "/default", "must be the index of a preset");
            return false;
        }
    }
    for (auto& [key, v] : j.items())
        if (key != "presets" && key != "default") {
            error = json_values::message(file, "/" + key, "unknown key");
            return false;
        }
    // Everything has been checked by now; no failing return may follow this line, or a failure
    // would leave changed presets behind.
    presets_ = std::move(parsed);
    level_ = level;
    ++version_;
    return true;
}

}  // namespace tf
