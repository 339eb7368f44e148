// The text restyler: one instance for the whole run, kept across scene loads.
//
// At its first start it gives every loaded text (active or not) size 40 and `color`; at every
// level start (the level camera raises onSceneChange) it clears the captions of the four
// results buttons and gives every text `color` again. Copies that later scenes bring along
// remove themselves, so every scene can carry one and a level started on its own behaves as
// one reached from the menus.
//
// The notification is class-wide, but each handler belongs to a component: a handler whose
// owner has gone (removed, or its whole world torn down without destruction hooks) is skipped
// and dropped, so a stale handler can never run into freed memory.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace tf {

class Object;
class Text;

// A list of parameterless handlers run in the order they were added.
class SceneChangeAction {
  public:
    using Handler = std::function<void()>;

    void add(const Component& owner, Handler handler);
    // Withdraws every handler of `owner`.
    void remove(const Component& owner);
    // Runs every live handler once; handlers added or withdrawn meanwhile take effect at the
    // next call.
    void invoke();
    // Handlers whose owner is still there.
    int count() const;

  private:
    struct Entry {
        const Component* owner;
        std::shared_ptr<Anchor> anchor;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

class fontsSizeManagement : public Component {
  public:
    // The kept instance; none until the first one is created (and again once it is gone).
    static inline Ref<fontsSizeManagement> instance;
    // Raised by the level camera at the start of every level.
    static inline SceneChangeAction onSceneChange;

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
