/*
 * Builds triangle meshes from built-in shapes or JSON lists of parts, and keeps the results by
 * name, failures included. A miss in get() runs build(), which reads the file and has parse()
 * merge its parts; a part that includes another model comes back through included() to get(),
 * while loading_ holds the names being read to stop cycles. Replaced meshes are retired rather
 * than destroyed, so pointers already handed out stay valid, and generation_ tells their holders
 * to ask again. Vertex arrays can be released and later rebuilt from the same name.
 */
#include "platform/render/model_library.h"

#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/data/assets.h"
#include "platform/render/json_values.h"
#include "platform/render/primitives.h"

namespace tf {

using json_values::Json;
using json_values::message;

namespace {

// Leaves `smooth` as it was when the value is neither word.
bool parseShading(const Json& v, bool& smooth, std::string& expected) {
    if (v.is_string() && (v == "flat" || v == "smooth")) {
        smooth = v == "smooth";
        return true;
    }
    expected = "must be \"flat\" or \"smooth\"";
    return false;
}

// One part: a primitive with its pose and colours.
bool parsePart(const Json& j, const std::string& file, const std::string& at, bool smoothDefault,
               const ModelLibrary::IncludeFn& include, MeshDetail detail, MeshData& out,
               std::string& error) {
    if (!j.is_object()) {
        error = message(file, at, "a part must be an object");
        return false;
    }
    auto shapeIt = j.find("shape");
    PrimitiveShape s;
    // "model" is no primitive kind, so it is recognised before parsePrimitiveKind() could refuse
    // it.
    const bool isModel = shapeIt != j.end() && *shapeIt == "model";
    if (!isModel && (shapeIt == j.end() || !shapeIt->is_string() ||
                     !parsePrimitiveKind(shapeIt->get<std::string>(), s.kind))) {
        error = message(file, at + "/shape",
                        "must be one of box, wedge, plane, quad, cylinder, cone, sphere, capsule, "
                        "model");
        return false;
    }
    // Defaults go in before the loop, so that the part's own "shading" or "size" overrides them.
    s.smooth = smoothDefault;
    if (s.kind == PrimitiveKind::Plane) s.size = vec3(1, 0, 1);
    vec3 position{0}, rotation{0}, scale{1};
    bool mirrorX = false, hasTop = false;
    std::string expected, included;
    for (auto& [key, v] : j.items()) {
        const std::string where = at + "/" + key;
        bool ok = true;
        // The shape was read above; "name" and "comment" are accepted as notes and have no effect.
        if (key == "shape" || key == "name" || key == "comment") {
            continue;
        } else if (key == "size") {
            ok = json_values::readVec3(v, s.size, expected);
            // Zero is allowed per axis: a plane has a y size of 0 by default.
            if (ok && (s.size.x < 0 || s.size.y < 0 || s.size.z < 0)) {
                ok = false;
                expected = "must not be negative";
            }
        } else if (key == "radius" || key == "radiusTop" || key == "height") {
            float& f = key == "radius" ? s.radius : key == "radiusTop" ? s.radiusTop : s.height;
            ok = json_values::readFloat(v, f, expected);
            // Only radiusTop may be 0; a radius or height of 0 is refused.
            if (ok && (f < 0 || (f == 0 && key != "radiusTop"))) {
                ok = false;
                expected = key == "radiusTop" ? "must not be negative" : "must be greater than 0";
            }
        } else if (key == "segments" || key == "rings") {
            int& n = key == "segments" ? s.segments : s.rings;
            ok = json_values::readInt(v, n, expected);
            const int lo = key == "segments" ? 3 : 2, hi = key == "segments" ? 64 : 32;
            if (ok && (n < lo || n > hi)) {
                ok = false;
                expected = "must lie between " + std::to_string(lo) + " and " + std::to_string(hi);
            }
        } else if (key == "position") {
            ok = json_values::readVec3(v, position, expected);
        } else if (key == "rotation") {
            ok = json_values::readVec3(v, rotation, expected);
        } else if (key == "scale") {
            // A single number scales all axes alike. If that reading fails, its message is thrown
            // away and the vector reader's is the one reported.
            float uniform;
            std::string ignored;
            if (json_values::readFloat(v, uniform, ignored))
                scale = vec3(uniform);
            else
                ok = json_values::readVec3(v, scale, expected);
        } else if (key == "color") {
            ok = json_values::readColor(v, s.color, expected);
        } else if (key == "topColor") {
            ok = json_values::readColor(v, s.topColor, expected);
            hasTop = ok;
        } else if (key == "shading") {
            ok = parseShading(v, s.smooth, expected);
        } else if (key == "model" && isModel) {
            // Accepted only with shape "model"; on a box, the same key falls through to the
            // unknown property error.
            ok = json_values::readString(v, included, expected);
        } else if (key == "mirrorX") {
            ok = json_values::readBool(v, mirrorX, expected);
        } else {
            error = message(file, where, "unknown part property");
            return false;
        }
        if (!ok) {
            error = message(file, where, expected);
            return false;
        }
    }
    // Settled after the loop, when the final colour is known whatever the order of the keys.
    if (!hasTop) s.topColor = s.color;
    // The height counts both round ends, so it cannot be less than two radii: radius 0.75 with
    // height 1 becomes height 1.5.
    if (s.kind == PrimitiveKind::Capsule && s.height < 2 * s.radius) s.height = 2 * s.radius;

    MeshData built;
    if (isModel) {
        if (included.empty()) {
            error = message(file, at + "/model", "names the model to include");
            return false;
        }
        // This text is reported when the caller passed no include function; otherwise the function
        // replaces it with its own reason.
        std::string problem = "includes of other models are not available here";
        const MeshData* m = include ? include(included, problem) : nullptr;
        if (!m) {
            error = message(file, at + "/model", problem);
            return false;
        }
        // Copied because the included mesh is shared, and the transform below works in place. Only
        // the pose and mirrorX act on it; the primitive settings in `s` are not used.
        built = *m;
    } else {
        built = buildPrimitive(s, detail);
    }
    // Applied right to left: scale, rotate, then move. With scale 2, position (0, 2, 0) and no
    // rotation, the point (1, 0, 0) lands on (2, 2, 0); moving first would double the offset too.
    const mat4 pose = glm::translate(mat4(1), position) * glm::mat4_cast(fromEuler(rotation)) *
                      glm::scale(mat4(1), scale);
    if (mirrorX) {
        // Wings, wheels, tracks: the other side is the same part reflected in x = 0.
        MeshData part = built;
        transformMesh(part, pose);
        out.append(part);
        // The reflection comes after the pose, so it mirrors across the model's x = 0 and not the
        // part's own centre: a wing placed at x = 3 gets its twin at x = -3.
        transformMesh(built, glm::scale(mat4(1), vec3(-1, 1, 1)) * pose);
        out.append(built);
    } else {
        transformMesh(built, pose);
        out.append(built);
    }
    return true;
}

// Keeps the name from leading out of the models folder by a parent step or an absolute path. An
// inner slash is fine, so "tanks/heavy" names a file in a subfolder.
bool validName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\\') == std::string_view::npos;
}

// Needs a non-empty name, since the leading '#' is cut off unchecked. An unknown shape gives an
// empty mesh and `found` false.
MeshData builtIn(std::string_view name, MeshDetail detail, bool& found) {
    PrimitiveShape s;
    found = parsePrimitiveKind(name.substr(1), s.kind);
    // These defaults differ from those of a part in a file: a plane here is 10 by 10, there 1 by
    // 1.
    if (s.kind == PrimitiveKind::Plane) s.size = vec3(10, 0, 10);
    if (s.kind == PrimitiveKind::Capsule) s.height = 2;
    if (s.kind == PrimitiveKind::Sphere || s.kind == PrimitiveKind::Capsule) s.smooth = true;
    return found ? buildPrimitive(s, detail) : MeshData{};
}

}  // namespace

