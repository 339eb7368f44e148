// What a keyboard or gamepad can ask of the game, named apart from any device: the hosts map
// their keys and buttons onto these, input scripts name them, and the virtual fingers turn
// them into the touches and back key the game reads.
//
//     up, down, left, right     the drive finger (menus: the focus)
//     aim-up ... aim-right      the aiming finger
//     press                     presses the focused button
//     next, previous            the focus in reading order
//     focus-up ... focus-right  the focus, whatever is on screen (a pad's D-pad)
//     back                      the back key
//     pause                     pauses a level in play, never resumes it
#pragma once

#include <optional>
#include <string_view>

#include "platform/math/math.h"

namespace tf {

enum class GameKey {
    Up,
    Down,
    Left,
    Right,
    AimUp,
    AimDown,
    AimLeft,
    AimRight,
    Press,
    Next,
    Previous,
    FocusUp,
    FocusDown,
    FocusLeft,
    FocusRight,
    Back,
    Pause,
};
constexpr int kGameKeyCount = int(GameKey::Pause) + 1;

const char* gameKeyName(GameKey k);
std::optional<GameKey> parseGameKey(std::string_view name);

// A game controller's buttons, by their place on the pad (A is the lower face button).
enum class PadButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
const char* padButtonName(PadButton b);
std::optional<PadButton> parsePadButton(std::string_view name);
// What a pad button does: A presses, B and Start are the back key, the D-pad moves the focus.
std::optional<GameKey> gameKeyOfPadButton(PadButton b);

enum class PadStick { Left, Right };
const char* padStickName(PadStick s);
std::optional<PadStick> parsePadStick(std::string_view name);

// One step in a direction on screen (y up), for the keys that move a finger or the focus.
vec2 directionOf(GameKey k);

}  // namespace tf
