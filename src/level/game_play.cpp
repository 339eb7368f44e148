#include "level/game_play.h"

#include "level/bonus.h"
#include "level/game_camera.h"
#include "menus/saved_keys.h"
#include "platform/anim/animation.h"
#include "platform/audio/sound_source.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/quality.h"
#include "platform/store/store.h"
#include "platform/ui/canvas_group.h"
#include "vehicles/base_controller.h"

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
    // SEAM(results): start the results sequence OnGameOver(isWin) and, with "music" on, the
    // music fade StopMusicSmoothly().
}

void GamePlay::playClickSound() {
    if (world().store().get(kSound, kSoundDefault) != 1) return;
    if (SoundSource* click = clickSound.get()) click->play();
}

void GamePlay::PauseButtonEvent() {
    playClickSound();
    SetPaused(true);
    // SEAM(ads): ask the advertising manager for an interstitial advert, in every state.
}

void GamePlay::ResumeButtonEvent() {
    playClickSound();
    SetPaused(false);
}

// SEAM(transitions): the exit and results buttons start the transition to another scene.
void GamePlay::ExitButtonEvent() {}
void GamePlay::TryAgainButtonEvent() {}
void GamePlay::BackToMenuButtonEvent() {}
void GamePlay::RestartButtonEvent() {}
void GamePlay::NextLevelButtonEvent() {}

}  // namespace tf