bool ModelLibrary::parse(const std::string& text, const std::string& file, MeshData& out,
                         std::string& error, const IncludeFn& include, MeshDetail detail) {
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = message(file, "", "not a valid JSON object");
        return false;
    }
    bool smooth = false;
    std::string expected;
    // A pass of its own over the top-level keys, so the model's shading is known before the first
    // part is built, wherever it stands in the file.
    for (auto& [key, v] : j.items()) {
        if (key == "shading") {
            if (!parseShading(v, smooth, expected)) {
                error = message(file, "/shading", expected);
                return false;
            }
        } else if (key != "parts" && key != "name" && key != "comment") {
            error = message(file, "/" + key, "unknown key");
            return false;
        }
    }
    auto parts = j.find("parts");
    if (parts == j.end() || !parts->is_array() || parts->empty()) {
        error = message(file, "/parts", "must be a non-empty array of parts");
        return false;
    }
    // Parts gather in a local mesh, so `out` is untouched if a later one fails.
    MeshData mesh;
    for (size_t i = 0; i < parts->size(); ++i)
        if (!parsePart((*parts)[i], file, "/parts/" + std::to_string(i), smooth, include, detail,
                       mesh, error))
            return false;
    out = std::move(mesh);
    return true;
}

namespace {

// A model is merged a part at a time, and each merge lets the arrays grow by doubling: kept
// for the whole run as built, a model would hold up to twice its size.
std::unique_ptr<MeshData> kept(MeshData m) {
    m.positions.shrink_to_fit();
    m.normals.shrink_to_fit();
    m.colors.shrink_to_fit();
    m.uvs.shrink_to_fit();
    m.indices.shrink_to_fit();
    // On the heap the mesh keeps its address while its entry is moved into the map; callers and
    // rereadable_ hold that address.
    return std::make_unique<MeshData>(std::move(m));
}

}  // namespace

