// What the tanks and boats that drive a path share, whatever their turrets: they wait, their
// path hidden and their ripple (or dust) effects stopped, until their main part comes on screen
// while the level is played and their path has not started; then they show the path, start
// driving and wake. From then on every frame they aim and fire like a turret (its fire distance
// and, from the ground levels on, a line of sight of the kind's own) and stay awake when they
// merely leave the screen; once the view's lower edge (on the vehicle's plane) has passed them
// by more than 1.2 units they are missed, each kind in its own way. Destroyed or hidden, they
// hide their path.
//
// The path object is taken from the follower when the enemy is created and kept: the enemy core
// removes the follower when the enemy leaves play, and the path must still be hidden after that.
// A follower whose path is the enemy itself or one of its parents has no path object of its own
// to hide (hiding it would switch the enemy off with it). Without a follower the enemy never
// moves and counts as not yet started, so it wakes when it comes on screen like any other.
#pragma once

#include <vector>

#include "enemies/static_enemy.h"

namespace tf {

class ParticleSystem;
class PathFollower;
class ScrollingView;

class SurfaceEnemy : public StaticEnemy {
  public:
    std::vector<Ref<ParticleSystem>> rippleEffects;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

  protected:
    void ExplodeEnemy() override;
    void HideEnemy(bool killed) override;

    void EnableRippleEffects();
    void DisableRippleEffects();

    // The ripple effects, then the follower and the view, under the kinds' field names.
    void describeRoute(Fields& f);

    // The kind's aim at the player, its line of sight, and what being passed does to it.
    virtual void aimAtPlayer() = 0;
    virtual bool isPlayerVisible() = 0;
    virtual void onMissed() = 0;

  private:
    void showPath(bool shown);
    // More than 1.2 units behind the view's lower edge; never without a view.
    bool isEnemyMissed();

    Ref<PathFollower> pathFollower;
    Ref<ScrollingView> cam;
    Ref<Object> pathObject;  // the follower's path, kept past the follower's removal
};

}  // namespace tf
