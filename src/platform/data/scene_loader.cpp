/*
 * Builds detached object trees from scene and template JSON and puts them into the world only once
 * the whole load has succeeded. A Loader parses a document, builds its objects depth first and
 * sets plain fields at once, while reference fields wait for a second pass, resolve. Both passes
 * can load further templates, which recurse through the same Loader with a context of their own.
 * The load ends either in commitTemplates, followed for a scene by attaching its roots, or in
 * discard, which frees what was built. The first failure stops everything.
 */
#include "platform/data/scene_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "platform/data/assets.h"
#include "platform/data/clone.h"
#include "platform/data/field_json.h"
#include "platform/data/layers.h"
#include "platform/data/registry.h"
#include "platform/data/template_library.h"

namespace tf {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Deeper trees are not hand-made scenes; the limit keeps a hostile file from exhausting the
// stack of the recursive walks over the hierarchy.
constexpr int kMaxDepth = 100;

// Dumping as JSON adds the quotes and escapes quotes and control characters, so odd text from a
// file stays readable on one line.
std::string inQuotes(std::string_view s) {
    return json(std::string(s)).dump();
}

// A key that buildObject reads must be listed here as well, or a file using it is refused as
// unknown.
bool isObjectKey(std::string_view k) {
    static constexpr std::string_view kKeys[] = {
        "name",     "id",    "tag",        "layer",      "active",   "hideFlags", "position",
        "rotation", "scale", "keepOnLoad", "components", "children", "template"};
    return std::find(std::begin(kKeys), std::end(kKeys), k) != std::end(kKeys);
}

// One file being read: its name in messages, its ids and paths, and the reference fields
// that wait for the second pass.
struct FileContext {
    std::string display;
    // Must stay unchanged until resolve is done, because the deferred entries point into it.
    json doc;
    std::vector<Object*> roots;
    std::unordered_map<std::string, Object*> ids;
    // Where each id was first given, kept just for the duplicate message.
    std::unordered_map<std::string, std::string> idPointers;
    std::unordered_map<std::string, Object*> paths;
    // A reference field still to be read. The slot points into a component already built and the
    // value into doc, so both must outlive the second pass.
    struct Deferred {
        const FieldType* type;
        void* slot;
        const json* value;
        std::string pointer;
    };
    std::vector<Deferred> deferred;
};

// A finished root with its keepOnLoad flag, which picks the residence when the scene is attached.
struct SceneRoot {
    Object* object;
    bool keepOnLoad;
};

// Serves a single load: templateBroken_ is not set back once raised, and the caches and error_ are
// shared by the files that load reads.
class Loader {
  public:
    explicit Loader(World& world) : world_(world) {}

    bool loadScene(const fs::path& file, std::string& sceneName, std::vector<SceneRoot>& roots);
    // A template by file. On failure null with either `problem` (the file is missing or would
    // contain itself: a fault of the referring place) or error_ set (the file itself is broken).
    Object* loadTemplate(const std::string& file, std::string& problem);
    // Where a template named in a file lives: under assets/, else beside the scene being
    // loaded (a test's fixture scene brings its own templates). Empty when neither has it.
    fs::path locate(const std::string& file) const;

    // Attaches the templates read for the first time; the caller attaches the scene.
    void commitTemplates();
    // Frees everything built.
    void discard();
    const std::string& error() const { return error_; }

  private:
    bool readDocument(const fs::path& file, FileContext& ctx);
    bool buildObject(FileContext& ctx, const json& v, const std::string& pointer, Object* parent,
                     bool sceneRoot, Object*& out, bool* keepOnLoad);
    bool buildComponents(FileContext& ctx, Object& o, const json& list, const std::string& pointer,
                         bool isCopy);
    bool resolve(FileContext& ctx);
    // Returns false so that a caller can set the message and leave in one statement. An empty
    // pointer means the whole document and is shown as "/".
    bool fail(const FileContext& ctx, const std::string& pointer, const std::string& problem) {
        error_ = ctx.display + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem;
        return false;
    }
    // readField's "/pointer: problem", or a broken template's own message.
    bool failField(const FileContext& ctx, const std::string& fieldError) {
        // A broken template named by the field has already put its own file and pointer into
        // error_; overwriting that would hide where the problem lies.
        if (!templateBroken_) error_ = ctx.display + ": " + fieldError;
        return false;
    }

