// SDL events made up for the window tests, and what the game saw of a frame as one line.
#pragma once

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/core/world.h"

namespace tf::test {

inline SDL_Event keyEvent(bool down, SDL_Keycode k, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// "id:phase@x,y" per touch, in id order, positions rounded to whole pixels.
inline std::string touchesText(World& w) {
    std::string s;
    for (const Touch& t : w.input().touches())
        s += (s.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + touchPhaseName(t.phase) +
             "@" + std::to_string(int(std::lround(t.position.x))) + "," +
             std::to_string(int(std::lround(t.position.y)));
    return s;
}

}  // namespace tf::test
