// The steps every menu panel is moved with, and the lookups the panels share.
//
// A panel is a CanvasGroup on an object with the clips "show_panel" and "hide_panel". Opening
// one plays its show clip and lets it take input; closing one plays its hide clip and lets
// input through at once, so a second press during the clip reaches nothing on it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/data/fields.h"

namespace tf {

class Button;
class CanvasGroup;
class Object;
class Text;

void openPanel(CanvasGroup* panel);
void closePanel(CanvasGroup* panel);

// True while the object is active and being moved: a tween started on it, or its clip playing.
// Clicks that would switch panels are dropped meanwhile, so a quick second press cannot start
// a second switch halfway through the first.
bool isAnimating(const Object& object);

// The panel (CanvasGroup) on an object; none when the object or its group is missing.
CanvasGroup* panelOf(const Object* object);

// The first text on a button's object or below it.
Text* buttonText(const Button* button);

// The picture a button shows when no finger is on it (its image's own).
PictureRef shownPicture(const Button* button);
void showPicture(Button* button, const PictureRef& picture);

// Element `i` of a picture list set in the scene; none past its end, so a scene with a short
// list leaves the picture as it is instead of reading past the list.
inline const PictureRef* pictureAt(const std::vector<PictureRef>& pictures, int i) {
    if (i < 0 || static_cast<size_t>(i) >= pictures.size()) return nullptr;
    return &pictures[static_cast<size_t>(i)];
}

}  // namespace tf
