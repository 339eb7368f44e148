/*
 * Converts between JSON values and the typed fields of components. Reading and writing each switch
 * on the field's kind and call themselves for array elements, so nested arrays need no extra code.
 * A reader returns false on the first problem and leaves a message that starts with the JSON
 * pointer of the offending value. References are turned into objects by the callbacks of the
 * ReferenceResolver, so the objects and components they name must exist before such a field is
 * read. Writing turns them back into object paths.
 */
#include "platform/data/field_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/object.h"
#include "platform/data/handlers.h"
#include "platform/data/layers.h"
#include "platform/data/registry.h"

namespace tf {

using nlohmann::json;

namespace {

// The words include the article because they complete the sentence "must be ..., not ...". The
// three number forms of the library share one wording.
const char* jsonTypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "not a value";
    }
}

// Returns false in every case, so that callers can report and leave in one statement. An empty
// pointer is the document itself and is shown as "/"; a message reads like "/speed: must be a
// number, not a string".
bool fail(std::string& error, const std::string& pointer, const std::string& problem) {
    error = (pointer.empty() ? std::string("/") : pointer) + ": " + problem;
    return false;
}

bool wrongType(std::string& error, const std::string& pointer, const std::string& expected,
               const json& v) {
    return fail(error, pointer, "must be " + expected + ", not " + jsonTypeName(v));
}

// Dumping as JSON also escapes quotes and control characters, so the message stays on one line and
// shows where the text ends.
std::string inQuotes(std::string_view s) {
    return json(std::string(s)).dump();
}

// Floats are written by their shortest decimal form, so 0.1f dumps as 0.1 and reads back equal.
json cleanFloat(float f) {
    // JSON has no spelling for NaN or infinity.
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return static_cast<double>(f);
    // The short text is parsed again as a double because json stores doubles. Casting 0.1f
    // directly would dump as 0.10000000149011612. to_chars writes no terminator, hence the string
    // made from buf and end.
    return std::strtod(std::string(buf, end).c_str(), nullptr);
#else
    // A library without floating-point to_chars (the browser build's): the fewest significant
    // digits that read back as the same float, each count rounded correctly by printf.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(f));
        const double d = std::strtod(buf, nullptr);
        // For 0.1f one digit is enough. For 1/3 the loop goes on to 0.33333334, with eight digits.
        // Nine digits are enough for any finite float, so the loop finds a match by then.
        if (static_cast<float>(d) == f) return d;
    }
    return static_cast<double>(f);
#endif
}

bool readFloat(const json& v, const std::string& pointer, float& out, std::string& error) {
    if (!v.is_number()) return wrongType(error, pointer, "a number", v);
    const double d = v.get<double>();
    // Checked while still a double: 1e39 is finite there but has no float value, and converting it
    // would be undefined.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        return fail(error, pointer, "number out of range for a float");
    out = static_cast<float>(d);
    return true;
}

bool readInt(const json& v, const std::string& pointer, int32_t& out, std::string& error) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // The unsigned form has to come first, because is_number_integer is true for it as well. Read
    // as int64_t, 18446744073709551615 would turn into -1 and pass the range test.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(kMax))
            return fail(error, pointer, "integer out of range (32-bit: -2147483648..2147483647)");
        out = static_cast<int32_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (i < kMin || i > kMax)
            return fail(error, pointer, "integer out of range (32-bit: -2147483648..2147483647)");
        out = static_cast<int32_t>(i);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 3.0 is accepted as 3, while 3.5 is refused. NaN fails here too, since it is unequal to
        // itself; infinity passes this test and is stopped by the range test below.
        if (std::floor(d) != d) return fail(error, pointer, "must be a whole number");
        if (d < static_cast<double>(kMin) || d > static_cast<double>(kMax))
            return fail(error, pointer, "integer out of range (32-bit: -2147483648..2147483647)");
        out = static_cast<int32_t>(d);
        return true;
    }
    return wrongType(error, pointer, "an integer", v);
}

