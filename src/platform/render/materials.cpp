/*
 * Turns JSON material definitions into live Material objects, one per name, made on demand. A
 * request looks among the live objects first; on a miss the definitions are read, once per
 * Materials object, and the matching one is copied into live_, where later requests find it. The
 * definitions stay behind as templates, so a change to a live material never reaches them. Parsing
 * is all or nothing: one bad entry rejects the whole text.
 */
#include "platform/render/materials.h"

#include <fstream>
#include <sstream>

#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/render/json_values.h"

namespace tf {

using json_values::Json;

namespace {

// Writes each property into `m` as it is read, so a failure leaves `m` half filled and the caller
// must drop it. `at` is the JSON pointer of this material, extended by key for messages.
bool parseMaterial(const Json& j, const std::string& file, const std::string& at, Material& m,
                   std::string& error) {
    if (!j.is_object()) {
        error = json_values::message(file, at, "a material must be an object");
        return false;
    }
    std::string expected;
    for (auto& [key, v] : j.items()) {
        const std::string where = at + "/" + key;
        bool ok = true;
        if (key == "color")
            ok = json_values::readColor(v, m.color, expected);
        else if (key == "texture")
            ok = json_values::readString(v, m.texture, expected);
        else if (key == "shader")
            ok = json_values::readString(v, m.shader, expected);
        else if (key == "transparent")
            ok = json_values::readBool(v, m.transparent, expected);
        else if (key == "additive")
            ok = json_values::readBool(v, m.additive, expected);
        else if (key == "unlit")
            ok = json_values::readBool(v, m.unlit, expected);
        else if (key == "doubleSided")
            ok = json_values::readBool(v, m.doubleSided, expected);
        else if (key == "fog")
            ok = json_values::readBool(v, m.fog, expected);
        else if (key == "vectors" || key == "textures") {
            // These two groups return by themselves because their messages point one level deeper,
            // as in /materials/water/vectors/_LightDir.
            if (!v.is_object()) {
                error = json_values::message(file, where, "must be an object of name: value");
                return false;
            }
            for (auto& [name, value] : v.items()) {
                if (key == "vectors") {
                    vec4 vec;
                    if (!json_values::readVec4(value, vec, expected)) {
                        error = json_values::message(file, where + "/" + name, expected);
                        return false;
                    }
                    m.setVector(name, vec);
                } else {
                    // Only the picture can come from JSON; the render target stays null here.
                    TextureRef t;
                    if (!json_values::readString(value, t.picture, expected)) {
                        error = json_values::message(file, where + "/" + name,
                                                     "must be a picture name");
                        return false;
                    }
                    m.setTexture(name, std::move(t));
                }
            }
        } else {
            // A misspelt key fails the parse instead of being silently ignored.
            error = json_values::message(file, where, "unknown material property");
            return false;
        }
        if (!ok) {
            error = json_values::message(file, where, expected);
            return false;
        }
    }
    return true;
}

}  // namespace

bool Materials::parseDefinitions(const std::string& text, const std::string& file,
                                 std::map<std::string, Material, std::less<>>& out,
                                 std::string& error) {
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = json_values::message(file, "", "not a valid JSON object");
        return false;
    }
    auto it = j.find("materials");
    if (it == j.end() || !it->is_object()) {
        error = json_values::message(file, "/materials", "must be an object of name: material");
        return false;
    }
    // Collected apart from `out`, so an error in the last material leaves nothing of the earlier
    // ones behind.
    std::map<std::string, Material, std::less<>> parsed;
    for (auto& [name, def] : it->items()) {
        Material m(name);
        if (!parseMaterial(def, file, "/materials/" + name, m, error)) return false;
        parsed.insert_or_assign(name, std::move(m));
    }
    // Names already in `out` are replaced; the others stay.
    for (auto& [name, m] : parsed) out.insert_or_assign(name, std::move(m));
    return true;
}

void Materials::loadDefinitions() {
    // Set before reading, so a missing or broken file is not tried again on each new name.
    loaded_ = true;
    const std::filesystem::path path = assetsRoot() / "models" / "materials.json";
    std::ifstream in(path);
    if (!in) return;  // no shared definitions: every material is a plain one
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    if (!parseDefinitions(ss.str(), assetDisplayName(path), definitions_, error))
        world_.log().error(error);
}

// Neither loads nor creates: a defined material that nobody has requested through get() yields
// null.
Material* Materials::find(std::string_view name) const {
    auto it = live_.find(name);
    return it == live_.end() ? nullptr : it->second.get();
}

// The reference outlasts later insertions, because the map holds pointers and the material itself
// never moves.
Material& Materials::get(std::string_view name) {
    if (Material* m = find(name)) return *m;
    if (!loaded_) loadDefinitions();
    std::unique_ptr<Material> made;
    if (auto d = definitions_.find(name); d != definitions_.end()) {
        made = std::make_unique<Material>(d->second);
    } else {
        made = std::make_unique<Material>(std::string(name));
        // The empty name means the default material, so it draws no warning. Any other undefined
        // name warns once, since the next call finds it live.
        if (!name.empty())
            world_.log().warn("material \"" + std::string(name) +
                              "\" is not defined in models/materials.json; drawn plain white");
    }
    // Taken before the move, which leaves `made` null.
    Material& ref = *made;
    live_.emplace(std::string(name), std::move(made));
    return ref;
}

}  // namespace tf
