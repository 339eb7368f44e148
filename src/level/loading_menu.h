// The loading panel's logo: one picture per range of five levels, each at its own height on
// the panel. Shown while a level is left (with the level being left) and while the menus start
// a level (with the level chosen).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"

namespace tf {

class Image;

class LoadingMenu : public Component {
  public:
    Ref<Image> logoImage;
    // The logos of levels 1 to 5, 6 to 10 and 11 to 15, in this order.
    std::vector<PictureRef> logoSprites;

    void describe(Fields& f) override;

    // Any level outside 1 to 10 (the menus' 0 included) shows the third range's logo.
    void InitLogo(int level);
};

}  // namespace tf
