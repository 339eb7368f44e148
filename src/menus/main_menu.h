// The menu scene's holder of what every panel shares: the level buttons' two text colours, the
// four menu sounds and, on its own object, the menu music.
//
// The sounds play only while the saved "sound" is 1, read at the moment of playing, so a change
// in the settings panel is heard (or not) at the very next click.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace tf {

class SoundSource;

class MainMenu : public Component {
  public:
    Color normalTextColor{1, 1, 1, 1};
    Color highlightTextColor{1, 1, 1, 1};
    // Ordinary clicks: panel changes, back buttons, help paging, choosing a vehicle, opening
    // the upgrades.
    Ref<SoundSource> clickSound;
    // Refusals: a locked level, too few stars, a missing previous upgrade.
    Ref<SoundSource> lockedSound;
    // A settings change confirmed, a second vehicle bought.
    Ref<SoundSource> activationSound;
    // An upgrade bought.
    Ref<SoundSource> unlockSound;

    void describe(Fields& f) override;

    // The menu music: the sound source on this object.
    SoundSource* music() const;
};

enum class MenuSound { Click, Locked, Activation, Unlock };

// Plays one of the menu sounds while sound effects are on; a missing menu or source is skipped.
void playMenuSound(const MainMenu* menu, MenuSound sound);

}  // namespace tf
