/*
 * Combines the group settings that apply to an object, either one step down from a parent's known
 * state or by climbing from a single object. Both routes use the same product and AND rules, so a
 * change to one belongs in the other.
 */
#include "platform/ui/canvas_group.h"

#include <vector>

#include "platform/core/object.h"
#include "platform/data/fields.h"

namespace tf {

void CanvasGroup::describe(Fields& f) {
    f.pub("alpha", alpha);
    f.pub("interactable", interactable);
    f.pub("blocksInput", blocksInput);
    f.pub("ignoreParentGroups", ignoreParentGroups);
}

namespace {

const CanvasGroup* ownGroup(const Object& o) {
    const CanvasGroup* g = o.getComponent<CanvasGroup>();
    return g && g->enabled() ? g : nullptr;
}

}  // namespace

// A parent at alpha 0.5 and a child group at 0.5 give 0.25; if the child ignores its parents, the
// result is 0.5.
GroupState childGroupState(const GroupState& parent, const Object& child) {
    const CanvasGroup* g = ownGroup(child);
    if (!g) return parent;
    if (g->ignoreParentGroups) return {g->alpha, g->interactable, g->blocksInput};
    return {parent.alpha * g->alpha, parent.interactable && g->interactable,
            parent.blocksInput && g->blocksInput};
}

GroupState groupStateOf(const Object& object) {
    std::vector<const CanvasGroup*> groups;
    for (const Object* o = &object; o; o = o->parent()) {
        if (const CanvasGroup* g = ownGroup(*o)) {
            groups.push_back(g);
            if (g->ignoreParentGroups) break;
        }
    }
    // Starts from the neutral values, so an object with no enabled group gets alpha 1 and both
    // flags true.
    GroupState s;
    for (const CanvasGroup* g : groups) {
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksInput = s.blocksInput && g->blocksInput;
    }
    return s;
}

}  // namespace tf