// Needs room for n floats at out. On failure some of them may already be written, so callers pass
// a local array and fill the slot only after success.
bool readNumbers(const json& v, const std::string& pointer, size_t n, float* out,
                 const std::string& what, std::string& error) {
    if (!v.is_array() || v.size() != n) {
        if (v.is_array())
            return fail(error, pointer,
                        "must be " + what + ", not " + std::to_string(v.size()) + " numbers");
        return wrongType(error, pointer, what, v);
    }
    for (size_t i = 0; i < n; ++i)
        if (!readFloat(v[i], pointerJoin(pointer, i), out[i], error)) return false;
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readColor(const json& v, const std::string& pointer, Color& out, std::string& error) {
    const std::string expected = "a colour [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\"";
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Six or eight digits after the #. An even number of digits is what lets the loop below
        // read s[i + 1] without a bounds test.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return fail(error, pointer, "must be " + expected + ", not " + inQuotes(s));
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return fail(error, pointer, "bad hex digit in " + inQuotes(s));
            // Each pair becomes one component: "#ff8000" gives 255/255 = 1, 128/255 = about 0.502
            // and 0. With no fourth pair alpha keeps its starting value of 1.
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        return wrongType(error, pointer, expected, v);
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = pointerJoin(pointer, i);
        if (!readFloat(v[i], at, c[i], error)) return false;
        // Components in an array are fractions already, so [255, 0, 0] is refused at index 0 and
        // not scaled down.
        if (c[i] < 0 || c[i] > 1) return fail(error, at, "colour components go from 0 to 1");
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Takes either a whole number, used as the bits themselves, or a list of layer names. Unlike
// readInt it refuses every number stored as floating point, even 3.0.
bool readLayerMask(const json& v, const std::string& pointer, LayerMask& out, std::string& error) {
    if (v.is_number()) {
        // -1 is the usual spelling of "every layer"; bits above 31 are not layers.
        if (!v.is_number_float()) {
            if (v.is_number_unsigned() && v.get<uint64_t>() <= 0xffffffffull) {
                out.bits = static_cast<uint32_t>(v.get<uint64_t>());
                return true;
            }
            // The signed form, needed for negative numbers: -1 becomes 0xffffffff, with all 32
            // bits set. The unsigned test is repeated so that a huge unsigned value is not read as
            // a negative one.
            if (!v.is_number_unsigned() &&
                v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                v.get<int64_t>() <= 0xffffffffll) {
                out.bits = static_cast<uint32_t>(v.get<int64_t>());
                return true;
            }
        }
        return fail(error, pointer, "a layer mask number must be a whole 32-bit value");
    }
    if (!v.is_array()) return wrongType(error, pointer, "a list of layer names", v);
    // The names are gathered in a local mask, so an unknown name leaves out as it was.
    LayerMask m;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = pointerJoin(pointer, i);
        if (!v[i].is_string()) return wrongType(error, at, "a layer name", v[i]);
        const int layer = layers().byName(v[i].get_ref<const std::string&>());
        if (layer < 0) return fail(error, at, "unknown layer " + v[i].dump());
        // Layer 3 adds 8. A name listed twice sets the same bit again and changes nothing.
        m.bits |= 1u << layer;
    }
    out = m;
    return true;
}

bool readEnum(const FieldType& t, void* slot, const json& v, const std::string& pointer,
              std::string& error) {
    std::string names;
    // Built before any check because both error messages list the permitted names.
    for (const char* n : t.enumNames) names += (names.empty() ? "" : ", ") + std::string(n);
    if (!v.is_string()) return wrongType(error, pointer, "one of " + names, v);
    const std::string& s = v.get_ref<const std::string&>();
    for (size_t i = 0; i < t.enumNames.size(); ++i)
        if (s == t.enumNames[i]) {
            // The value of an enum field is the position of its name in enumNames, so the second
            // name stores 1. The list must therefore keep the order of the enum's values.
            t.enumSet(slot, static_cast<int>(i));
            return true;
        }
    return fail(error, pointer, "unknown value " + inQuotes(s) + " (one of " + names + ")");
}

// Null clears a reference; anything else must be a non-empty reference string.
bool readObjectRef(const json& v, const std::string& pointer, const ReferenceResolver& refs,
                   Object*& out, std::string& error) {
    // A null out can go with success, when the JSON is null, so callers must go by the return
    // value.
    out = nullptr;
    if (v.is_null()) return true;
    if (!v.is_string())
        return wrongType(error, pointer, "an object reference (\"#id\", a path or null)", v);
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty()) return fail(error, pointer, "empty reference (write null for none)");
    std::string problem;
    // A resolver without an object callback finds nothing. Its own message, when it leaves one,
    // replaces the general one below.
    out = refs.object ? refs.object(s, problem) : nullptr;
    if (!out)
        return fail(error, pointer,
                    problem.empty() ? "dangling reference " + inQuotes(s) : problem);
    return true;
}

