#include "level/results_panel.h"

#include <cstdint>

#include "ads/admanager.h"
#include "level/level_score.h"
#include "level/panel_steps.h"
#include "platform/anim/tweens.h"
#include "platform/audio/sound_source.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/progress_rules.h"

namespace tf {

namespace {

// Seconds from the level end until the panel comes in.
constexpr float kPanelOpensAfter = 1.5f;
// The buttons wait a little longer than the other steps so that the panel's clip has settled.
constexpr float kButtonsDelayExtra = 0.05f;
constexpr float kLinesAfterButtons = 1.0f;
constexpr float kButtonShift = 300;
constexpr float kLineShift = 350;
// A line counts one by one up to this value, and in steps of 20 above it.
constexpr int kSlowCountMax = 10;
constexpr int kFastCountStep = 20;
constexpr float kIconBounce = 1.3f;
constexpr float kMusicFadeStep = 0.01f;
constexpr float kMusicFadeInterval = 0.7f;
// Below this the fade has reached silence: a float that started at 1 and lost 0.01 a hundred
// times is not exactly 0, and one more step at an inaudible volume would add 0.7 s to the fade.
constexpr float kSilent = 1e-4f;

Object* childOf(CanvasGroup* panel, const std::string& name) {
    return panel ? panel->object().findChild(name) : nullptr;
}

RectTransform* rectOf(Object* o) {
    return o ? o->getComponent<RectTransform>() : nullptr;
}

// Skipped when the run has no advertising manager (a level started on its own).
void showRewardedAd() {
    if (Admanager* ads = Admanager::instance.get()) ads->ShowRewardedAd();
}

}  // namespace

void ResultsPanel::describe(Fields& f) {
    f.priv("longDelay", longDelay);
    f.priv("appearSpeed", appearSpeed);
    f.priv("slowCounterSpeed", slowCounterSpeed);
    f.priv("fastCounterSpeed", fastCounterSpeed);
    f.priv("scaleSpeed", scaleSpeed);
}

Sequence ResultsPanel::show(World& world, Scene scene, LevelScore& score, bool isWin) {
    World& w = world;
    if (isWin) score.saveWin(w);
    playClip(scene.ingamePanel.get(), "hide_panel");
    const Ref<CanvasGroup> panel = isWin ? scene.levelCompletedPanel : scene.gameOverPanel;
    activate(panel.get());
    // The panel opens empty but for its background and title; everything else fades in as its
    // line comes.
    if (CanvasGroup* p = panel.get()) {
        for (Graphic* g : p->object().getComponentsInChildren<Graphic>()) {
            const std::string& name = g->object().name();
            if (name != "Background" && name != "GOHeader") g->setAlpha(0);
        }
    }
    showRewardedAd();
    co_await wait(kPanelOpensAfter);

    playClip(panel.get(), "show_panel");
    activate(scene.backgroundEnd.get());
    playClip(scene.backgroundEnd.get(), "show_panel");
    score.bookEnemiesLeft(w);
    if (!isWin) score.forfeitEarned(w);
    co_await wait(longDelay + kButtonsDelayExtra);

    CanvasGroup* p = panel.get();
    const char* left = isWin ? "RestartButton" : "Back2MenuButton";
    const char* right = isWin ? "NextButton" : "TryAgainButton";
    AppearAnimation(w, rectOf(childOf(p, left)), kButtonShift, -1, appearSpeed, false, true);
    Object* rightButton = childOf(p, right);
    // The last level's next button leads back to the menus, and says so.
    if (isWin && w.sceneIndex() == kLevelCount && rightButton)
        if (Text* caption = rightButton->getComponentInChildren<Text>()) caption->text = "menu";
    AppearAnimation(w, rectOf(rightButton), kButtonShift, +1, appearSpeed, false, true);
    if (p) p->blocksInput = true;
    showRewardedAd();
    co_await wait(kLinesAfterButtons);

    co_await ShowIcon(w, panel, "GOStarIconL");
    co_await ShowResultLine(w, scene, panel, "GOEarnStarsLabel", "GOEarnStarsCount", "GOStarIconR1",
                            score.earnedStars());
    co_await ShowResultLine(w, scene, panel, "GOLostStarsLabel", "GOLostStarsCount", "GOStarIconR2",
                            score.lostStars());
    co_await ShowIcon(w, panel, "GOEnemyIconL");
    co_await ShowResultLine(w, scene, panel, "GOEnemiesLabel", "GOEnemiesCount", "GOEnemyIconR",
                            score.destroyedEnemies());
    co_await ShowIcon(w, panel, "GOLifeIconL");
    co_await ShowResultLine(w, scene, panel, "GOLifeLabel", "GOLifeCount", "GOLifeIconR",
                            score.lifeBonus());
    co_await ShowIcon(w, panel, "GOSpeedIconL");
    co_await ShowResultLine(w, scene, panel, "GOSpeedLabel", "GOSpeedCount", "GOSpeedIconR",
                            score.speedBonus());
    shown_ = true;
}

Sequence ResultsPanel::fadeOutMusic(Ref<SoundSource> music) {
    SoundSource* m = music.get();
    if (!m) co_return;
    float v = m->volume;
    while (v > kSilent) {
        m->setVolume(v);
        v -= kMusicFadeStep;
        co_await wait(kMusicFadeInterval);
        // The source may go with its object while the fade waits.
        m = music.get();
        if (!m) co_return;
    }
    m->stop();
}

Sequence ResultsPanel::ShowIcon(World& world, Ref<CanvasGroup> panel, std::string labelName) {
    if (Object* icon = childOf(panel.get(), labelName))
        if (auto* image = icon->getComponent<Image>())
            if (Tweens* tweens = world.system<Tweens>()) tweens->fadeAlpha(*image, 1, longDelay);
    // The fade goes on while the next line starts.
    co_await wait(0);
}

Sequence ResultsPanel::ShowResultLine(World& world, Scene scene, Ref<CanvasGroup> panel,
                                      std::string labelName, std::string counterName,
                                      std::string iconName, int value) {
    World& w = world;
    const auto report = [&w, &labelName, &value](const char* event) {
        if (w.events().enabled()) w.events().emit(event, {{"label", labelName}, {"value", value}});
    };
    report("result line started");
    Object* label = childOf(panel.get(), labelName);
    Object* counterObject = childOf(panel.get(), counterName);
    Object* iconObject = childOf(panel.get(), iconName);
    const Ref<Text> counter(counterObject ? counterObject->getComponent<Text>() : nullptr);
    const Ref<Object> icon(iconObject);
    if (Text* t = counter.get()) t->text = std::to_string(0);
    AppearAnimation(w, rectOf(label), kLineShift, -1, appearSpeed, true, false);
    AppearAnimation(w, rectOf(counterObject), kLineShift, +1, appearSpeed, true, false);
    AppearAnimation(w, rectOf(iconObject), kLineShift, +1, appearSpeed, false, false);
    co_await wait(longDelay);

    int inc = 1;
    float speed = slowCounterSpeed;
    if (value > kSlowCountMax) {
        inc = kFastCountStep;
        speed = fastCounterSpeed;
    } else if (value <= 0) {
        // Nothing to count: the line keeps its "0", silent and still.
        co_await wait(longDelay);
        report("result line finished");
        co_return;
    }
    if (soundOn(w.store()))
        if (SoundSource* tick = scene.scoreCounterSound.get()) tick->play();
    // In 64 bits: a count near the largest value must end, not wrap round.
    for (int64_t current = 0; current < value; current += inc) {
        if (Text* t = counter.get()) t->text = std::to_string(current);
        co_await wait(speed);
    }

    if (Text* t = counter.get()) t->text = std::to_string(value);
    if (soundOn(w.store())) {
        if (SoundSource* tick = scene.scoreCounterSound.get()) tick->stop();
        if (SoundSource* end = scene.scorecounterEndSound.get()) end->play();
    }
    if (Object* i = icon.get()) {
        if (Tweens* tweens = w.system<Tweens>()) {
            tweens->scale(*i, vec3(kIconBounce), scaleSpeed);
            tweens->scale(*i, vec3(1), scaleSpeed, TweenOptions::after(scaleSpeed));
        }
    }
    co_await wait(longDelay);
    report("result line finished");
}

void ResultsPanel::AppearAnimation(World& world, RectTransform* rTransform, float shiftX, int sign,
                                   float time, bool isText, bool isButton) {
    if (!rTransform) return;
    Tweens* tweens = world.system<Tweens>();
    const vec2 s = rTransform->anchoredPosition;
    rTransform->anchoredPosition = vec2(s.x + static_cast<float>(sign) * shiftX, s.y);
    if (!tweens) {
        // Without the tween service the element simply stands in place, visible.
        rTransform->anchoredPosition = s;
        return;
    }
    Object& element = rTransform->object();
    tweens->moveAnchored(*rTransform, s, time);
    if (isText)
        tweens->fadeAlphaInChildren(element, 1, time, GraphicFilter::Texts);
    else if (auto* image = element.getComponent<Image>())
        tweens->fadeAlpha(*image, 1, time);
    // A button's caption comes in with it.
    if (isButton) tweens->fadeAlphaInChildren(element, 1, time, GraphicFilter::Texts);
}

}  // namespace tf
