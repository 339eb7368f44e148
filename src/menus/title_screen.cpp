#include "menus/title_screen.h"

#include <cmath>

#include "menus/levels_menu.h"
#include "menus/main_menu.h"
#include "menus/menu_steps.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace tf {

namespace {

// The prompt breathes between these alphas once every kPulsePeriod seconds.
constexpr float kPromptLow = 0.35f;
constexpr float kPulsePeriod = 1.6f;
// The aircraft drifts a little sideways and up and down, banking into the drift.
constexpr float kSwayPeriod = 5.0f;
constexpr float kSwayWidth = 0.6f;
constexpr float kBobHeight = 0.25f;
constexpr float kBankDegrees = 9.0f;
constexpr float kTwoPi = 6.2831853f;

void setShown(CanvasGroup* panel, bool shown) {
    if (!panel) return;
    panel->alpha = shown ? 1.0f : 0.0f;
    panel->blocksInput = shown;
}

}  // namespace

void TitleScreen::describe(Fields& f) {
    f.pub("scene", scene);
    f.pub("card", card);
    f.pub("prompt", prompt);
    f.pub("hero", hero);
    f.priv("heroPosition", heroPosition);
    f.priv("heroAngles", heroAngles);
    f.priv("promptAlpha", promptAlpha);
    f.priv("loading", loading);
    f.handler("PlayButtonEvent", [this] { PlayButtonEvent(); });
}

CanvasGroup* TitleScreen::levelsPanel() const {
    const LevelsMenu* levels = world().findComponent<LevelsMenu>();
    return levels ? panelOf(&levels->object()) : nullptr;
}

void TitleScreen::onCreate() {
    CanvasGroup* c = card.get();
    if (!c) return;
    // The card greets the run once: a menu reached from a level opens on the levels menu.
    const bool firstScene = world().scenesLoaded() <= 1;
    if (!firstScene) {
        setShown(c, false);
        c->object().setActive(false);
        return;
    }
    setShown(c, true);
    setShown(levelsPanel(), false);
}

void TitleScreen::onStart() {
    if (Object* h = hero.get()) {
        heroPosition = h->transform().localPosition();
        heroAngles = h->transform().localEulerAngles();
    }
    if (Text* p = prompt.get()) promptAlpha = p->alpha();
}

void TitleScreen::onFrame() {
    // Real time: the title moves even if a level left the game frozen.
    const float t = static_cast<float>(world().clock().unscaledTime());
    if (Text* p = prompt.get()) {
        const float wave = 0.5f + 0.5f * std::cos(kTwoPi * t / kPulsePeriod);
        p->setAlpha(promptAlpha * (kPromptLow + (1 - kPromptLow) * wave));
    }
    if (Object* h = hero.get()) {
        const float phase = kTwoPi * t / kSwayPeriod;
        h->transform().setLocalPosition(
            heroPosition + vec3{kSwayWidth * std::sin(phase), kBobHeight * std::sin(2 * phase), 0});
        // Banks towards where the sway is heading.
        h->transform().setLocalEulerAngles(heroAngles +
                                           vec3{0, 0, -kBankDegrees * std::cos(phase)});
    }
}

bool TitleScreen::cardShown() const {
    const CanvasGroup* c = card.get();
    return c && c->isActiveAndEnabled() && c->blocksInput;
}

void TitleScreen::PlayButtonEvent() {
    if (scene >= 0) {
        // A second tap before the load takes effect must not queue another.
        if (loading || world().sceneLoadPending()) return;
        loading = true;
        world().loadScene(scene);
        return;
    }
    if (!cardShown()) return;
    playMenuSound(world().findComponent<MainMenu>(), MenuSound::Click);
    closePanel(card.get());
    openPanel(levelsPanel());
}

void TitleScreen::ShowCard() {
    CanvasGroup* c = card.get();
    if (!c) return;
    closePanel(levelsPanel());
    c->object().setActive(true);
    openPanel(c);
}

}  // namespace tf
