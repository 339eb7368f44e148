// The level controller: one per level scene, on the object that carries the level music.
//
// It holds the level's states and wires the level together. At creation it copies the chosen
// vehicle, applies the saved graphics quality and counts the scene's lights; before the first
// frame it dims them and freezes the clock. The first finger that goes down starts play; the
// back key and the pause panel's buttons move the level between Playing and Paused; the first
// report of the level's end starts the results, and a results or exit button the transition to
// another scene. The counters (LevelScore), the results sequence (ResultsPanel) and the pickup
// drops (dropPickups) are classes of their own that this one owns and calls; their fields show
// in the state dump under this component, by their own names.
//
// Light levels are always computed from the intensities found at creation, never from the
// current ones, so pausing twice dims once.
#pragma once

#include <string>
#include <vector>

#include "enemies/level_link.h"
#include "level/game_state.h"
#include "level/level_score.h"
#include "level/results_panel.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"

namespace tf {

class BaseController;
class CanvasGroup;
class GameCamera;
class Light;
class RectTransform;
class SoundSource;

class GamePlay : public LevelLink {
  public:
    // Entry 0 the range's first vehicle, entry 1 its second.
    std::vector<TemplateRef> playerVehicles;
    // Index into playerVehicles of the vehicle played; set at creation.
    int32_t vehicleID = 0;
    TemplateRef starTemplate;
    TemplateRef speedTemplate;
    TemplateRef lifeTemplate;
    Ref<CanvasGroup> pausePanel;
    // Hidden while paused and at the level's end; plays "show_panel" when play starts.
    Ref<CanvasGroup> ingamePanel;
    Ref<CanvasGroup> backgroundEnd;
    Ref<CanvasGroup> gameOverPanel;
    Ref<CanvasGroup> levelCompletedPanel;
    Ref<CanvasGroup> backgroundLoading;
    Ref<CanvasGroup> loadingPanel;
    // Plain water shown instead of the reflective "Water" and "Ripple_water" at the two lower
    // quality steps.
    Ref<Object> waterSimple;
    Ref<SoundSource> scoreCounterSound;
    Ref<SoundSource> scorecounterEndSound;
    Ref<SoundSource> clickSound;

    void describe(Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // True exactly while the level runs.
    bool isPlaying() const override { return gameState == GameState::Playing; }
    // True once the results panel has shown its last line; it then waits for a button.
    bool resultsShown() const { return results_.shown(); }

    void AddEarnedStars(int value) override;
    void AddLostStars(int value) override;
    void AddDestroyedEnemy() override;
    void IncreaseSpeedBonus();
    void IncreaseLifeBonus();

    // The played vehicle's controller; none when the level has no vehicle.
    BaseController* getPlayer() const;

    // May drop pickups at a destroyed enemy's position.
    void ShowBonus(vec3 enemyPosition) override;
    // Ends the level; only the first report of a level counts. A win saves its progress at
    // once; then the results sequence shows the panel line by line while the music fades.
    void ShowGameOver(bool isWin) override;

    // Buttons of the in-game, pause and results panels.
    void PauseButtonEvent();
    void ResumeButtonEvent();
    void ExitButtonEvent();
    void TryAgainButtonEvent();
    void BackToMenuButtonEvent();
    void RestartButtonEvent();
    void NextLevelButtonEvent();

  private:
    void InitGame();
    void SetPaused(bool paused);
    int getUpgrade() const;
    vec3 getPlayerInitialPosition() const;

    // Silences every gun, hides `currentPanel`, shows the loading panel and then loads
    // scene `level`.
    Sequence LoadOtherLevel(int level, Ref<CanvasGroup> currentPanel);

    void startTransition(int level, CanvasGroup* currentPanel);
    void setState(GameState state);
    void setLightLevel(float below);
    void applyQuality();
    void playClickSound();
    // Skipped when the run has no advertising manager (a level started on its own).
    void showInterstitialAd();
    SoundSource* music() const;

    GameState gameState = GameState::Intro;
    Ref<Object> player;
    Ref<GameCamera> gameCamera;
    // The five counters, the booking at the end and the save of a win.
    LevelScore score_;
    std::vector<Ref<Light>> lights;
    std::vector<float> lightsIntens;
    // The results sequence with its timings.
    ResultsPanel results_;
};

}  // namespace tf
