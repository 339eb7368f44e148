// The keyboard's keys and a game controller's buttons and sticks, as the game keys the
// virtual fingers understand (platform/input/game_keys.h). Game controllers are opened as
// they are plugged in and closed as they go; any of them drives the same fingers.
//
// | keys                         | game key                    |
// |------------------------------|-----------------------------|
// | arrows, W A S D              | up, down, left, right       |
// | I, K, J, L                   | aim-up, aim-down, aim-left, aim-right |
// | Space, Enter, keypad Enter   | press                       |
// | Tab / Shift+Tab              | next / previous             |
// | Escape, Backspace, AC Back   | back                        |
// | P                            | pause                       |
//
// Pads: the left stick drives, the right stick aims, A presses, B and Start are back, the
// D-pad moves the focus (gameKeyOfPadButton).
#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/input/game_keys.h"
#include "platform/input/virtual_fingers.h"

namespace tf {

std::optional<GameKey> gameKeyOfSdlKey(SDL_Keycode key, uint16_t modifiers);
std::optional<PadButton> padButtonOfSdl(uint8_t button);

class SdlGameKeys {
  public:
    explicit SdlGameKeys(VirtualFingers& fingers) : fingers_(fingers) {}
    ~SdlGameKeys();
    SdlGameKeys(const SdlGameKeys&) = delete;
    SdlGameKeys& operator=(const SdlGameKeys&) = delete;

    // Opens the game controllers already plugged in.
    void openPads();
    // Keys, pad buttons, sticks, and pads plugged in or pulled out.
    void handle(const SDL_Event& e);
    // Every open pad with rumble shakes.
    void rumble(float strength, float seconds);
    int padCount() const { return int(pads_.size()); }

  private:
    void open(int deviceIndex);
    VirtualFingers& fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    // Each stick's last position (y up), gathered axis by axis.
    vec2 left_{0}, right_{0};
};

}  // namespace tf
