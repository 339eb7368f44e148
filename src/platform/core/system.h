// An engine service that takes part in the frame: physics, tweens, clips, path followers,
// effects, culling. Systems run in the order they were added, at their places in the frame.
#pragma once

#include <string>

namespace tf {

class System {
  public:
    virtual ~System() = default;
    // After the fixed-step hooks: one physics step, then its contact hooks.
    virtual void fixedStep(float /*dt*/) {}
    // After the frame hooks and the sequences: tweens, clips, path followers, effects.
    virtual void update(float /*dt*/) {}
    // Cameras cull; visibility hooks.
    virtual void cull() {}
    // With the removals and the scene load, at the very end of the frame.
    virtual void endOfFrame() {}
};

// What the host offers the game beyond drawing and sound.
class HostServices {
  public:
    virtual ~HostServices() = default;
    virtual void openUrl(const std::string& url) = 0;
    // The screen (or window drawable) in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual bool renderTexturesSupported() const { return false; }
    // Whether the program may end itself when the game quits: a desktop window or a headless
    // run can; a web page cannot close its tab, so there the game stays up instead.
    virtual bool canQuit() const { return true; }
    // Shakes the player's gamepad, where one with rumble is plugged in: `strength` 0..1 for
    // `seconds`. A later call replaces one still running. Hosts without pads do nothing.
    virtual void rumble(float /*strength*/, float /*seconds*/) {}
};

}  // namespace tf
