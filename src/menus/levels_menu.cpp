#include "menus/levels_menu.h"

#include <algorithm>
#include <cstdint>

#include "menus/click_effect.h"
#include "menus/main_menu.h"
#include "menus/menu_steps.h"
#include "menus/settings_menu.h"
#include "menus/title_screen.h"
#include "menus/vehicles_menu.h"
#include "platform/audio/sound_source.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/quality.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/progress_rules.h"

namespace tf {

namespace {

// The menu scene always runs at the preset of the highest quality step, whatever "quality"
// holds: the saved step applies from the next level's start.
constexpr int kHighestQualityStep = 2;

}  // namespace

void LevelsMenu::describe(Fields& f) {
    BaseMenu::describe(f);
    f.pub("unlockedImage", unlockedImage);
    f.pub("lockedImage", lockedImage);
    f.pub("lockedPressedImage", lockedPressedImage);
    f.pub("levelButtons", levelButtons);
    f.pub("normalTextColor", normalTextColor);
    f.pub("highlightTextColor", highlightTextColor);
    f.pub("effects", effects);
    f.pub("helpPanel", helpPanel);
    f.priv("settingsPanel", settingsPanel);
    f.priv("vehiclesPanel", vehiclesPanel);
    f.priv("levelLockedNotificationPanel", levelLockedNotificationPanel);
    f.priv("mainMenu", mainMenu);
    f.handler("LevelButtonClickEvent", [this](int level) { LevelButtonClickEvent(level); });
    f.handler("SettingsButtonClickEvent", [this] { SettingsButtonClickEvent(); });
    f.handler("NextButtonClickEvent", [this] { NextButtonClickEvent(); });
    f.handler("HelpButtonEvent", [this] { HelpButtonEvent(); });
    f.handler("ExitButtonEvent", [this] { ExitButtonEvent(); });
}

void LevelsMenu::onCreate() {
    World& w = world();
    if (Quality* quality = w.system<Quality>())
        if (const auto preset = qualityPresetOf(kHighestQualityStep)) quality->setLevel(*preset);
    mainMenu = Ref<MainMenu>(w.findComponent<MainMenu>());

    for (size_t i = 0; i < levelButtons.size(); ++i)
        if (Button* button = levelButtons[i].get();
            button && !isLevelUnlocked(static_cast<int>(i) + 1))
            lockButton(*button);

    if (const SettingsMenu* settings = w.findComponent<SettingsMenu>())
        settingsPanel = Ref<CanvasGroup>(panelOf(&settings->object()));
    if (const VehiclesMenu* vehicles = w.findComponent<VehiclesMenu>())
        vehiclesPanel = Ref<CanvasGroup>(panelOf(&vehicles->object()));
    levelLockedNotificationPanel =
        Ref<CanvasGroup>(panelOf(object().findChild("LevelLockedNotificationPanel")));

    SetButtonSelected(0, true, false);
    w.store().set(kSelectedLevel, 1);
}

void LevelsMenu::lockButton(Button& button) {
    // The number goes, the lock shows; the button stays clickable, to say why it is locked.
    if (Text* number = buttonText(&button)) number->setEnabled(false);
    showPicture(&button, lockedImage);
    button.setLooks(lockedPressedImage, {}, {});
}

bool LevelsMenu::isLevelUnlocked(int level) const {
    return tf::isLevelUnlocked(world().store(), level);
}

Button* LevelsMenu::buttonAt(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= levelButtons.size()) return nullptr;
    return levelButtons[static_cast<size_t>(id)].get();
}

void LevelsMenu::SetButtonSelected(int id, bool selected, bool hasEffect) {
    Button* button = buttonAt(id);
    if (!button) return;
    Text* number = buttonText(button);
    if (selected) {
        if (number) number->color = highlightTextColor;
        button->showPressedPicture();
        if (hasEffect) start(ShowClickEffect(id));
    } else {
        if (number) number->color = normalTextColor;
        showPicture(button, unlockedImage);
    }
}

void LevelsMenu::LevelButtonClickEvent(int level) {
    Store& store = world().store();
    const int previous = store.get(kSelectedLevel, kSelectedLevelDefault);
    if (level == previous) return;
    if (!isLevelUnlocked(level)) {
        ShowNotificationPanel(levelLockedNotificationPanel.get());
        playMenuSound(mainMenu.get(), MenuSound::Locked);
        return;
    }
    // Only an unlocked level can be the selected one, so the buttons up to the first locked
    // level are walked; and only buttons that exist: once level 15 is won, "completed" + 1 is
    // past the last one. In 64 bits, so that a huge saved value cannot wrap round.
    const int64_t lastOpen = int64_t{store.get(kCompleted, kCompletedDefault)} + 1;
    const int64_t last = std::min<int64_t>(lastOpen, int64_t(levelButtons.size()) - 1);
    for (int64_t i = 0; i <= last; ++i)
        if (i + 1 == previous) SetButtonSelected(static_cast<int>(i), false, false);
    store.set(kSelectedLevel, level);
    SetButtonSelected(level - 1, true, true);
    if (!soundOn(store)) return;
    if (Button* clicked = buttonAt(level - 1))
        if (auto* own = clicked->object().getComponent<SoundSource>()) own->play();
}

Sequence LevelsMenu::ShowClickEffect(int id) {
    const auto i = static_cast<size_t>(id);
    const Ref<Object> effect = id >= 0 && i < effects.size() ? effects[i] : Ref<Object>{};
    Button* button = buttonAt(id);
    return playClickEffect(
        effect, button ? button->object().getComponent<RectTransform>() : Ref<RectTransform>{});
}

void LevelsMenu::SettingsButtonClickEvent() {
    playMenuSound(mainMenu.get(), MenuSound::Click);
    closePanel(ownPanel());
    openPanel(settingsPanel.get());
}

void LevelsMenu::NextButtonClickEvent() {
    playMenuSound(mainMenu.get(), MenuSound::Click);
    if (CanvasGroup* panel = vehiclesPanel.get())
        if (auto* vehicles = panel->object().getComponent<VehiclesMenu>())
            vehicles->Init(world().store().get(kSelectedLevel, kSelectedLevelDefault));
    closePanel(ownPanel());
    openPanel(vehiclesPanel.get());
}

void LevelsMenu::HelpButtonEvent() {
    // The help page still on its way out would switch itself off at the end of its clip and
    // leave no panel taking input: it is reopened only once it has gone.
    if (const CanvasGroup* help = helpPanel.get(); help && isAnimating(help->object())) return;
    playMenuSound(mainMenu.get(), MenuSound::Click);
    closePanel(ownPanel());
    if (CanvasGroup* help = helpPanel.get()) help->object().setActive(true);
    openPanel(helpPanel.get());
}

void LevelsMenu::ExitButtonEvent() {
    World& w = world();
    // A host that cannot end the program (a web page) goes back to the title card instead.
    const HostServices* host = w.host();
    if (!host || host->canQuit()) {
        w.quit(0);
        return;
    }
    if (TitleScreen* title = w.findComponent<TitleScreen>()) title->ShowCard();
}

}  // namespace tf
