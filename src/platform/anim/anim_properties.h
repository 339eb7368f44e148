// The properties clips and tweens drive, read and written the same way by both.
#pragma once

#include "platform/math/math.h"

namespace tf {

class Object;

// A panel's alpha is its group's; an element without a group fades its graphics.
float readAlpha(const Object& o);
void writeAlpha(Object& o, float alpha);
// A widget's layout position; the local x and y of any other object.
vec2 readAnchored(const Object& o);
void writeAnchored(Object& o, vec2 p);

}  // namespace tf