// With several matches the order of the object's component list decides. Dead components are
// passed over before accepts sees them.
Component* firstComponent(Object& o, const std::function<bool(const Component*)>& accepts) {
    for (auto& c : o.components())
        if (c->alive() && accepts(c.get())) return c.get();
    return nullptr;
}

// Checks in an order where each step relies on the one before: the keys, then the target object,
// its component, the handler on that component, and last the argument against what the handler
// takes. The result is built aside and moved to out at the end, so after a failure out is an empty
// binding and not a half-filled one.
bool readBinding(const json& v, const std::string& pointer, const ReferenceResolver& refs,
                 HandlerBinding& out, std::string& error) {
    out = HandlerBinding{};
    if (v.is_null()) return true;
    if (!v.is_object())
        return wrongType(error, pointer,
                         "a handler binding {\"target\", \"component\", \"handler\", \"arg\"}", v);
    // Unknown keys are looked for before missing ones, so a misspelt "handler" is reported by the
    // spelling used and not as absent.
    for (auto& [key, value] : v.items())
        if (key != "target" && key != "component" && key != "handler" && key != "arg")
            return fail(error, pointerJoin(pointer, key),
                        "unknown key " + inQuotes(key) + " in a handler binding");
    // These checks carry the code below: indexing a const json needs the key to exist, and a
    // non-empty string can never give the null target that readObjectRef allows.
    for (const char* key : {"target", "component", "handler"}) {
        auto it = v.find(key);
        if (it == v.end())
            return fail(error, pointer, std::string("a binding needs \"") + key + "\"");
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
            return wrongType(error, pointerJoin(pointer, key), "a non-empty string", *it);
    }
    Object* target = nullptr;
    if (!readObjectRef(v["target"], pointerJoin(pointer, "target"), refs, target, error))
        return false;
    const std::string& kind = v["component"].get_ref<const std::string&>();
    const std::string kindAt = pointerJoin(pointer, "component");
    const ComponentType* type = registry().find(kind);
    if (!type) return fail(error, kindAt, "unknown component type " + inQuotes(kind));
    // The type must be the very one named, as the type pointers are compared. If the object has
    // two such components, the first live one is bound.
    Component* component =
        firstComponent(*target, [type](const Component* c) { return c->type() == type; });
    if (!component)
        return fail(error, kindAt, inQuotes(target->path()) + " has no " + kind + " component");

    const std::string& handler = v["handler"].get_ref<const std::string&>();
    std::optional<HandlerEntry> entry = findHandler(*component, handler);
    if (!entry)
        return fail(error, pointerJoin(pointer, "handler"),
                    kind + " has no handler " + inQuotes(handler));

    HandlerBinding b;
    b.target = Ref<Component>(component);
    b.handler = handler;
    const std::string argAt = pointerJoin(pointer, "arg");
    auto arg = v.find("arg");
    // The form of the JSON value decides the kind of argument. Null counts as no argument, so a
    // handler that takes an object refuses it.
    if (arg == v.end() || arg->is_null()) {
        b.arg = HandlerBinding::Arg::None;
    } else if (arg->is_string()) {
        b.arg = HandlerBinding::Arg::Object;
        Object* o = nullptr;
        if (!readObjectRef(*arg, argAt, refs, o, error)) return false;
        b.objectArg = Ref<Object>(o);
    } else if (arg->is_number()) {
        b.arg = HandlerBinding::Arg::Int;
        if (!readInt(*arg, argAt, b.intArg, error)) return false;
    } else {
        return wrongType(error, argAt, "absent, a whole number or an object reference", *arg);
    }
    // The handler's entry states the kind it takes, and nothing is converted: a number given to a
    // handler that takes an object is an error. With no "arg" key there is no place to point to,
    // so the message names the binding itself.
    if (b.arg != entry->arg)
        return fail(error, arg == v.end() ? pointer : argAt,
                    kind + "." + handler + " takes " + handlerArgName(entry->arg) + ", not " +
                        handlerArgName(b.arg));
    out = std::move(b);
    return true;
}

}  // namespace