// Makes the mesh without storing it under `name`, which lets both get() and readArrays() use it.
// Included models do get stored, as they pass through get().
bool ModelLibrary::build(std::string_view name, MeshDetail detail, MeshData& out,
                         std::string& error) {
    if (!name.empty() && name.front() == '#') {
        bool found = false;
        out = builtIn(name, detail, found);
        if (!found) error = "model \"" + std::string(name) + "\": no such built-in shape";
        return found;
    }
    if (!validName(name)) {
        error = "model \"" + std::string(name) + "\": not a model name";
        return false;
    }
    const std::filesystem::path file = assetsRoot() / "models" / (std::string(name) + ".json");
    const std::string path = assetDisplayName(file);
    std::ifstream in(file);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // Marks the model as being read. If a includes b and b includes a, both names are listed when
    // a is asked for again, and included() refuses it.
    loading_.emplace(name);
    // Holds the arrays re-read for released includes until parsing ends. A deque does not move its
    // elements when it grows at the end, so pointers handed out earlier stay good.
    std::deque<MeshData> scratch;
    const IncludeFn include = [this, &scratch](std::string_view inner, std::string& why) {
        return included(inner, why, scratch);
    };
    const bool ok = parse(ss.str(), path, out, error, include, detail);
    // Done after a failed parse too; otherwise a later include of this name would be taken for a
    // cycle.
    loading_.erase(loading_.find(name));
    return ok;
}

