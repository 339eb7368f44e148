// The level controller: one per level scene, on the object that carries the level music.
//
// At creation it copies the chosen vehicle, applies the saved graphics quality and counts the
// scene's lights; before the first frame it dims them and freezes the clock. The first finger
// that goes down starts play; the back key and the pause panel's buttons move the level between
// Playing and Paused. The counters only grow and accept every report, also after the level has
// ended: a bullet still in flight may still pay its stars.
//
// Light levels are always computed from the intensities found at creation, never from the
// current ones, so pausing twice dims once.
#pragma once

#include <string>
#include <vector>

#include "enemies/level_link.h"
#include "level/game_state.h"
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
    bool resultsShown() const { return resultsShown_; }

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

    // The results: the panel of a win or a loss, filled line by line. Started under its own
    // name so that a results button can stop it alone; a line already running and the music
    // fade go on until the scene is replaced.
    Sequence OnGameOver(bool isWin);
    Sequence StopMusicSmoothly();
    Sequence ShowIcon(Ref<CanvasGroup> panel, std::string labelName);
    Sequence ShowResultLine(Ref<CanvasGroup> panel, std::string labelName, std::string counterName,
                            std::string iconName, int value);
    // Puts an element `shiftX` to one side and slides it back into place while it fades in.
    void AppearAnimation(RectTransform* rTransform, float shiftX, int sign, float time, bool isText,
                         bool isButton);
    // Silences every gun, hides `currentPanel`, shows the loading panel and then loads
    // scene `level`.
    Sequence LoadOtherLevel(int level, Ref<CanvasGroup> currentPanel);

    void saveProgress();
    void bookEnemiesLeft();
    void startTransition(int level, CanvasGroup* currentPanel);
    void setState(GameState state);
    void setLightLevel(float below);
    void applyQuality();
    void playClickSound();
    // Skipped when the run has no advertising manager (a level started on its own).
    void showInterstitialAd();
    void showRewardedAd();
    void reportCounter(const char* name, int value);
    SoundSource* music() const;

    GameState gameState = GameState::Intro;
    Ref<Object> player;
    Ref<GameCamera> gameCamera;
    int32_t earnedStars = 0;
    int32_t lostStars = 0;
    int32_t destroyedEnemies = 0;
    int32_t lifeBonus = 0;
    int32_t speedBonus = 0;
    std::vector<Ref<Light>> lights;
    std::vector<float> lightsIntens;
    float longDelay = 0.5f;
    float appearSpeed = 0.6f;
    float slowCounterSpeed = 0.05f;
    float fastCounterSpeed = 0.01f;
    float scaleSpeed = 0.2f;
    bool resultsShown_ = false;
};

}  // namespace tf