    World& world_;
    std::vector<Object*> built_;  // every detached root this load made
    // In order of completion, so a template that others contain comes before them when they are
    // committed.
    std::vector<std::pair<std::string, Object*>> newTemplates_;
    // The same templates by file. They are not in the TemplateLibrary until the commit, so a
    // second use within this load has to find them here.
    std::unordered_map<std::string, Object*> pending_;
    // The chain of templates being read right now, outermost first; it serves to detect cycles.
    std::vector<std::pair<std::string, std::string>> inProgress_;  // file, name in messages
    std::unordered_map<std::string, std::string> located_;         // name -> file, or ""
    // Stays empty when a template is loaded without a scene, and locate then searches assets
    // alone.
    fs::path sceneFolder_;
    // Tells callers which report to use: true means error_ already describes a broken template
    // file, false means the fault lies with the place that named it.
    bool templateBroken_ = false;
    std::string error_;
};

bool Loader::readDocument(const fs::path& file, FileContext& ctx) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // On some platforms a directory opens as a stream and then yields no text, which would be
    // reported as malformed JSON.
    if (!in || fs::is_directory(file, ec)) {
        error_ = ctx.display + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Parsing with exceptions on, unlike a silent parse, gives the byte offset and the reason
        // for the message. parse_error is caught first because it derives from json::exception and
        // alone has the offset.
        ctx.doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // The library starts its messages with a bracketed tag such as
        // "[json.exception.parse_error.101] "; the text after it is kept.
        if (size_t p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        error_ = ctx.display + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + what;
        return false;
    } catch (const json::exception& e) {
        std::string what = e.what();
        if (size_t p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        error_ = ctx.display + ": malformed JSON: " + what;
        return false;
    }
    if (!ctx.doc.is_object()) return fail(ctx, "", "the file must hold a JSON object");
    return true;
}

bool Loader::loadScene(const fs::path& file, std::string& sceneName,
                       std::vector<SceneRoot>& roots) {
    FileContext ctx;
    ctx.display = assetDisplayName(file);
    std::error_code ec;
    // Made absolute first, since a bare name such as "level.json" has an empty parent path and its
    // folder would be skipped by locate.
    sceneFolder_ = fs::absolute(file, ec).parent_path();
    if (!readDocument(file, ctx)) return false;
    const json& doc = ctx.doc;
    // Unknown keys are an error, so that a misspelt one is reported where it stands and not
    // silently ignored.
    for (auto& [key, value] : doc.items())
        if (key != "name" && key != "objects")
            return fail(ctx, pointerJoin("", key),
                        "unknown key " + inQuotes(key) + " (a scene has \"name\" and \"objects\")");
    auto name = doc.find("name");
    if (name == doc.end()) return fail(ctx, "", "a scene needs a \"name\"");
    if (!name->is_string() || name->get_ref<const std::string&>().empty())
        return fail(ctx, "/name", "must be a non-empty string");
    sceneName = name->get<std::string>();
    if (auto objects = doc.find("objects"); objects != doc.end()) {
        if (!objects->is_array()) return fail(ctx, "/objects", "must be an array of objects");
        roots.reserve(objects->size());
        for (size_t i = 0; i < objects->size(); ++i) {
            Object* o = nullptr;
            bool keep = false;
            if (!buildObject(ctx, (*objects)[i], pointerJoin("/objects", i), nullptr, true, o,
                             &keep))
                return false;
            roots.push_back({o, keep});
        }
    }
    // Runs after the last root is built, so an object can refer to one that comes later in the
    // file.
    return resolve(ctx);
}

// The assets folder is tried first: a file there hides one of the same relative path beside the
// scene.
fs::path Loader::locate(const std::string& file) const {
    std::error_code ec;
    const fs::path written(file);
    for (const fs::path& base : {assetsRoot(), sceneFolder_}) {
        if (base.empty()) continue;
        const fs::path full = fs::absolute(base / written, ec).lexically_normal();
        if (!ec && fs::is_regular_file(full, ec)) return full;
    }
    return {};
}

// Returns the shared original, not a copy; buildObject clones it, while template fields refer to
// it directly. The same file gives the same root, whether it was committed by an earlier load or
// finished in this one.
Object* Loader::loadTemplate(const std::string& file, std::string& problem) {
    const std::string name = TemplateLibrary::key(file);
    // A scene names its templates inside the game's data (or beside itself): a path that
    // leaves it could make a level read any file of the machine.
    if (fs::path(name).is_absolute() || name == ".." || name.starts_with("../")) {
        problem = "template file " + inQuotes(name) + " lies outside the assets folder";
        return nullptr;
    }
    auto located = located_.find(name);
    // Misses are cached too, as an empty string, so a name is searched on disk once per load.
    if (located == located_.end()) located = located_.emplace(name, locate(name).string()).first;
    // Nested loads below can add to located_ and rehash it. That ends iterators but not references
    // to elements, so key stays valid while the iterator must not be used again.
    const std::string& key = located->second;
    if (key.empty()) {
        problem = "template file " + inQuotes(name) + " not found";
        return nullptr;
    }
    if (Object* o = TemplateLibrary::of(world_).find(key)) return o;
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    auto open = std::find_if(inProgress_.begin(), inProgress_.end(),
                             [&](const auto& entry) { return entry.first == key; });
    if (open != inProgress_.end()) {
        // Begins at the repeated file and not at the outermost one: when x uses a, a uses b and b
        // uses a, the chain reads a -> b -> a.
        std::string chain;
        for (auto it = open; it != inProgress_.end(); ++it) chain += it->second + " -> ";
        problem = "template " + inQuotes(name) + " contains itself (" + chain + name + ")";
        return nullptr;
    }

    inProgress_.emplace_back(key, name);
    // Ids and paths belong to one file, so a template cannot refer to objects of the scene that
    // uses it.
    FileContext ctx;
    ctx.display = name;
    Object* root = nullptr;
    // resolve runs while the file is still in inProgress_, so a template field that names its own
    // file is refused as containing itself, just like a nested "template" entry.
    const bool ok = readDocument(key, ctx) &&
                    buildObject(ctx, ctx.doc, "", nullptr, false, root, nullptr) && resolve(ctx);
    inProgress_.pop_back();
    if (!ok) {
        // The failing step has already set error_. problem stays empty, and the flag makes the
        // files further out pass the message on unchanged.
        templateBroken_ = true;
        return nullptr;
    }
    // Registered only after success, so a half-built root cannot be handed out; discard still
    // frees it through built_.
    pending_.emplace(key, root);
    newTemplates_.emplace_back(key, root);
    return root;
}

// Creates one object, or copies a template, then applies the entry's keys on top and recurses into
// its children. On failure the object may be partly set up; it is already linked and goes with the
// discard. keepOnLoad is written only when the key is present, so the caller sets the default.
bool Loader::buildObject(FileContext& ctx, const json& v, const std::string& pointer,
                         Object* parent, bool sceneRoot, Object*& out, bool* keepOnLoad) {
    if (!v.is_object()) return fail(ctx, pointer, "an object must be a JSON object {\"name\": …}");
    int depth = 0;
    // Counts the ancestors: a root has 0, and an object with 100 of them is refused.
    for (Object* p = parent; p; p = p->parent()) ++depth;
    if (depth >= kMaxDepth)
        return fail(ctx, pointer,
                    "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    for (auto& [key, value] : v.items())
        if (!isObjectKey(key))
            return fail(ctx, pointerJoin(pointer, key), "unknown key " + inQuotes(key));

    auto nameIt = v.find("name");
    auto templateIt = v.find("template");
    if (nameIt != v.end()) {
        const std::string at = pointerJoin(pointer, "name");
        if (!nameIt->is_string() || nameIt->get_ref<const std::string&>().empty())
            return fail(ctx, at, "a name must be a non-empty string");
        if (nameIt->get_ref<const std::string&>().find('/') != std::string::npos)
            return fail(ctx, at, "a name may not contain '/' (paths use it)");
    } else if (templateIt == v.end()) {
        // With a "template" the name may be left out, and the copy then keeps the one cloneTree
        // gave it.
        return fail(ctx, pointer, "an object needs a \"name\"");
    }

    Object* o = nullptr;
    if (templateIt != v.end()) {
        const std::string at = pointerJoin(pointer, "template");
        if (!templateIt->is_string() || templateIt->get_ref<const std::string&>().empty())
            return fail(ctx, at, "must be a template file (\"templates/….json\")");
        std::string problem;
        Object* original = loadTemplate(templateIt->get<std::string>(), problem);
        // Either the template file itself is broken and error_ says so, or problem describes this
        // reference and is reported at its pointer.
        if (!original) return templateBroken_ ? false : fail(ctx, at, problem);
        // Copied because the original has to stay unchanged for other uses; the keys read below
        // alter this copy alone.
        o = cloneTree(world_, *original);
        if (!o) return fail(ctx, at, "the template could not be copied");
        if (nameIt != v.end()) o->setName(nameIt->get<std::string>());
    } else {
        o = &world_.createDetached(nameIt->get<std::string>());
    }
    // Linked before anything else can fail, so that a failure frees it with the rest.
    if (parent) {
        o->setParent(parent, false);
    } else {
        // Only roots are recorded, as children are reached through their parent. Template roots
        // land in built_ as well, so one discard covers them and the scene.
        built_.push_back(o);
        ctx.roots.push_back(o);
    }
    out = o;
    const bool isCopy = templateIt != v.end();

    if (auto it = v.find("id"); it != v.end()) {
        const std::string at = pointerJoin(pointer, "id");
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
            return fail(ctx, at, "an id must be a non-empty string");
        const std::string& id = it->get_ref<const std::string&>();
        // emplace leaves an existing entry alone, so the first owner's pointer is still there for
        // the message.
        if (auto [slot, fresh] = ctx.ids.emplace(id, o); !fresh)
            return fail(ctx, at,
                        "duplicate id " + inQuotes(id) + " (first at " + ctx.idPointers[id] + ")");
        ctx.idPointers.emplace(id, at);
    }
    if (auto it = v.find("tag"); it != v.end()) {
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
            return fail(ctx, pointerJoin(pointer, "tag"), "a tag must be a non-empty string");
        o->setTag(it->get<std::string>());
    }
    if (auto it = v.find("layer"); it != v.end()) {
        const std::string at = pointerJoin(pointer, "layer");
        if (it->is_string()) {
            const int layer = layers().byName(it->get_ref<const std::string&>());
            if (layer < 0) return fail(ctx, at, "unknown layer " + it->dump());
            o->setLayer(layer);
        } else if (it->is_number_integer() && it->get<int64_t>() >= 0 &&
                   it->get<int64_t>() < Layers::kCount) {
            // The range was checked as int64_t before this cast; narrowed first, 4294967296 would
            // typically turn into layer 0.
            o->setLayer(static_cast<int>(it->get<int64_t>()));
        } else {
            return fail(ctx, at, "must be a layer name or a number 0..31");
        }
    }
    if (auto it = v.find("active"); it != v.end()) {
        if (!it->is_boolean())
            return fail(ctx, pointerJoin(pointer, "active"), "must be true or false");
        o->setActive(it->get<bool>());
    }
    if (auto it = v.find("hideFlags"); it != v.end()) {
        static constexpr std::pair<std::string_view, HideFlags> kFlags[] = {
            {"none", HideFlags::None},
            {"hidden", HideFlags::Hidden},
            {"notSaved", HideFlags::NotSaved},
            {"hiddenNotSaved", HideFlags::HiddenNotSaved}};
        // The string test comes first because get_ref throws on a value of another type.
        const auto* found = std::find_if(std::begin(kFlags), std::end(kFlags), [&](auto& f) {
            return it->is_string() && it->template get_ref<const std::string&>() == f.first;
        });
        if (found == std::end(kFlags))
            return fail(ctx, pointerJoin(pointer, "hideFlags"),
                        "must be \"none\", \"hidden\", \"notSaved\" or \"hiddenNotSaved\"");
        o->setHideFlags(found->second);
    }
    // An absent key leaves that part of the transform as it was created or copied.
    for (const char* key : {"position", "rotation", "scale"}) {
        auto it = v.find(key);
        if (it == v.end()) continue;
        vec3 value;
        std::string err;
        // Goes through the field reader so that vectors here obey the same rules as vec3 fields.
        // The empty resolver is enough because a vector names nothing.
        if (!readField(fieldTypeOf<vec3>(), &value, *it, pointerJoin(pointer, key), {}, err))
            return failField(ctx, err);
        Transform& t = o->transform();
        // The first letter is enough to tell position, rotation and scale apart.
        if (key[0] == 'p')
            t.setLocalPosition(value);
        else if (key[0] == 'r')
            t.setLocalEulerAngles(value);
        else
            t.setLocalScale(value);
    }
    if (auto it = v.find("keepOnLoad"); it != v.end()) {
        const std::string at = pointerJoin(pointer, "keepOnLoad");
        // Only loadScene passes true and a place for the flag; children and template roots get
        // false and null.
        if (!sceneRoot || !keepOnLoad)
            return fail(ctx, at, "only a root object of a scene can keep on load");
        if (!it->is_boolean()) return fail(ctx, at, "must be true or false");
        *keepOnLoad = it->get<bool>();
    }
    if (auto it = v.find("components"); it != v.end()) {
        const std::string at = pointerJoin(pointer, "components");
        if (!it->is_array()) return fail(ctx, at, "must be an array of components");
        if (!buildComponents(ctx, *o, *it, at, isCopy)) return false;
    }
    if (auto it = v.find("children"); it != v.end()) {
        const std::string at = pointerJoin(pointer, "children");
        if (!it->is_array()) return fail(ctx, at, "must be an array of objects");
        // Children listed here are new objects under o. On a copy they join those from the
        // template: an entry with the name of an existing child does not modify that child.
        for (size_t i = 0; i < it->size(); ++i) {
            Object* child = nullptr;
            if (!buildObject(ctx, (*it)[i], pointerJoin(at, i), o, false, child, nullptr))
                return false;
        }
    }
    return true;
}

// Finds or adds a component for each entry, applies "enabled", then sets its fields. Plain values
// are written at once, and references are queued in ctx.deferred.
bool Loader::buildComponents(FileContext& ctx, Object& o, const json& list,
                             const std::string& pointer, bool isCopy) {
    // On a template copy the entries of a kind set the copy's components of that kind in
    // order; entries beyond those add components.
    std::unordered_map<const ComponentType*, size_t> used;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string at = pointerJoin(pointer, i);
        if (!entry.is_object())
            return fail(ctx, at, "a component must be a JSON object {\"type\": …}");
        auto typeIt = entry.find("type");
        if (typeIt == entry.end()) return fail(ctx, at, "a component needs a \"type\"");
        if (!typeIt->is_string())
            return fail(ctx, pointerJoin(at, "type"), "must be a component type name");
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const ComponentType* type = registry().find(typeName);
        if (!type)
            return fail(ctx, pointerJoin(at, "type"),
                        "unknown component type " + inQuotes(typeName));

        Component* c = nullptr;
        if (isCopy) {
            // Counts the earlier entries of this kind. With two such components on the copy, the
            // first entry skips 0 and gets the first, the second skips 1 and gets the second, and
            // the third skips 2, finds none and adds one. The added component joins the list, so a
            // fourth entry skips 3 and adds another.
            size_t skip = used[type]++;
            for (auto& existing : o.components())
                if (existing->type() == type && skip-- == 0) {
                    c = existing.get();
                    break;
                }
        }
        // Without a template there is no matching, so two entries of one kind give two components.
        if (!c) c = &o.addComponent(type->create(), type);

        if (auto it = entry.find("enabled"); it != entry.end()) {
            if (!it->is_boolean())
                return fail(ctx, pointerJoin(at, "enabled"), "must be true or false");
            c->setEnabled(it->get<bool>());
        }
        std::vector<FieldSlot> slots = fieldSlots(*c);
        // A field named like an entry key ("type", "enabled") is set inside "fields".
        const json* nested = nullptr;
        if (auto it = entry.find("fields"); it != entry.end()) {
            if (!it->is_object())
                return fail(ctx, pointerJoin(at, "fields"), "must be a JSON object of fields");
            nested = &*it;
        }
        // Direct keys come first and those under "fields" after them, so a name given in both
        // places ends with the nested value: "speed": 1 beside "fields": {"speed": 2} leaves 2.
        // The pointers lead into the document and are not copies.
        std::vector<std::tuple<std::string, const json*, std::string>> assignments;
        for (auto& [key, value] : entry.items()) {
            if (key == "type" || key == "enabled" || key == "fields") continue;
            assignments.emplace_back(key, &value, pointerJoin(at, key));
        }
        if (nested)
            for (auto& [key, value] : nested->items())
                assignments.emplace_back(key, &value, pointerJoin(pointerJoin(at, "fields"), key));
        for (auto& [key, valuePtr, fieldAt] : assignments) {
            const json& value = *valuePtr;
            auto slot = std::find_if(slots.begin(), slots.end(),
                                     [&name = key](const FieldSlot& s) { return name == s.name; });
            if (slot == slots.end())
                return fail(ctx, fieldAt, typeName + " has no field " + inQuotes(key));
            // A separate message from the unknown name, since the field exists but is registered
            // with priv.
            if (!slot->isPublic)
                return fail(ctx, fieldAt,
                            "field " + inQuotes(key) + " of " + typeName +
                                " is private (not set by scenes)");
            if (holdsReferences(*slot->type)) {
                // The target may not exist yet, and a path needs the finished tree, so just the
                // slot, the value and its pointer are noted.
                ctx.deferred.push_back({slot->type, slot->value, &value, fieldAt});
                continue;
            }
            std::string err;
            // Carries only the asset check; the object and template lookups stay unset because
            // reference kinds have just been deferred.
            ReferenceResolver names;
            names.asset = world_.assetCheck();
            if (!readField(*slot->type, slot->value, value, fieldAt, names, err))
                return failField(ctx, err);
        }
    }
    return true;
}

// Second pass: builds a path table over the finished trees, then reads the deferred fields in the
// order they were met.
bool Loader::resolve(FileContext& ctx) {
    if (ctx.deferred.empty()) return true;
    // Every path of the file once, so that a level of thousands of objects resolves its
    // references in linear time. Among siblings of one name the first wins, as in lookups.
    std::vector<std::pair<Object*, std::string>> stack;
    // Pushed in reverse so that the stack pops them in file order. emplace below keeps the first
    // entry of a path, so of two "Door" objects under "Hall", "Hall/Door" means the earlier one.
    for (auto it = ctx.roots.rbegin(); it != ctx.roots.rend(); ++it)
        stack.emplace_back(*it, (*it)->name());
    while (!stack.empty()) {
        // Moved out before pop_back, which destroys the element, and before new pushes can
        // reallocate the stack.
        auto [o, path] = std::move(stack.back());
        stack.pop_back();
        // The walk follows the real tree, including objects that came with a template copy, so
        // paths reach into copies. Ids do not: ctx.ids holds just those written in this file.
        const auto& kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.emplace_back(*it, path + "/" + (*it)->name());
        // path is moved from here, so this has to follow the loop that builds the children's paths
        // from it.
        ctx.paths.emplace(std::move(path), o);
    }

    ReferenceResolver refs;
    refs.object = [&ctx](const std::string& ref, std::string& problem) -> Object* {
        // An empty ref reads the terminating null here, falls through to the path lookup and is
        // reported as dangling, since object names in a file are not empty.
        if (ref[0] == '#') {
            auto it = ctx.ids.find(ref.substr(1));
            if (it != ctx.ids.end()) return it->second;
            problem = "dangling reference: no object with id " + inQuotes(ref.substr(1)) +
                      " in this file";
            return nullptr;
        }
        auto it = ctx.paths.find(ref);
        if (it != ctx.paths.end()) return it->second;
        problem = "dangling reference: no object at path " + inQuotes(ref) + " in this file";
        return nullptr;
    };
    refs.templateFile = [this](const std::string& file, std::string& problem) {
        return loadTemplate(file, problem);
    };
    refs.asset = world_.assetCheck();
    // Reading a template field can load another file in the middle of this loop. That load fills
    // its own context, so this list does not change while it is walked.
    for (const auto& d : ctx.deferred) {
        std::string err;
        if (!readField(*d.type, d.slot, *d.value, d.pointer, refs, err)) return failField(ctx, err);
    }
    return true;
}

// Hands the new templates over to the world and the library. For a scene this comes before its
// roots are attached, so its templates are registered by then.
void Loader::commitTemplates() {
    TemplateLibrary& lib = TemplateLibrary::of(world_);
    for (auto& [key, root] : newTemplates_) {
        world_.attach(*root, Residence::Template);
        lib.add(key, *root);
    }
    newTemplates_.clear();
    pending_.clear();
    // Also forgets the scene's roots, which are still detached: after this call discard no longer
    // reaches them, and the caller must attach them.
    built_.clear();
}

// Templates found in the library were built by an earlier load and are not in built_, so they
// survive a failure here.
void Loader::discard() {
    for (Object* root : built_) world_.discardDetached(*root);
    built_.clear();
    newTemplates_.clear();
    pending_.clear();
}

}  // namespace

// On failure the detached trees are freed before anything is attached, and the world's scene
// identity is left as it was.
bool loadScene(World& world, const std::string& file, int index, std::string& error) {
    Loader loader(world);
    std::string name;
    std::vector<SceneRoot> roots;
    if (!loader.loadScene(file, name, roots)) {
        error = loader.error();
        loader.discard();
        return false;
    }
    loader.commitTemplates();
    world.setSceneIdentity(index, name);
    // Every object of the file is in the world, active, before the first creation hook runs.
    std::vector<std::pair<Object*, Residence>> links;
    // The roots are gathered first and passed in a single call; attaching them one at a time could
    // run hooks while later roots are still outside the world.
    links.reserve(roots.size());
    for (const SceneRoot& r : roots)
        links.emplace_back(r.object, r.keepOnLoad ? Residence::Survivor : Residence::Scene);
    world.attachAll(links);
    return true;
}

Object* loadTemplate(World& world, const std::string& path, std::string& error) {
    Loader loader(world);
    std::string problem;
    Object* root = loader.loadTemplate(path, problem);
    if (!root) {
        // A non-empty problem faults the request and lacks a file name, so the path is put in
        // front; otherwise error_ already starts with the broken file's name.
        error = problem.empty() ? loader.error() : TemplateLibrary::key(path) + ": " + problem;
        loader.discard();
        return nullptr;
    }
    // Has nothing to commit when the file was already in the library.
    loader.commitTemplates();
    return root;
}

// Returns a loader that maps an index to the one file claiming it; no file, or several, is an
// error and not a silent choice.
World::SceneLoader makeAssetSceneLoader() {
    return [](World& world, int index, std::string& error) {
        std::vector<fs::path> files = sceneFiles(index);
        if (files.size() != 1) {
            char pattern[32];
            // Index 7 gives "scenes/07_*.json". The clamp and the remainder keep the number at two
            // digits, so the text fits the buffer; for an index out of range the pattern is not
            // used.
            std::snprintf(pattern, sizeof pattern, "scenes/%02d_*.json",
                          index < 0 ? 0 : index % 100);
            // The order of the cases matters: the last one reads files[0] and files[1], which
            // exist only because zero and one file have been ruled out.
            if (index < 0 || index > 99)
                error = "scene " + std::to_string(index) + ": no such scene (indices are 0..99)";
            else if (files.empty())
                error = std::string(pattern) + ": no file for scene " + std::to_string(index);
            else
                error = std::string(pattern) + ": " + std::to_string(files.size()) +
                        " files claim scene " + std::to_string(index) + " (" +
                        assetDisplayName(files[0]) + ", " + assetDisplayName(files[1]) + ")";
            return false;
        }
        return loadScene(world, files.front().string(), index, error);
    };
}

}  // namespace tf
