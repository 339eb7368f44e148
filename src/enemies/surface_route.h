// What the surface enemies on paths (tanks, boats) share besides the turret: the path follower
// on their own object and the path object it drives along, the ripple or dust effects that run
// while they drive, and the level's scrolling view that tells when they have been passed.
//
// The path object is taken from the follower when the enemy is created and kept: the enemy
// core removes the follower when the enemy leaves play, and the path must still be hidden after
// that. A follower whose path is the enemy itself or one of its parents has no path object of
// its own to hide (hiding it would switch the enemy off with it). Without a follower the enemy
// never moves and counts as not yet started, so it wakes when it comes on screen like any
// other.
#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace tf {

class Fields;
class Object;
class ParticleSystem;
class PathFollower;
class ScrollingView;
class World;

class SurfaceRoute {
  public:
    // The effects, then the follower and the view, under the kinds' field names.
    void describe(Fields& f);
    // Keeps the follower of `self` and its path object and finds the level's view.
    void find(Object& self, World& world);

    void showPath(bool shown);
    void playRipples(bool playing);
    // The waking step: an enemy whose path has not started and that is on screen shows its
    // path and starts driving; true when it did (the enemy then wakes).
    bool startDriving(bool onScreen);
    // More than 1.2 units behind the view's lower edge on the vehicle's plane; never without a
    // view.
    bool isMissed(vec3 position) const;

    std::vector<Ref<ParticleSystem>> rippleEffects;

  private:
    Ref<PathFollower> pathFollower;
    Ref<ScrollingView> cam;
    Ref<Object> pathObject;
};

}  // namespace tf
