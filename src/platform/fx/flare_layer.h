// Marks a camera that draws glows although it renders into a texture. Cameras that draw to the
// screen always show glows; a render-to-texture camera shows them only with this beside it, so
// a picture made for a material (the water's mirror) chooses whether pickups shine in it.
#pragma once

#include "platform/core/component.h"

namespace tf {

class FlareLayer : public Component {};

}  // namespace tf
