/*
 * Describes a graphic's fields and computes its drawn alpha, climbing the parents afresh at every
 * call.
 */
#include "platform/ui/graphic.h"

#include "platform/data/fields.h"
#include "platform/ui/canvas_group.h"

namespace tf {

void Graphic::describe(Fields& f) {
    f.pub("color", color);
    f.pub("raycastTarget", raycastTarget);
}

float Graphic::effectiveAlpha() const {
    return color.a * groupStateOf(object()).alpha;
}

}  // namespace tf
