#include "level/loading_menu.h"

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tf {

namespace {

struct Logo {
    size_t sprite;
    float y;  // anchored height on the panel; the logos differ in shape
};

Logo logoOf(int level) {
    if (level >= 1 && level <= 5) return {0, -60};
    if (level >= 6 && level <= 10) return {1, -20};
    return {2, -45};
}

}  // namespace

void LoadingMenu::describe(Fields& f) {
    f.pub("logoImage", logoImage);
    f.pub("logoSprites", logoSprites);
    f.handler("InitLogo", [this](int level) { InitLogo(level); });
}

void LoadingMenu::InitLogo(int level) {
    Image* image = logoImage.get();
    if (!image) return;
    const Logo logo = logoOf(level);
    // A scene with fewer pictures keeps the one the image has rather than reading past the list.
    if (logo.sprite < logoSprites.size()) image->picture = logoSprites[logo.sprite];
    if (auto* rect = image->object().getComponent<RectTransform>())
        rect->anchoredPosition = vec2(rect->anchoredPosition.x, logo.y);
}

}  // namespace tf
