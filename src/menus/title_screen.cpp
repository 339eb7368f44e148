#include "menus/title_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/fields.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "progress/progress_rules.h"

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

}  // namespace

void TitleScreen::describe(Fields& f) {
    f.pub("scene", scene);
    f.pub("prompt", prompt);
    f.pub("hero", hero);
    f.priv("heroPosition", heroPosition);
    f.priv("heroAngles", heroAngles);
    f.priv("promptAlpha", promptAlpha);
    f.priv("loading", loading);
    f.handler("PlayButtonEvent", [this] { PlayButtonEvent(); });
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

int TitleScreen::levelToStart(int saved, const std::function<bool(int)>& playable) {
    for (int level = std::clamp(saved, 1, kLevelCount); level >= 1; --level)
        if (playable(level)) return level;
    return -1;
}

int TitleScreen::target() const {
    if (scene >= 0) return scene;
    const Store& store = world().store();
    const int saved = store.get(kSelectedLevel, kSelectedLevelDefault);
    // A level not yet won up to is passed over like a missing one: a stale or edited file
    // must not open a level the player has not reached.
    return levelToStart(saved, [&store](int index) {
        return isLevelUnlocked(store, index) && !scenePath(index).empty();
    });
}

void TitleScreen::PlayButtonEvent() {
    // A second tap before the load takes effect must not queue another.
    if (loading || world().sceneLoadPending()) return;
    const int index = target();
    if (index < 0) {
        world().log().warn("title: no level scene to start");
        return;
    }
    loading = true;
    world().loadScene(index);
}

}  // namespace tf
