// Reading the value kinds of render data files (models, materials, quality presets) from JSON,
// with the same spellings as scene files: colours as [r, g, b(, a)] or "#rrggbb(aa)", vectors
// as arrays of numbers. Each reader returns false and says what was expected.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/math/math.h"

namespace tf::json_values {

using Json = nlohmann::json;

bool readFloat(const Json& v, float& out, std::string& expected);
bool readInt(const Json& v, int& out, std::string& expected);
bool readBool(const Json& v, bool& out, std::string& expected);
bool readString(const Json& v, std::string& out, std::string& expected);
bool readVec3(const Json& v, vec3& out, std::string& expected);
bool readVec4(const Json& v, vec4& out, std::string& expected);
bool readColor(const Json& v, Color& out, std::string& expected);

// "FILE: /a/b: problem".
std::string message(const std::string& file, const std::string& pointer,
                    const std::string& problem);

}  // namespace tf::json_values
