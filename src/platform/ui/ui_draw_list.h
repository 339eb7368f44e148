// What a host draws of the interface, in draw order: canvases by sort order, then the
// objects under each canvas in hierarchy order (a parent before its children, children in
// order), one entry per enabled image or text on an active object.
#pragma once

#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace tf {

class World;
class Object;
class Canvas;

struct UiDrawable {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Object* object = nullptr;
    const Canvas* canvas = nullptr;
    Rect screenRect;      // pixels, origin at the lower left, scales applied
    vec2 screenPivot{0};  // pixels: rotation turns about it
    float rotation = 0;   // degrees, counter-clockwise on screen
    Color color;          // the graphic's colour, alpha already multiplied by its groups
    float alpha = 1;      // that effective alpha
    // Images: the picture to draw (a button's press look already applied).
    std::string picture;
    PressLook pressLook = PressLook::Normal;  // on a button's image
    // The press look has a picture of its own: the host draws it as it is, and darkens or greys
    // only a look that has none.
    bool lookPictured = false;
    // Texts: the best-fit layout, with the size in screen pixels.
    std::string text;
    TextAlign alignment = TextAlign::UpperLeft;
    float fontSize = 0;    // pixels
    float lineHeight = 0;  // pixels
    std::vector<std::string> lines;
};

std::vector<UiDrawable> uiDrawables(World& world);

// The canvases of a world in draw order.
std::vector<Canvas*> canvasesInDrawOrder(World& world);

}  // namespace tf