// Adds one step to a JSON pointer, with the two escapes the format requires: the key "a/b~c" is
// appended as "/a~1b~0c". The base must be escaped already, as it is copied unchanged; escaping it
// again would turn its ~1 into ~01.
std::string pointerJoin(const std::string& base, std::string_view token) {
    std::string out = base;
    out += '/';
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Digits need no escaping, so an index is appended directly.
std::string pointerJoin(const std::string& base, size_t index) {
    return base + "/" + std::to_string(index);
}

// True for the kinds that readField resolves through the object or template callbacks. An array is
// judged by its element type, at any depth. Pictures and sounds give false because their slots
// hold only a name.
bool holdsReferences(const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Object:
        case FieldKind::Component:
        case FieldKind::Template:
        case FieldKind::Binding:
            return true;
        case FieldKind::Array:
            return t.element && holdsReferences(*t.element);
        default:
            return false;
    }
}

namespace {
// A named model, picture or sound that the resolver's check does not find fails the read.
bool assetFound(const FieldType& t, const std::string& name, const std::string& pointer,
                const ReferenceResolver& refs, std::string& error) {
    // An empty name stands for no asset and passes, as does any name when the resolver has no
    // asset check.
    if (t.asset == AssetKind::None || name.empty() || !refs.asset) return true;
    if (auto problem = refs.asset(t.asset, name)) return fail(error, pointer, *problem);
    return true;
}
}  // namespace

