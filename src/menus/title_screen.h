// The title card: the game's name over the menu's backdrop, with a slowly drifting aircraft and a
// pulsing prompt. It greets the player once per run, on the run's first scene: a tap anywhere
// (a full-screen button bound to PlayButtonEvent) puts the card away and opens the levels menu.
// A menu scene reached from a level (the results' menu button, the pause panel's exit) opens on
// the levels menu at once, the card put away from the start.
//
// A screen that only leads elsewhere (a placeholder) sets `scene`: a tap then loads that scene.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace tf {

class CanvasGroup;
class Object;
class Text;

class TitleScreen : public Component {
  public:
    // The scene a tap loads; -1: the tap opens the levels menu.
    int scene = -1;
    // The card's panel; none on a placeholder screen.
    Ref<CanvasGroup> card;
    // Pulses while the card waits for a tap.
    Ref<Text> prompt;
    // Sways and bobs gently: the aircraft of the backdrop.
    Ref<Object> hero;

    void describe(Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void PlayButtonEvent();
    // Puts the levels menu away and shows the card again: the exit of a program that cannot
    // end itself.
    void ShowCard();

    bool cardShown() const;

  private:
    CanvasGroup* levelsPanel() const;

    vec3 heroPosition{0, 0, 0};
    vec3 heroAngles{0, 0, 0};
    float promptAlpha = 1;
    bool loading = false;
};

}  // namespace tf
