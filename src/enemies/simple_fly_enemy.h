// A craft that flies a fixed path through the level. It waits motionless, its path hidden,
// until its main part comes on screen while the level is played; then it shows its path, sets
// its path follower going and lights its jets. A flier that leaves the screen while still
// flying is not missed: only once the follower has reached the end of the path (it clears its
// started flag there) and the main part is off screen does the flier leave play, its stars
// lost. A flier whose path ends on screen hovers there and stays a target until it drifts out
// of view.
//
// A simple flier carries no weapon; it can lead a group: waking up, it wakes the enemies
// listed in the EnableEnemyGroup on its own object.
//
// Fliers that share one path object are children of one parent carrying an EnemyGroupCounter;
// each one leaving play takes one off the count, and the shared path is hidden only when the
// count has run out, so it stays shown for the members still flying it.
//
// The path object is taken from the follower when the flier is created and kept: the enemy
// core removes the follower when the flier leaves play, and the path must still be hidden
// after that. Without a follower the flier never moves, counts as at the end of its path, and
// so is missed as soon as it is off screen after waking. A follower whose path is the flier
// itself or one of its parents has no path object to hide: the flier would vanish with it.
#pragma once

#include <vector>

#include "enemies/base_enemy.h"

namespace tf {

class ParticleSystem;
class PathFollower;

class SimpleFlyEnemy : public BaseEnemy {
  public:
    // Jet exhaust: stopped while waiting, played from activation.
    std::vector<Ref<ParticleSystem>> jetParticles;

    void describe(Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void ActivateEnemy() override;

  protected:
    void HideEnemy(bool killed) override;

    void EnableJetParticles();
    void DisableJetParticles();

    // Acts only while alive and while the level is being played (a scene without a level
    // controller is never played: its fliers wait).
    bool canAct() const;
    // The follower's started flag; clear without a follower (it was removed or never there).
    bool isFlying() const;
    // Shows or hides the whole path object, if the flier has one.
    void showPath(bool shown);
    // The frame's miss test: the path has ended and the main part is off screen.
    bool isMissed() const;

    Ref<PathFollower> pathFollower;

  private:
    Ref<Object> pathObject;  // the follower's path, kept past the follower's removal
};

}  // namespace tf
