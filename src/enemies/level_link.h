// What the things that play in a level (its enemies, the player's vehicle) see of the level
// controller: whether the level runs, where their reports go, and how the level ends.
//
// They sit below the level, so they never include it: the controller implements this and is
// found as a component of the scene. It lives here, with the enemies, because the vehicle may
// see the enemies (an aircraft dies on touching a flier) while the enemies never see the
// vehicle. Every report is accepted in every state: a shot still in flight after the end pays.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace tf {

class LevelLink : public Component {
  public:
    // True exactly while the level runs: enemies and the vehicle act only then.
    virtual bool isPlaying() const = 0;
    virtual void AddEarnedStars(int value) = 0;
    virtual void AddLostStars(int value) = 0;
    virtual void AddDestroyedEnemy() = 0;
    // May drop pickups where a destroyed enemy was.
    virtual void ShowBonus(vec3 enemyPosition) = 0;
    // Ends the level; only the first report counts.
    virtual void ShowGameOver(bool isWin) = 0;
};

}  // namespace tf
