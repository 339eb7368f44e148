// The results of a level's end, shown line by line on the panel of a win or of a loss.
//
// The sequence, once the level has ended: a win's progress is saved at once; the in-game
// panel hides and the results panel opens empty but for its background and title; 1.5 s later
// it slides in over its backdrop and whatever enemies are left are booked as missed (a loss
// forfeits what it earned); then the two buttons come in from the sides, and one line after
// another counts up from 0 with a ticking sound: stars earned, stars lost, enemies destroyed,
// life and speed pickups, each behind an icon that fades in and bounces when its count stops.
// Each line reads its counter when it starts, so a report that comes during the results still
// shows. Adverts are asked for as the panel opens and again with the buttons.
//
// The music fades out meanwhile, one hundredth of its volume every 0.7 s, and stops.
//
// GamePlay owns one; the panels and sounds are GamePlay's fields (the scene sets them), the
// timings are this class's and appear in the state dump under GamePlay.
#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace tf {

class CanvasGroup;
class Fields;
class LevelScore;
class RectTransform;
class SoundSource;
class World;

class ResultsPanel {
  public:
    // What the scene supplies; any of it may be missing, and the sequence skips what is.
    struct Scene {
        Ref<CanvasGroup> ingamePanel;
        Ref<CanvasGroup> backgroundEnd;
        Ref<CanvasGroup> gameOverPanel;
        Ref<CanvasGroup> levelCompletedPanel;
        Ref<SoundSource> scoreCounterSound;
        Ref<SoundSource> scorecounterEndSound;
    };

    // The timings, in the order the state dump lists them.
    void describe(Fields& f);

    // The whole results sequence of a win or a loss.
    Sequence show(World& world, Scene scene, LevelScore& score, bool isWin);
    // Fades `music` out and stops it; ends early when the source goes.
    Sequence fadeOutMusic(Ref<SoundSource> music);

    // True once the last line has shown; the panel then waits for a button.
    bool shown() const { return shown_; }

  private:
    Sequence ShowIcon(World& world, Ref<CanvasGroup> panel, std::string labelName);
    Sequence ShowResultLine(World& world, Scene scene, Ref<CanvasGroup> panel,
                            std::string labelName, std::string counterName, std::string iconName,
                            int value);
    // Puts an element `shiftX` to one side and slides it back into place while it fades in.
    void AppearAnimation(World& world, RectTransform* rTransform, float shiftX, int sign,
                         float time, bool isText, bool isButton);

    float longDelay = 0.5f;          // between steps
    float appearSpeed = 0.6f;        // slide-in time
    float slowCounterSpeed = 0.05f;  // seconds per step while counting small values
    float fastCounterSpeed = 0.01f;  // seconds per step while counting large values
    float scaleSpeed = 0.2f;         // each half of an icon's bounce
    bool shown_ = false;
};

}  // namespace tf
