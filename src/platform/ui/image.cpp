/*
 * Adds the picture to the fields described by its base class.
 */
#include "platform/ui/image.h"

namespace tf {

void Image::describe(Fields& f) {
    Graphic::describe(f);
    f.pub("picture", picture);
}

}  // namespace tf