// The slot must point to the C++ type that belongs to t.kind, since the casts are unchecked. After
// a failure it may hold part of the new value: an array keeps its new length and the elements read
// so far, and a string whose asset is not found has already been stored.
bool readField(const FieldType& t, void* slot, const json& v, const std::string& pointer,
               const ReferenceResolver& refs, std::string& error) {
    switch (t.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) return wrongType(error, pointer, "true or false", v);
            *static_cast<bool*>(slot) = v.get<bool>();
            return true;
        case FieldKind::Int:
            return readInt(v, pointer, *static_cast<int32_t*>(slot), error);
        case FieldKind::Float:
            return readFloat(v, pointer, *static_cast<float*>(slot), error);
        case FieldKind::String:
            if (!v.is_string()) return wrongType(error, pointer, "a string", v);
            *static_cast<std::string*>(slot) = v.get<std::string>();
            return assetFound(t, *static_cast<std::string*>(slot), pointer, refs, error);
        case FieldKind::Vec2: {
            float f[2];
            if (!readNumbers(v, pointer, 2, f, "a vector [x, y]", error)) return false;
            *static_cast<vec2*>(slot) = {f[0], f[1]};
            return true;
        }
        case FieldKind::Vec3: {
            float f[3];
            if (!readNumbers(v, pointer, 3, f, "a vector [x, y, z]", error)) return false;
            *static_cast<vec3*>(slot) = {f[0], f[1], f[2]};
            return true;
        }
        case FieldKind::Rect: {
            float f[4];
            if (!readNumbers(v, pointer, 4, f, "a rectangle [x, y, width, height]", error))
                return false;
            *static_cast<Rect*>(slot) = {f[0], f[1], f[2], f[3]};
            return true;
        }
        case FieldKind::Color:
            return readColor(v, pointer, *static_cast<Color*>(slot), error);
        case FieldKind::LayerMask:
            return readLayerMask(v, pointer, *static_cast<LayerMask*>(slot), error);
        case FieldKind::Enum:
            return readEnum(t, slot, v, pointer, error);
        case FieldKind::Picture:
        case FieldKind::Sound: {
            // Null and "" both end as an empty name. The name stays local until the check has
            // passed, so a failure keeps the old one.
            std::string name;
            if (!v.is_null()) {
                if (!v.is_string())
                    return wrongType(
                        error, pointer,
                        t.kind == FieldKind::Picture ? "a picture name" : "a sound name", v);
                name = v.get<std::string>();
            }
            if (!assetFound(t, name, pointer, refs, error)) return false;
            if (t.kind == FieldKind::Picture)
                static_cast<PictureRef*>(slot)->name = std::move(name);
            else
                static_cast<SoundRef*>(slot)->name = std::move(name);
            return true;
        }
        case FieldKind::Object: {
            Object* o = nullptr;
            if (!readObjectRef(v, pointer, refs, o, error)) return false;
            *static_cast<Ref<Object>*>(slot) = Ref<Object>(o);
            return true;
        }
        case FieldKind::Component: {
            Object* o = nullptr;
            if (!readObjectRef(v, pointer, refs, o, error)) return false;
            // The JSON names only an object; which component is meant follows from the field's
            // type. A null reference clears the field, but an object without an acceptable
            // component is an error.
            Component* c = o ? firstComponent(*o, t.accepts) : nullptr;
            if (o && !c)
                return fail(error, pointer,
                            inQuotes(o->path()) + " has no " +
                                (t.componentType ? registry().nameOf(*t.componentType)
                                                 : std::string("matching")) +
                                " component");
            t.setComponent(slot, c);
            return true;
        }
        case FieldKind::Template: {
            auto& ref = *static_cast<TemplateRef*>(slot);
            if (v.is_null()) {
                ref = TemplateRef{};
                return true;
            }
            // Unlike a picture or sound name, an empty string is refused here: only null means no
            // template.
            if (!v.is_string() || v.get_ref<const std::string&>().empty())
                return wrongType(error, pointer, "a template file (\"templates/….json\") or null",
                                 v);
            const std::string& file = v.get_ref<const std::string&>();
            std::string problem;
            Object* root = refs.templateFile ? refs.templateFile(file, problem) : nullptr;
            if (!root)
                return fail(
                    error, pointer,
                    problem.empty() ? "template " + inQuotes(file) + " not found" : problem);
            // The root is what the callback returned for the file; the path is kept beside it
            // because writeField writes the path.
            ref.root = Ref<Object>(root);
            ref.path = file;
            return true;
        }
        case FieldKind::Binding:
            return readBinding(v, pointer, refs, *static_cast<HandlerBinding*>(slot), error);
        case FieldKind::Array: {
            if (!v.is_array()) return wrongType(error, pointer, "an array", v);
            // The elements must exist before at can hand out their addresses. Their pointers grow
            // with the depth, such as "/rows/2/0" for the first item of the third row.
            t.resize(slot, v.size());
            for (size_t i = 0; i < v.size(); ++i)
                if (!readField(*t.element, t.at(slot, i), v[i], pointerJoin(pointer, i), refs,
                               error))
                    return false;
            return true;
        }
    }
    // Reached only when the kind matches no case. As the switch has no default, a compiler can
    // warn about a kind that is not handled.
    return fail(error, pointer, "field of an unknown kind");
}

