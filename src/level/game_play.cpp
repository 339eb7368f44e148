#include "level/game_play.h"

#include <optional>

#include "ads/admanager.h"
#include "enemies/enemy_lookups.h"
#include "enemies/fly_enemy.h"
#include "enemies/static_enemy.h"
#include "level/game_camera.h"
#include "level/loading_menu.h"
#include "level/panel_steps.h"
#include "level/pickup_drops.h"
#include "platform/audio/sound_source.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/render/quality.h"
#include "platform/store/store.h"
#include "platform/ui/canvas_group.h"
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

// The results sequence's name: the results buttons stop it, and only it.
constexpr const char* kResultsSequence = "OnGameOver";
// Seconds from a transition's start until the other scene loads.
constexpr float kLoadAfter = 1.5f;
constexpr int kMenuScene = 0;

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
    score_.describe(f);
    f.priv("lights", lights);
    f.priv("lightsIntens", lightsIntens);
    results_.describe(f);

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
    const std::optional<int> preset = qualityPresetOf(step);
    if (!preset) return;
    if (Quality* quality = w.system<Quality>()) quality->setLevel(*preset);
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
    // A pause asked for by the host (the pause key, the window losing the focus) only ever
    // pauses: a player who comes back to the window resumes with the back key or the button.
    if (input.pauseDown() && gameState == GameState::Playing) {
        SetPaused(true);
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

SoundSource* GamePlay::music() const {
    return object().getComponent<SoundSource>();
}

BaseController* GamePlay::getPlayer() const {
    return player ? player->getComponent<BaseController>() : nullptr;
}

// The adders never look at the state: a report that arrives after the level ended still
// counts.
void GamePlay::AddEarnedStars(int value) {
    score_.AddEarnedStars(world(), value);
}

void GamePlay::AddLostStars(int value) {
    score_.AddLostStars(world(), value);
}

void GamePlay::AddDestroyedEnemy() {
    score_.AddDestroyedEnemy(world());
}

void GamePlay::IncreaseSpeedBonus() {
    score_.IncreaseSpeedBonus(world());
}

void GamePlay::IncreaseLifeBonus() {
    score_.IncreaseLifeBonus(world());
}

void GamePlay::ShowBonus(vec3 enemyPosition) {
    const BaseController* vehicle = getPlayer();
    dropPickups(world(), {starTemplate, speedTemplate, lifeTemplate}, enemyPosition,
                vehicle ? &vehicle->object() : nullptr,
                gameCamera ? &gameCamera->object() : nullptr);
}

void GamePlay::ShowGameOver(bool isWin) {
    if (gameState == GameState::GameOver) return;
    setState(GameState::GameOver);
    World& w = world();
    if (w.events().enabled()) w.events().emit("level end", {{"win", isWin}});
    const ResultsPanel::Scene scene{ingamePanel,         backgroundEnd,     gameOverPanel,
                                    levelCompletedPanel, scoreCounterSound, scorecounterEndSound};
    start(kResultsSequence, results_.show(w, scene, score_, isWin));
    if (musicOn(w.store()))
        start("StopMusicSmoothly", results_.fadeOutMusic(Ref<SoundSource>(music())));
}

void GamePlay::playClickSound() {
    if (!soundOn(world().store())) return;
    if (SoundSource* click = clickSound.get()) click->play();
}

void GamePlay::showInterstitialAd() {
    if (Admanager* ads = Admanager::instance.get()) ads->ShowInterstitialAd();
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
    // The last level's next button leads back to the menus.
    startTransition(current < kLevelCount ? current + 1 : kMenuScene, levelCompletedPanel.get());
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
