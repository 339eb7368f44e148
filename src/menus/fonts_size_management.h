// The text restyler: one instance for the whole run, kept across scene loads.
//
// At its first start it gives every loaded text (active or not) size 40 and `color`; at every
// level start (the level camera raises onSceneChange) it clears the captions of the four
// results buttons and gives every text `color` again. Copies that later scenes bring along
// remove themselves, so every scene can carry one and a level started on its own behaves as
// one reached from the menus.
//
// The notification is the level camera's (class-wide, with handlers owned by components: a
// handler whose owner has gone is skipped and dropped).
#pragma once

#include <string_view>
#include <vector>

#include "level/game_camera.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace tf {

class Object;
class Text;

class fontsSizeManagement : public Component {
  public:
    // The kept instance; none until the first one is created (and again once it is gone).
    static inline Ref<fontsSizeManagement> instance;
    // Raised by the level camera at the start of every level.
    static inline SceneChangeAction& onSceneChange = GameCamera::onSceneChange;

    static constexpr int kFontSize = 40;

    Color color{1, 1, 1, 1};

    void describe(Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void GetFonts();
    void findAllText();

  private:
    Object* FindInActiveObjectByName(std::string_view name) const;
    std::vector<Ref<Text>> collectTexts() const;

    std::vector<Ref<Text>> texts;
    std::vector<Ref<Text>> allObj;
};

}  // namespace tf