// A failed name is remembered with its error, so a broken file is not read again on every ask;
// reload() clears that.
const MeshData* ModelLibrary::get(std::string_view name, Log* log, std::string* error) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        Entry e;
        MeshData m;
        // Built before anything is stored, because included models re-enter this function and add
        // entries of their own.
        if (build(name, detail_, m, e.error)) e.mesh = kept(std::move(m));
        it = entries_.emplace(std::string(name), std::move(e)).first;
        // Only meshes built here can be read again; one given to add() has no source to rebuild
        // from.
        if (it->second.mesh) rereadable_[it->second.mesh.get()] = it->first;
    }
    Entry& e = it->second;
    if (e.mesh) return e.mesh.get();
    if (error) *error = e.error;
    // Logged once per entry. An ask without a log leaves the flag alone, so the first ask with one
    // still reports.
    if (log && !e.reported) {
        e.reported = true;
        log->error(e.error);
    }
    return nullptr;
}

void ModelLibrary::add(std::string name, MeshData mesh) {
    auto it = entries_.find(name);
    // The old mesh is moved out before its entry is overwritten, so renderers holding its pointer
    // do not dangle until they see the new generation.
    if (it != entries_.end() && it->second.mesh) retired_.push_back(std::move(it->second.mesh));
    Entry e;
    e.mesh = std::make_unique<MeshData>(std::move(mesh));
    entries_.insert_or_assign(std::move(name), std::move(e));
    ++generation_;
}

const MeshData* ModelLibrary::included(std::string_view inner, std::string& why,
                                       std::deque<MeshData>& scratch) {
    if (loading_.count(inner)) {
        why = "model \"" + std::string(inner) + "\" includes itself";
        return nullptr;
    }
    // No log is passed: the reason travels through `why` into the including model's own error.
    const MeshData* m = get(inner, nullptr, &why);
    // A released mesh has empty arrays, and merging it as it is would add no geometry, so its
    // arrays are rebuilt first.
    if (!m || !m->released) return m;
    scratch.emplace_back();
    if (!readArrays(m, scratch.back())) {
        why = "model \"" + std::string(inner) + "\" cannot be read again";
        return nullptr;
    }
    return &scratch.back();
}

// True only when this call freed something: a null mesh, one already released, or one that came
// from add() gives false. The bounds are kept.
bool ModelLibrary::releaseArrays(const MeshData* mesh) {
    if (!mesh || mesh->released || !rereadable_.count(mesh)) return false;
    // The library made the mesh and owns it: only its handed-out view is const.
    MeshData& m = const_cast<MeshData&>(*mesh);
    // Swapped with empty ones: assigning {} would keep the capacity.
    decltype(m.positions)().swap(m.positions);
    decltype(m.normals)().swap(m.normals);
    decltype(m.colors)().swap(m.colors);
    decltype(m.uvs)().swap(m.uvs);
    decltype(m.indices)().swap(m.indices);
    // Keeps empty() false now that the indices are gone.
    m.released = true;
    return true;
}

// Fills `out` and leaves the stored mesh released; on failure `out` is unchanged. Retired meshes
// work too, since reload() destroys neither them nor their rereadable_ entries.
bool ModelLibrary::readArrays(const MeshData* mesh, MeshData& out) {
    auto it = rereadable_.find(mesh);
    if (it == rereadable_.end()) return false;
    const std::string name = it->second;  // the map may grow while the model is read
    MeshData m;
    std::string error;
    if (!build(name, MeshDetail::Full, m, error)) return false;
    m.bounds = mesh->bounds;  // as first read: a rewritten file moves no culling
    out = std::move(m);
    return true;
}

void ModelLibrary::setDetail(MeshDetail detail) {
    // Setting the same detail again must not discard every built mesh.
    if (detail == detail_) return;
    detail_ = detail;
    // What was built in the other detail is built again on the next ask.
    reload();
}

// Failed entries are dropped as well, so a corrected file gets another try and a still broken one
// is reported again.
void ModelLibrary::reload() {
    for (auto& [name, e] : entries_)
        if (e.mesh) retired_.push_back(std::move(e.mesh));
    entries_.clear();
    ++generation_;
}

ModelLibrary& models() {
    // Constructed on the first call, so it exists however early it is asked for.
    static ModelLibrary library;
    return library;
}

}  // namespace tf
