// The title screen until the menus exist: the game's name over a slowly drifting aircraft, a
// pulsing prompt, and a tap anywhere (a full-screen button bound to PlayButtonEvent) that
// starts the level saved as "selected_level".
//
// A placeholder scene uses the same component with `scene` set, to go to that scene instead
// (a level not built yet sends the player back to the title).
//
// The saved level is read at the tap, never trusted: a value outside 1 to 15 is brought into
// that range, and a level that is still locked or whose scene is not there falls back to the
// nearest one below it that is open and there, so a hand-edited or stale file can neither
// crash the game, nor leave it on an empty world, nor open a level not yet reached.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace tf {

class Object;
class Text;

class TitleScreen : public Component {
  public:
    // The scene a tap loads; -1: the saved "selected_level".
    int scene = -1;
    // Pulses while the screen waits for a tap.
    Ref<Text> prompt;
    // Sways and bobs gently: the aircraft of the backdrop.
    Ref<Object> hero;

    void describe(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    void PlayButtonEvent();

    // The level a tap starts for a saved value, given which levels can be played (open, with a
    // scene); -1 when none can.
    static int levelToStart(int saved, const std::function<bool(int)>& playable);
    // The scene a tap would load now.
    int target() const;

  private:
    vec3 heroPosition{0, 0, 0};
    vec3 heroAngles{0, 0, 0};
    float promptAlpha = 1;
    bool loading = false;
};

}  // namespace tf
