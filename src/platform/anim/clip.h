// An animation clip: curves of keyframes over time, each driving one property of the animated
// object or of a child named by its path. A clip file (assets/clips/NAME.json, see
// docs/anim.md) is named by its file name:
//
//     {"length": 0.3,
//      "curves": [{"property": "alpha", "keys": [[0, 0], [0.3, 1]], "interpolation": "smooth"},
//                 {"path": "Title", "property": "scale", "keys": [[0, [0.8, 0.8, 1]], [0.3, [1, 1,
//                 1]]]}]}
//
// Properties: "alpha" (one number: the object's group alpha, else its graphics' alpha),
// "scale" (three numbers: local scale), "anchoredPosition" (two numbers: the layout position
// of a widget, the local x and y of any other object), "rotation" (three numbers: local Euler
// degrees, interpolated as numbers so that a key at 360 spins a full turn). Between keys a
// curve is "linear" or "smooth" (eases in and out of every key); before the first key and
// after the last it holds their values.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace tf {

enum class ClipProperty { Alpha, Scale, AnchoredPosition, Rotation };
const char* clipPropertyName(ClipProperty p);
// The number of values a key of the property holds.
int clipPropertyArity(ClipProperty p);

struct ClipKey {
    float time = 0;
    vec3 value{0};
};

struct ClipCurve {
    std::string path;  // "" for the animated object itself
    ClipProperty property = ClipProperty::Alpha;
    bool smooth = false;
    std::vector<ClipKey> keys;  // at least one, times increasing

    vec3 evaluate(float time) const;
};

struct Clip {
    std::string name;
    float length = 0;  // seconds; the last key's time unless the file says more
    std::vector<ClipCurve> curves;
};

// Reads a clip from its JSON; on failure "FILE: /json/pointer: problem".
bool parseClip(const nlohmann::json& j, const std::string& name, const std::string& file, Clip& out,
               std::string& error);

}  // namespace tf
