/*
 * Registers the sky's material string with Fields under the name "material".
 */
#include "platform/render/skybox.h"

#include "platform/data/fields.h"

namespace tf {

void Skybox::describe(Fields& f) {
    f.pub("material", material);
}

}  // namespace tf
