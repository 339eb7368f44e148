// A picture in an element's rectangle, tinted by the graphic's colour. Switching the
// component off hides it (and stops it from taking touches).
#pragma once

#include "platform/data/fields.h"
#include "platform/ui/graphic.h"

namespace tf {

class Image : public Graphic {
  public:
    PictureRef picture;

    void describe(Fields& f) override;
};

}  // namespace tf
