/*
 * Shows the saved settings as highlighted buttons and writes a change back as soon as its button
 * is pressed. onStart looks up the levels panel and the main menu, which the press handlers rely
 * on later, and paints the three rows from the store. Each setter then takes the same path: ignore
 * the value already stored, write, repaint its row, and ask for the confirmation sound. The web
 * page and back buttons write nothing to the store.
 */
#include "menus/settings_menu.h"

#include "menus/levels_menu.h"
#include "menus/main_menu.h"
#include "menus/menu_steps.h"
#include "platform/audio/sound_source.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "progress/saved_keys.h"

namespace tf {

namespace {

// Addresses are short; anything longer is not the game's page.
constexpr size_t kLongestAddress = 512;

}  // namespace

void SettingsMenu::describe(Fields& f) {
    f.pub("normalButtonSprite", normalButtonSprite);
    f.pub("selectedButtonSprite", selectedButtonSprite);
    f.pub("qualityButtons", qualityButtons);
    f.pub("soundButtons", soundButtons);
    f.pub("musicButtons", musicButtons);
    f.pub("normalTextColor", normalTextColor);
    f.pub("highlightTextColor", highlightTextColor);
    f.pub("website", website);
    f.priv("levelsPanel", levelsPanel);
    f.priv("mainMenu", mainMenu);
    f.handler("SetQualityButtonEvent", [this](int quality) { SetQualityButtonEvent(quality); });
    f.handler("SetSoundButtonEvent", [this](int enabled) { SetSoundButtonEvent(enabled); });
    f.handler("SetMusicButtonEvent", [this](int enabled) { SetMusicButtonEvent(enabled); });
    f.handler("WebsiteButtonEvent", [this] { WebsiteButtonEvent(); });
    f.handler("BackButtonClickEvent", [this] { BackButtonClickEvent(); });
}

void SettingsMenu::onStart() {
    World& w = world();
    if (const LevelsMenu* levels = w.findComponent<LevelsMenu>())
        levelsPanel = Ref<CanvasGroup>(panelOf(&levels->object()));
    const Store& store = w.store();
    SetSelectedButton(qualityButtons, store.get(kQuality, kQualityDefault));
    SetSelectedButton(soundButtons, store.get(kSound, kSoundDefault));
    SetSelectedButton(musicButtons, store.get(kMusic, kMusicDefault));
    mainMenu = Ref<MainMenu>(w.findComponent<MainMenu>());
    // The one place the menu music starts when the menu scene starts.
    if (musicOn(store))
        if (SoundSource* music = mainMenu ? mainMenu->music() : nullptr) music->play();
}

// Repaints the whole row, so the earlier choice loses its highlight without having to be
// remembered. With three buttons and selected = 2, indexes 0 and 1 get the normal look and index 2
// the chosen one.
void SettingsMenu::SetSelectedButton(const std::vector<Ref<Button>>& buttons, int selected) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        Button* button = buttons[i].get();
        // An unset element is skipped but keeps its index, so the buttons after it still stand for
        // their own values.
        if (!button) continue;
        const bool chosen = static_cast<int>(i) == selected;
        if (Text* label = buttonText(button))
            label->color = chosen ? highlightTextColor : normalTextColor;
        showPicture(button, chosen ? selectedButtonSprite : normalButtonSprite);
    }
}

void SettingsMenu::SetQualityButtonEvent(int quality) {
    Store& store = world().store();
    // The default counts as a stored choice: with no quality saved yet, pressing step 2 changes
    // nothing and makes no sound.
    if (quality == store.get(kQuality, kQualityDefault)) return;
    store.set(kQuality, quality);
    SetSelectedButton(qualityButtons, quality);
    playMenuSound(mainMenu.get(), MenuSound::Activation);
}

void SettingsMenu::SetSoundButtonEvent(int enabled) {
    Store& store = world().store();
    if (enabled == store.get(kSound, kSoundDefault)) return;
    store.set(kSound, enabled);
    SetSelectedButton(soundButtons, enabled);
    // Read after the write: switching sound on confirms with the sound, switching it off is
    // silent.
    playMenuSound(mainMenu.get(), MenuSound::Activation);
}

void SettingsMenu::SetMusicButtonEvent(int enabled) {
    Store& store = world().store();
    if (enabled == store.get(kMusic, kMusicDefault)) return;
    store.set(kMusic, enabled);
    SetSelectedButton(musicButtons, enabled);
    // The music is switched here because onStart reads the setting only once. Only 1 plays, the
    // same test as musicOn.
    if (SoundSource* music = mainMenu ? mainMenu->music() : nullptr) {
        if (enabled == 1)
            music->play();
        else
            music->pause();
    }
    // This depends on the sound setting, not on music: switching music off is still confirmed
    // while sound effects are on.
    playMenuSound(mainMenu.get(), MenuSound::Activation);
}

bool SettingsMenu::isWebAddress(const std::string& url) {
    const bool http = url.starts_with("http://") || url.starts_with("https://");
    if (!http || url.size() > kLongestAddress) return false;
    // No spaces, quotes or control characters: nothing the host's opener could read as more
    // than one address or as an option.
    for (const char c : url) {
        // As an unsigned value, a byte of 0x80 or more falls under the upper test whether or not
        // plain char is signed, so non-ASCII text is refused.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    const size_t host = url.find("//") + 2;
    return host < url.size() && url[host] != '/';
}

void SettingsMenu::WebsiteButtonEvent() {
    // Checked at every press, just before the address is handed over; a refused or empty one is
    // logged and nothing opens.
    if (!isWebAddress(website)) {
        world().log().warn("settings: the web page \"" + website + "\" is not a web address");
        return;
    }
    world().openUrl(website);
}

void SettingsMenu::BackButtonClickEvent() {
    playMenuSound(mainMenu.get(), MenuSound::Click);
    // Both input flags change within this one call, so the next tap already goes to the levels
    // panel.
    closePanel(object().getComponent<CanvasGroup>());
    openPanel(levelsPanel.get());
}

}  // namespace tf