// Gives the JSON form of a field, in shapes that mirror those of readField. It reads the slot
// only, and empty references become null.
json writeField(const FieldType& t, const void* slot) {
    switch (t.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(slot);
        case FieldKind::Int:
            return *static_cast<const int32_t*>(slot);
        case FieldKind::Float:
            return cleanFloat(*static_cast<const float*>(slot));
        case FieldKind::String:
            return *static_cast<const std::string*>(slot);
        case FieldKind::Vec2: {
            const vec2 v = *static_cast<const vec2*>(slot);
            return json::array({cleanFloat(v.x), cleanFloat(v.y)});
        }
        case FieldKind::Vec3: {
            const vec3 v = *static_cast<const vec3*>(slot);
            return json::array({cleanFloat(v.x), cleanFloat(v.y), cleanFloat(v.z)});
        }
        case FieldKind::Rect: {
            const Rect r = *static_cast<const Rect*>(slot);
            return json::array(
                {cleanFloat(r.x), cleanFloat(r.y), cleanFloat(r.width), cleanFloat(r.height)});
        }
        case FieldKind::Color: {
            const Color c = *static_cast<const Color*>(slot);
            return json::array(
                {cleanFloat(c.r), cleanFloat(c.g), cleanFloat(c.b), cleanFloat(c.a)});
        }
        case FieldKind::LayerMask: {
            const uint32_t bits = static_cast<const LayerMask*>(slot)->bits;
            // By name while every bit has one, so dumps read like scenes; else the bits.
            json names = json::array();
            // Goes from bit 0 upwards, so names come out by layer number and not in the order a
            // file listed them. One unnamed bit turns the whole mask into a number: bits 0 and 2
            // give two names, or 5 if layer 2 has no name.
            for (int i = 0; i < Layers::kCount; ++i) {
                if (!((bits >> i) & 1u)) continue;
                if (layers().name(i).empty()) return bits;
                names.push_back(layers().name(i));
            }
            return names;
        }
        case FieldKind::Enum: {
            const int value = t.enumGet(slot);
            // A value with no name is written as its number, which avoids indexing past the end of
            // the list.
            if (value >= 0 && static_cast<size_t>(value) < t.enumNames.size())
                return t.enumNames[static_cast<size_t>(value)];
            return value;
        }
        case FieldKind::Picture:
            return static_cast<const PictureRef*>(slot)->name;
        case FieldKind::Sound:
            return static_cast<const SoundRef*>(slot)->name;
        case FieldKind::Object: {
            const Object* o = static_cast<const Ref<Object>*>(slot)->get();
            // Both arms are wrapped in json because a string and nullptr have no common type.
            return o ? json(o->path()) : json(nullptr);
        }
        case FieldKind::Component: {
            const Component* c = t.getComponent(slot);
            return c ? json(c->object().path()) : json(nullptr);
        }
        case FieldKind::Template: {
            const auto& ref = *static_cast<const TemplateRef*>(slot);
            return ref.path.empty() ? json(nullptr) : json(ref.path);
        }
        case FieldKind::Binding: {
            const auto& b = *static_cast<const HandlerBinding*>(slot);
            // An empty binding becomes null, which readBinding turns back into an empty one.
            if (b.empty()) return nullptr;
            json out;
            const Component* target = b.target.get();
            out["target"] = target ? json(target->object().path()) : json(nullptr);
            // The type's name is taken from the live target, so it is null together with "target"
            // when that is gone.
            out["component"] = target ? json(target->typeName()) : json(nullptr);
            out["handler"] = b.handler;
            // With no argument the key is left out altogether, since the reader tells the kind
            // from the form of the value.
            if (b.arg == HandlerBinding::Arg::Int) out["arg"] = b.intArg;
            if (b.arg == HandlerBinding::Arg::Object) {
                const Object* o = b.objectArg.get();
                out["arg"] = o ? json(o->path()) : json(nullptr);
            }
            return out;
        }
        case FieldKind::Array: {
            json out = json::array();
            // size and at take a pointer to non-const, so the const is cast away; the array is
            // only read.
            void* p = const_cast<void*>(slot);
            const size_t n = t.size(p);
            for (size_t i = 0; i < n; ++i) out.push_back(writeField(*t.element, t.at(p, i)));
            return out;
        }
    }
    return nullptr;
}

}  // namespace tf
