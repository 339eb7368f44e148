/*
 * Turns keys, pad buttons and sticks into names and back, and maps pad buttons to keys and keys to
 * screen directions. Key and button names sit in tables indexed by enumerator, which the parsers
 * search, so both ways agree. Nothing here keeps state, and an unknown name yields nullopt.
 */
#include "platform/input/game_keys.h"

#include <array>

namespace tf {

namespace {

// Must follow GameKey's order, since the enumerator is the index: "left" at 2 is GameKey::Left.
// One name too few still compiles and leaves a null pointer at the end.
constexpr std::array<const char*, kGameKeyCount> kKeyNames = {
    "up",         "down",       "left",        "right", "aim-up",   "aim-down",
    "aim-left",   "aim-right",  "press",       "next",  "previous", "focus-up",
    "focus-down", "focus-left", "focus-right", "back",  "pause",
};

// In PadButton's order for the same reason. The size is written by hand, so a new button must
// raise it too, or its name lookup reads past the end.
constexpr std::array<const char*, 10> kButtonNames = {
    "a", "b", "x", "y", "back", "start", "dpad-up", "dpad-down", "dpad-left", "dpad-right",
};

template <class E, size_t N>
std::optional<E> parseName(const std::array<const char*, N>& names, std::string_view s) {
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) return E(i);
    return std::nullopt;
}

}  // namespace

const char* gameKeyName(GameKey k) {
    return kKeyNames[size_t(k)];
}

std::optional<GameKey> parseGameKey(std::string_view name) {
    return parseName<GameKey>(kKeyNames, name);
}

const char* padButtonName(PadButton b) {
    return kButtonNames[size_t(b)];
}

std::optional<PadButton> parsePadButton(std::string_view name) {
    return parseName<PadButton>(kButtonNames, name);
}

std::optional<GameKey> gameKeyOfPadButton(PadButton b) {
    switch (b) {
        case PadButton::A:
            return GameKey::Press;
        case PadButton::B:
        case PadButton::Start:
            return GameKey::Back;
        case PadButton::DpadUp:
            return GameKey::FocusUp;
        case PadButton::DpadDown:
            return GameKey::FocusDown;
        case PadButton::DpadLeft:
            return GameKey::FocusLeft;
        case PadButton::DpadRight:
            return GameKey::FocusRight;
        // The pad's own Back gives no key, unlike B and Start.
        case PadButton::X:
        case PadButton::Y:
        case PadButton::Back:
            return std::nullopt;
    }
    return std::nullopt;
}

const char* padStickName(PadStick s) {
    return s == PadStick::Left ? "left" : "right";
}

std::optional<PadStick> parsePadStick(std::string_view name) {
    if (name == "left") return PadStick::Left;
    if (name == "right") return PadStick::Right;
    return std::nullopt;
}

vec2 directionOf(GameKey k) {
    switch (k) {
        case GameKey::Up:
        case GameKey::AimUp:
        case GameKey::FocusUp:
            return {0, 1};
        case GameKey::Down:
        case GameKey::AimDown:
        case GameKey::FocusDown:
            return {0, -1};
        case GameKey::Left:
        case GameKey::AimLeft:
        case GameKey::FocusLeft:
            return {-1, 0};
        case GameKey::Right:
        case GameKey::AimRight:
        case GameKey::FocusRight:
            return {1, 0};
        // Press, Next, Previous, Back and Pause have no direction, so they give zero.
        default:
            return {0, 0};
    }
}

}  // namespace tf
