/*
 * Exposes the menu's shared colours and sound sources as named scene fields, finds the music
 * source on the component's own object, and turns a MenuSound value into a play call on the
 * matching source.
 */
#include "menus/main_menu.h"

#include "platform/audio/sound_source.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"

namespace tf {

void MainMenu::describe(Fields& f) {
    f.pub("normalTextColor", normalTextColor);
    f.pub("highlightTextColor", highlightTextColor);
    f.pub("clickSound", clickSound);
    f.pub("lockedSound", lockedSound);
    f.pub("activationSound", activationSound);
    f.pub("unlockSound", unlockSound);
}

SoundSource* MainMenu::music() const {
    return object().getComponent<SoundSource>();
}

// The menu is tested first because the saved sound setting is reached through its world.
void playMenuSound(const MainMenu* menu, MenuSound sound) {
    if (!menu || !soundOn(menu->world().store())) return;
    // Stays null for a value outside the four cases, and the last line then plays nothing.
    const Ref<SoundSource>* source = nullptr;
    switch (sound) {
        case MenuSound::Click:
            source = &menu->clickSound;
            break;
        case MenuSound::Locked:
            source = &menu->lockedSound;
            break;
        case MenuSound::Activation:
            source = &menu->activationSound;
            break;
        case MenuSound::Unlock:
            source = &menu->unlockSound;
            break;
    }
    if (SoundSource* s = source ? source->get() : nullptr) s->play();
}

}  // namespace tf
