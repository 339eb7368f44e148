#include "level/game_play.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ads/admanager.h"
#include "enemies/base_enemy.h"
#include "enemies/enemy_lookups.h"
#include "enemies/fly_enemy.h"
#include "enemies/static_enemy.h"
#include "level/bonus.h"
#include "level/game_camera.h"
#include "level/loading_menu.h"
#include "platform/anim/animation.h"
#include "platform/anim/tweens.h"
#include "platform/audio/sound_source.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/quality.h"
#include "platform/store/store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/progress_rules.h"
#include "vehicles/base_controller.h"
#include "weapons/cannon_holder.h"

namespace tf {

std::span<const char* const> enumNames(GameState) {
    static constexpr const char* kNames[] = {"Intro", "Playing", "Paused", "GameOver"};
    return kNames;
}

const char* gameStateName(GameState state) {
    const auto names = enumNames(GameState{});
    const auto i = static_cast<size_t>(state);
    return i < names.size() ? names[i] : "?";
}

namespace {

// How much darker the scene is while it stands still (waiting for the first touch, paused).
constexpr float kFrozenDimming = 0.1f;
// The vehicle starts this far ahead of the view's lower edge.
constexpr float kStartAheadOfLowerEdge = 2;

// The rendering presets the three saved quality steps pick; other values change nothing.
int qualityPresetOf(int step) {
    switch (step) {
        case 0:
            return 6;
        case 1:
            return 7;
        case 2:
            return 8;
        default:
            return -1;
    }
}

void showPanel(CanvasGroup* panel, bool shown) {
    if (!panel) return;
    panel->alpha = shown ? 1.0f : 0.0f;
    panel->blocksInput = shown;
}

void playClip(CanvasGroup* panel, const char* clip) {
    if (!panel) return;
    if (auto* clips = panel->object().getComponent<Animation>()) clips->play(clip);
}

void activate(CanvasGroup* panel) {
    if (panel) panel->object().setActive(true);
}

// The results sequence's name: the results buttons stop it, and only it.
constexpr const char* kResultsSequence = "OnGameOver";
// Seconds from the level end until the panel comes in, and until a transition loads.
constexpr float kPanelOpensAfter = 1.5f;
constexpr float kLoadAfter = 1.5f;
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
// The last level's next button leads back to the menus.
constexpr int kLastLevel = 15;
constexpr int kMenuScene = 0;

Object* childOf(CanvasGroup* panel, const std::string& name) {
    return panel ? panel->object().findChild(name) : nullptr;
}

RectTransform* rectOf(Object* o) {
    return o ? o->getComponent<RectTransform>() : nullptr;
}

}  // namespace

void GamePlay::describe(Fields& f) {
    f.pub("playerVehicles", playerVehicles);
    f.pub("vehicleID", vehicleID);
    f.pub("starTemplate", starTemplate);
    f.pub("speedTemplate", speedTemplate);
    f.pub("lifeTemplate", lifeTemplate);
    f.pub("pausePanel", pausePanel);
    f.pub("ingamePanel", ingamePanel);
    f.pub("backgroundEnd", backgroundEnd);
    f.pub("gameOverPanel", gameOverPanel);
    f.pub("levelCompletedPanel", levelCompletedPanel);
    f.pub("backgroundLoading", backgroundLoading);
    f.pub("loadingPanel", loadingPanel);
    f.pub("waterSimple", waterSimple);
    f.pub("scoreCounterSound", scoreCounterSound);
    f.pub("scorecounterEndSound", scorecounterEndSound);
    f.pub("clickSound", clickSound);
    f.priv("gameState", gameState);
    f.priv("player", player);
    f.priv("gameCamera", gameCamera);
    f.priv("earnedStars", earnedStars);
    f.priv("lostStars", lostStars);
    f.priv("destroyedEnemies", destroyedEnemies);
    f.priv("lifeBonus", lifeBonus);
    f.priv("speedBonus", speedBonus);
    f.priv("lights", lights);
    f.priv("lightsIntens", lightsIntens);
    f.priv("longDelay", longDelay);
    f.priv("appearSpeed", appearSpeed);
    f.priv("slowCounterSpeed", slowCounterSpeed);
    f.priv("fastCounterSpeed", fastCounterSpeed);
    f.priv("scaleSpeed", scaleSpeed);

    f.handler("PauseButtonEvent", [this] { PauseButtonEvent(); });
    f.handler("ResumeButtonEvent", [this] { ResumeButtonEvent(); });
    f.handler("ExitButtonEvent", [this] { ExitButtonEvent(); });
    f.handler("TryAgainButtonEvent", [this] { TryAgainButtonEvent(); });
    f.handler("BackToMenuButtonEvent", [this] { BackToMenuButtonEvent(); });
    f.handler("RestartButtonEvent", [this] { RestartButtonEvent(); });
    f.handler("NextLevelButtonEvent", [this] { NextLevelButtonEvent(); });
}

void GamePlay::onCreate() {
    World& w = world();
    setState(GameState::Intro);

    // The second vehicle only when it was chosen, the scene has it and it was bought: a stale
    // or hand-edited "selected_vehicle" (0, 3, an unbought 2) plays the range's first vehicle
    // instead of reading past the list or handing out a vehicle nobody paid for.
    const PlayedVehicle played = playedVehicle(w.store(), w.sceneIndex());
    vehicleID = played.slot == 2 && playerVehicles.size() > 1 && playerVehicles[1] ? 1 : 0;
    if (static_cast<size_t>(vehicleID) < playerVehicles.size()) {
        if (const Object* vehicle = playerVehicles[static_cast<size_t>(vehicleID)].get())
            player = Ref<Object>(w.instantiate(*vehicle));
    }

    gameCamera = Ref<GameCamera>(w.findComponent<GameCamera>());

    lights.clear();
    lightsIntens.clear();
    for (Light* light : w.findComponents<Light>()) {
        lights.emplace_back(light);
        lightsIntens.push_back(light->intensity);
    }

    applyQuality();
}

void GamePlay::applyQuality() {
    World& w = world();
    const int step = w.store().get(kQuality, kQualityDefault);
    const int preset = qualityPresetOf(step);
    if (preset < 0) return;
    if (Quality* quality = w.system<Quality>()) quality->setLevel(preset);
    if (step == 2 || !waterSimple) return;
    // A scene may lack either reflective object; the plain water still replaces what is there.
    Object* water = w.find("Water");
    Object* ripple = w.find("Ripple_water");
    if (water) water->setActive(false);
    if (ripple) ripple->setActive(false);
    waterSimple->setActive(true);
}

void GamePlay::onStart() {
    setLightLevel(kFrozenDimming);
    world().clock().setTimeScale(0);
}

void GamePlay::onFrame() {
    const Input& input = world().input();
    if (gameState == GameState::Intro) {
        // Only a finger that went down this frame starts play, and only once: a finger resting
        // on the screen since the load, or a second finger of the same frame, does nothing.
        for (const Touch& touch : input.touches()) {
            if (gameState != GameState::Intro) break;
            if (touch.phase == TouchPhase::Began) InitGame();
        }
        return;
    }
    if (!input.backKeyDown()) return;
    if (gameState == GameState::Playing)
        SetPaused(true);
    else if (gameState == GameState::Paused)
        SetPaused(false);
}

void GamePlay::InitGame() {
    World& w = world();
    w.clock().setTimeScale(1);
    setLightLevel(0);
    if (player) player->transform().setPosition(getPlayerInitialPosition());
    if (BaseController* vehicle = getPlayer()) vehicle->InitVehicle(getUpgrade());
    if (gameCamera) gameCamera->Move();
    setState(GameState::Playing);
    if (musicOn(w.store()))
        if (SoundSource* m = music()) m->play();
    if (Object* prompt = w.find("startText")) prompt->setActive(false);
    if (CanvasGroup* panel = ingamePanel.get()) {
        panel->blocksInput = true;
        if (auto* clips = panel->object().getComponent<Animation>()) clips->play("show_panel");
    }
}

vec3 GamePlay::getPlayerInitialPosition() const {
    if (!player) return vec3(0);
    const vec3 p = player->transform().position();
    if (!gameCamera) return p;
    return {p.x, p.y, gameCamera->getLowerBound(p) + kStartAheadOfLowerEdge};
}

int GamePlay::getUpgrade() const {
    const LevelRange& range = playedRangeOfLevel(world().sceneIndex());
    return upgradeLevel(world().store(), range.firstVehicle + vehicleID);
}

void GamePlay::SetPaused(bool paused) {
    if (gameState != GameState::Playing && gameState != GameState::Paused) return;
    World& w = world();
    showPanel(ingamePanel.get(), !paused);
    if (CanvasGroup* panel = pausePanel.get()) {
        panel->object().setActive(paused);
        showPanel(panel, paused);
    }
    setLightLevel(paused ? kFrozenDimming : 0);
    setState(paused ? GameState::Paused : GameState::Playing);
    w.clock().setTimeScale(paused ? 0.0f : 1.0f);
    if (!musicOn(w.store())) return;
    if (SoundSource* m = music()) {
        if (paused)
            m->pause();
        else
            m->play();
    }
}

void GamePlay::setLightLevel(float below) {
    for (size_t i = 0; i < lights.size() && i < lightsIntens.size(); ++i)
        if (Light* light = lights[i].get()) light->intensity = lightsIntens[i] - below;
}

void GamePlay::setState(GameState state) {
    gameState = state;
    World& w = world();
    if (w.events().enabled()) w.events().emit("level state", {{"state", gameStateName(state)}});
}

void GamePlay::reportCounter(const char* name, int value) {
    World& w = world();
    if (w.events().enabled()) w.events().emit("counter", {{"name", name}, {"value", value}});
}

SoundSource* GamePlay::music() const {
    return object().getComponent<SoundSource>();
}

BaseController* GamePlay::getPlayer() const {
    return player ? player->getComponent<BaseController>() : nullptr;
}

// The adders never look at the state: a report that arrives after the level ended still
// counts.
void GamePlay::AddEarnedStars(int value) {
    earnedStars += value;
    reportCounter("earnedStars", earnedStars);
}

void GamePlay::AddLostStars(int value) {
    lostStars += value;
    reportCounter("lostStars", lostStars);
}

void GamePlay::AddDestroyedEnemy() {
    destroyedEnemies += 1;
    reportCounter("destroyedEnemies", destroyedEnemies);
}

void GamePlay::IncreaseSpeedBonus() {
    speedBonus += 1;
    reportCounter("speedBonus", speedBonus);
}

void GamePlay::IncreaseLifeBonus() {
    lifeBonus += 1;
    reportCounter("lifeBonus", lifeBonus);
}

void GamePlay::ShowBonus(vec3 enemyPosition) {
    World& w = world();
    // The drop lies where the enemy was, at the height of the vehicle, so that the vehicle can
    // fly through it; with no vehicle it stays at the enemy's height.
    const BaseController* vehicle = getPlayer();
    const vec3 at{enemyPosition.x, vehicle ? vehicle->transform().position().y : enemyPosition.y,
                  enemyPosition.z};
    const auto dropped = [&w](BonusType kind) {
        if (w.events().enabled())
            w.events().emit("pickup dropped", {{"kind", bonusTypeName(kind)}});
    };

    switch (bonusDropOf(w.random().range(1, 101))) {
        case BonusDrop::None:
            return;
        // Life and speed pickups are turned half a turn about the vertical.
        case BonusDrop::Life:
            if (const Object* life = lifeTemplate.get()) {
                w.instantiate(*life, at, angleAxis(-180, kUp));
                dropped(BonusType::Life);
            }
            return;
        case BonusDrop::Speed:
            if (const Object* speed = speedTemplate.get()) {
                w.instantiate(*speed, at, angleAxis(180, kUp));
                dropped(BonusType::Speed);
            }
            return;
        case BonusDrop::Stars:
            break;
    }

    const int count = w.random().range(3, 7);
    const Object* star = starTemplate.get();
    // Stars fly towards the middle of the view: an enemy right of the camera sends them left,
    // one at or left of it sends them right.
    const bool fromRight = gameCamera && enemyPosition.x > gameCamera->transform().position().x;
    for (int i = 0; i < count && star; ++i) {
        Object* copy = w.instantiate(*star, at, star->transform().rotation());
        if (!copy) continue;
        Rigidbody* body = copy->getComponent<Rigidbody>();
        if (!body) body = &copy->addComponent<Rigidbody>();
        body->useGravity = false;
        body->drag = 1;
        body->freezeRotation = true;
        body->mass = 1;
        float fx = w.random().range(30.0f, 100.0f);
        const float fz = w.random().range(50.0f, 100.0f);
        if (fromRight) fx = -fx;
        // A force, not an impulse: it acts during the next physics step only.
        body->addForce(vec3(fx, 0, fz));
        dropped(BonusType::Star);
    }
}

void GamePlay::ShowGameOver(bool isWin) {
    if (gameState == GameState::GameOver) return;
    setState(GameState::GameOver);
    World& w = world();
    if (w.events().enabled()) w.events().emit("level end", {{"win", isWin}});
    start(kResultsSequence, OnGameOver(isWin));
    if (musicOn(w.store())) start("StopMusicSmoothly", StopMusicSmoothly());
}

Sequence GamePlay::OnGameOver(bool isWin) {
    World& w = world();
    if (isWin) saveProgress();
    playClip(ingamePanel.get(), "hide_panel");
    const Ref<CanvasGroup> panel = isWin ? levelCompletedPanel : gameOverPanel;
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
    activate(backgroundEnd.get());
    playClip(backgroundEnd.get(), "show_panel");
    bookEnemiesLeft();
    if (!isWin) {
        // A lost level earns nothing: what was won counts as lost.
        lostStars += earnedStars;
        earnedStars = 0;
        reportCounter("lostStars", lostStars);
        reportCounter("earnedStars", earnedStars);
    }
    co_await wait(longDelay + kButtonsDelayExtra);

    CanvasGroup* p = panel.get();
    const char* left = isWin ? "RestartButton" : "Back2MenuButton";
    const char* right = isWin ? "NextButton" : "TryAgainButton";
    AppearAnimation(rectOf(childOf(p, left)), kButtonShift, -1, appearSpeed, false, true);
    Object* rightButton = childOf(p, right);
    if (isWin && w.sceneIndex() == kLastLevel && rightButton)
        if (Text* caption = rightButton->getComponentInChildren<Text>()) caption->text = "menu";
    AppearAnimation(rectOf(rightButton), kButtonShift, +1, appearSpeed, false, true);
    if (p) p->blocksInput = true;
    showRewardedAd();
    co_await wait(kLinesAfterButtons);

    co_await ShowIcon(panel, "GOStarIconL");
    co_await ShowResultLine(panel, "GOEarnStarsLabel", "GOEarnStarsCount", "GOStarIconR1",
                            earnedStars);
    co_await ShowResultLine(panel, "GOLostStarsLabel", "GOLostStarsCount", "GOStarIconR2",
                            lostStars);
    co_await ShowIcon(panel, "GOEnemyIconL");
    co_await ShowResultLine(panel, "GOEnemiesLabel", "GOEnemiesCount", "GOEnemyIconR",
                            destroyedEnemies);
    co_await ShowIcon(panel, "GOLifeIconL");
    co_await ShowResultLine(panel, "GOLifeLabel", "GOLifeCount", "GOLifeIconR", lifeBonus);
    co_await ShowIcon(panel, "GOSpeedIconL");
    co_await ShowResultLine(panel, "GOSpeedLabel", "GOSpeedCount", "GOSpeedIconR", speedBonus);
    resultsShown_ = true;
}

void GamePlay::saveProgress() {
    World& w = world();
    const WinRecord record = recordWin(w.store(), w.sceneIndex(), earnedStars);
    if (!w.events().enabled()) return;
    nlohmann::json written = nlohmann::json::object();
    if (record.completed) written[std::string(kCompleted)] = *record.completed;
    written[std::string(kStars)] = record.stars;
    written[std::string(kStarsEarned)] = record.starsEarned;
    w.events().emit("progress saved", written);
}

// Every enemy still in the scene counts as missed, also those destroyed or missed in the last
// 3 s whose objects have not been removed yet: the results book them once more on purpose.
void GamePlay::bookEnemiesLeft() {
    bool booked = false;
    for (const BaseEnemy* enemy : world().findComponents<BaseEnemy>()) {
        lostStars += enemy->starsReward;
        booked = true;
    }
    if (booked) reportCounter("lostStars", lostStars);
}

Sequence GamePlay::StopMusicSmoothly() {
    SoundSource* m = music();
    if (!m) co_return;
    float v = m->volume;
    while (v > kSilent) {
        m->setVolume(v);
        v -= kMusicFadeStep;
        co_await wait(kMusicFadeInterval);
        // The source may go with its object while the fade waits.
        m = music();
        if (!m) co_return;
    }
    m->stop();
}

Sequence GamePlay::ShowIcon(Ref<CanvasGroup> panel, std::string labelName) {
    if (Object* icon = childOf(panel.get(), labelName))
        if (auto* image = icon->getComponent<Image>())
            if (Tweens* tweens = world().system<Tweens>()) tweens->fadeAlpha(*image, 1, longDelay);
    // The fade goes on while the next line starts.
    co_await wait(0);
}

Sequence GamePlay::ShowResultLine(Ref<CanvasGroup> panel, std::string labelName,
                                  std::string counterName, std::string iconName, int value) {
    World& w = world();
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
    AppearAnimation(rectOf(label), kLineShift, -1, appearSpeed, true, false);
    AppearAnimation(rectOf(counterObject), kLineShift, +1, appearSpeed, true, false);
    AppearAnimation(rectOf(iconObject), kLineShift, +1, appearSpeed, false, false);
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
        if (SoundSource* tick = scoreCounterSound.get()) tick->play();
    // In 64 bits: a count near the largest value must end, not wrap round.
    for (int64_t current = 0; current < value; current += inc) {
        if (Text* t = counter.get()) t->text = std::to_string(current);
        co_await wait(speed);
    }

    if (Text* t = counter.get()) t->text = std::to_string(value);
    if (soundOn(w.store())) {
        if (SoundSource* tick = scoreCounterSound.get()) tick->stop();
        if (SoundSource* end = scorecounterEndSound.get()) end->play();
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

void GamePlay::AppearAnimation(RectTransform* rTransform, float shiftX, int sign, float time,
                               bool isText, bool isButton) {
    if (!rTransform) return;
    Tweens* tweens = world().system<Tweens>();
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

void GamePlay::playClickSound() {
    if (!soundOn(world().store())) return;
    if (SoundSource* click = clickSound.get()) click->play();
}

void GamePlay::showInterstitialAd() {
    if (Admanager* ads = Admanager::instance.get()) ads->ShowInterstitialAd();
}

void GamePlay::showRewardedAd() {
    if (Admanager* ads = Admanager::instance.get()) ads->ShowRewardedAd();
}

void GamePlay::PauseButtonEvent() {
    playClickSound();
    SetPaused(true);
    // Asked for in every state: a press in Intro or GameOver pauses nothing but still counts
    // as a moment for an advert.
    showInterstitialAd();
}

void GamePlay::ResumeButtonEvent() {
    playClickSound();
    SetPaused(false);
}

void GamePlay::ExitButtonEvent() {
    if (gameState == GameState::GameOver) return;
    playClickSound();
    startTransition(kMenuScene, pausePanel.get());
}

void GamePlay::TryAgainButtonEvent() {
    stop(kResultsSequence);
    playClickSound();
    startTransition(world().sceneIndex(), gameOverPanel.get());
}

void GamePlay::BackToMenuButtonEvent() {
    stop(kResultsSequence);
    playClickSound();
    startTransition(kMenuScene, gameOverPanel.get());
}

void GamePlay::RestartButtonEvent() {
    stop(kResultsSequence);
    playClickSound();
    startTransition(world().sceneIndex(), levelCompletedPanel.get());
}

void GamePlay::NextLevelButtonEvent() {
    stop(kResultsSequence);
    playClickSound();
    const int current = world().sceneIndex();
    startTransition(current < kLastLevel ? current + 1 : kMenuScene, levelCompletedPanel.get());
}

void GamePlay::startTransition(int level, CanvasGroup* currentPanel) {
    start("LoadOtherLevel", LoadOtherLevel(level, Ref<CanvasGroup>(currentPanel)));
}

Sequence GamePlay::LoadOtherLevel(int level, Ref<CanvasGroup> currentPanel) {
    World& w = world();
    if (w.events().enabled()) w.events().emit("transition started", {{"scene", level}});
    // Nothing fires any more: the enemies' guns first, then the vehicle's.
    silenceEnemyCannons<StaticEnemy>(w);
    silenceEnemyCannons<FlyEnemy>(w);
    if (BaseController* vehicle = getPlayer())
        if (CannonHolder* holder = vehicle->getCannonHolder()) holder->DeactivateCannons();
    // Left from the pause, the clips and the wait below need the clock running.
    w.clock().setTimeScale(1);
    if (gameState != GameState::GameOver) setState(GameState::GameOver);

    if (CanvasGroup* panel = currentPanel.get()) {
        activate(panel);
        playClip(panel, "hide_panel");
        const std::string& name = panel->object().name();
        if (name == "GameOverPanel" || name == "LevelCompletedPanel")
            playClip(backgroundEnd.get(), "hide_panel");
        // A second press cannot start a second transition.
        panel->blocksInput = false;
    }
    if (CanvasGroup* loading = loadingPanel.get()) {
        activate(loading);
        if (auto* logo = loading->object().getComponent<LoadingMenu>())
            logo->InitLogo(w.sceneIndex());
        playClip(loading, "show_panel");
    }
    activate(backgroundLoading.get());
    playClip(backgroundLoading.get(), "show_panel");
    co_await wait(kLoadAfter);
    w.loadScene(level);
}

}  // namespace tf
