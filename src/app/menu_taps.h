// The autopilot's way through the menu scene: it taps what a player starting the chosen level
// taps, one button at a time and only once the panel it sits on has stopped moving: the title
// card, the levels menu's next button, the vehicles menu's start button. The level that loads
// is the one the levels menu chose ("selected_level", level 1 at every start of the menus).
#pragma once

#include "platform/math/math.h"

namespace tf {

class TouchTracker;
class World;

class MenuTaps {
  public:
    // Feeds this frame's finger events into the tracker.
    void update(World& world, TouchTracker& tracker);

    // The buttons it taps, the later steps first: the first usable one in this list is next.
    static constexpr const char* kButtons[] = {"VehiclesPanel/StartButton",
                                               "LevelsPanel/NextButton", "TitleCard/PlayButton"};

  private:
    // Frames between a lift and the next look at the menus: the click's clip has begun.
    static constexpr int kPauseFrames = 20;

    bool down_ = false;
    int finger_ = 0;
    vec2 at_{0};
    int pause_ = 0;
};

}  // namespace tf
