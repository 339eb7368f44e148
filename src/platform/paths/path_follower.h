// Moves its object along a Path at a steady speed while its started flag is set.
//
// The game sets `started`; every frame, in game time, the follower advances `speed` units along
// the path and, with `orientToPath`, turns its object to face the way it travels. At the end it
// stops there, clears `started` and sets `finished`: clearing the flag is how the game learns
// that the path has ended. Setting `started` again after the end starts over from the
// beginning; clearing it before the end pauses the follower where it is, and setting it again
// carries on from there. With `loop` the follower jumps back to the start instead of ending
// (seamless on a closed path) and never finishes.
//
// The path is an object reference, not a component reference, because the game shows and hides
// that object as a whole; the Path component on it is looked up each frame. A path that is
// hidden is still followed. A path that is removed, or an object without a Path, ends the move
// on the spot: the follower clears `started` and sets `finished`, so an enemy whose path went
// away counts as having reached its end rather than flying on forever.
//
// Followers advance in the PathFollowers system, after the frame hooks and timed sequences, so
// a flag set in a frame hook moves the object in that same frame. Several followers may share
// one path; each keeps its own distance.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tf {

class Path;

class PathFollower : public Component {
  public:
    Ref<Object> path;
    float speed = 5;  // world units per second of game time
    bool started = false;
    bool orientToPath = true;
    bool loop = false;

    void describe(Fields& f) override;
    void onEnable() override;

    bool isFinished() const { return finished; }
    // Arc length travelled from the start of the path.
    float distance() const { return travelled; }
    // The Path component of `path`, or none.
    Path* pathComponent() const;

    // One frame of movement; the PathFollowers system calls it.
    void advance(float dt);

  private:
    friend class PathFollowers;

    void place(const Path& p);
    void endHere();

    float travelled = 0;
    bool finished = false;
    bool listed_ = false;  // held in the PathFollowers list
    bool warned_ = false;  // the missing-Path line was written
};

}  // namespace tf
