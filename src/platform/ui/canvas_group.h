// Settings that a panel passes to everything on it: alpha, whether its elements are
// interactable, and whether they block input (take touches at all).
//
// Nested groups multiply their alphas and AND their flags, up to a group that ignores its
// parents: a notification panel inside the panel it dims stays opaque and usable while the
// panel under it is at alpha 0.3 and blocks nothing. A disabled group component counts as
// absent.
#pragma once

#include "platform/core/component.h"

namespace tf {

class Object;

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
    bool ignoreParentGroups = false;

    void describe(Fields& f) override;
};

// What the groups above an element (its own object included) add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
};

// One step down, for walks from the canvas.
GroupState childGroupState(const GroupState& parent, const Object& child);
// For a single element: walks up its parents.
GroupState groupStateOf(const Object& object);

}  // namespace tf
