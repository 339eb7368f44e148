/*
 * Holds the layer names and a collision matrix with one 32-bit row per layer, where bit b of row a
 * says that a and b touch. A load reads the file into a string, parses it into a fresh table and
 * replaces the current one only after the last check, so a failure leaves the old table whole. The
 * process-wide table fills itself on first use.
 */
#include "platform/data/layers.h"

#include "platform/data/assets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tf {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    matrix_.fill(0xffffffffu);
}

bool Layers::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path, error);
}

bool Layers::parse(const std::string& text, const std::string& file, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file + ": not a valid JSON object";
        return false;
    }
    // Starts from the built-ins and not from the current table, so nothing of an earlier load
    // lingers.
    Layers next;
    if (auto it = j.find("layers"); it != j.end()) {
        if (!it->is_object()) {
            error = file + ": /layers must be an object of index: name";
            return false;
        }
        for (auto& [k, v] : it->items()) {
            int index = -1;
            try {
                size_t used = 0;
                index = std::stoi(k, &used);
                // stoi stops at the first non-digit and would read "8x" as 8; comparing the length
                // used refuses it. Text without a number, or one too large for int, throws and
                // ends as -1 too.
                if (used != k.size()) index = -1;
            } catch (...) {
                index = -1;
            }
            if (index < 0 || index >= kCount || !v.is_string() || v.get<std::string>().empty()) {
                error = file + ": /layers/" + k + ": needs an index 0..31 and a name";
                return false;
            }
            next.names_[index] = v.get<std::string>();
        }
    }
    if (auto it = j.find("ignoreCollisions"); it != j.end()) {
        if (!it->is_array()) {
            error = file + ": /ignoreCollisions must be an array of name pairs";
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& pair = (*it)[i];
            const std::string where = file + ": /ignoreCollisions/" + std::to_string(i);
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
                !pair[1].is_string()) {
                error = where + ": must be a pair of layer names";
                return false;
            }
            // Looked up in next, so a pair can use names that this same file has just defined.
            const int a = next.byName(pair[0].get<std::string>());
            const int b = next.byName(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                error = where + ": unknown layer \"" +
                        (a < 0 ? pair[0] : pair[1]).get<std::string>() + "\"";
                return false;
            }
            next.setCollides(a, b, false);
        }
    }
    *this = next;
    return true;
}

int Layers::byName(std::string_view name) const {
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < kCount; ++i)
        if (!names_[i].empty() && names_[i] == name) return i;
    return -1;
}

const std::string& Layers::name(int layer) const {
    // A static empty string, so that the returned reference stays valid for a layer out of range.
    static const std::string none;
    return layer >= 0 && layer < kCount ? names_[layer] : none;
}

// Unknown names are skipped without notice: "UI" together with a name no layer has gives just bit
// 5, which is 32.
LayerMask Layers::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m;
    for (auto n : names)
        if (int l = byName(n); l >= 0) m.bits |= 1u << l;
    return m;
}

bool Layers::collides(int a, int b) const {
    // The range check also guards the shift, which is undefined for 32 or more.
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
    return (matrix_[a] >> b) & 1u;
}

// Writes both rows so that collides(a, b) equals collides(b, a): switching off 8 and 5 clears bit
// 5 of row 8 and bit 8 of row 5.
void Layers::setCollides(int a, int b, bool on) {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
    if (on) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

Layers& layers() {
    // Read from the game's assets on first use, so every program and test that names a layer
    // sees the game's table; the app loads it again at start-up to report a broken file.
    static Layers l = [] {
        Layers fresh;
        std::string error;
        // The result is ignored because a failed load leaves fresh with its built-ins, which still
        // serve as a table.
        fresh.load((assetsRoot() / "layers.json").string(), error);
        return fresh;
    }();
    return l;
}

}  // namespace tf
