// Finding interface elements by name for scripted taps and tests.
#pragma once

#include <optional>
#include <string>

#include "platform/math/math.h"

namespace tf {

class World;
class Object;

// The one active interface element (an object under a canvas) whose name is `nameOrPath`, or
// whose path ends with it ("Panel/OkButton" matches "Canvas/Panel/OkButton"). None, or more
// than one, gives none and says why.
Object* findUiElement(World& world, const std::string& nameOrPath, std::string& why);
// Its rectangle in screen pixels.
std::optional<Rect> uiScreenRect(World& world, const std::string& nameOrPath, std::string& why);

}  // namespace tf
