/*
 * Translates SDL's key, button and stick events into calls on one shared VirtualFingers. handle
 * takes the events one at a time: keys and buttons pass through the lookup functions and become
 * presses or releases, while axis events update left_ and right_, which are then sent on as whole
 * stick positions. Pads enter pads_ through open, whether found by openPads or announced by an
 * event, and are filed by instance id. The pads share the two stick positions, so they act as one.
 */
#include "hosts/desktop/sdl_game_keys.h"

#include <algorithm>

namespace tf {

// Key codes follow the keyboard layout, so W A S D are the keys that type those letters, wherever
// they sit. The modifiers matter to Tab alone.
std::optional<GameKey> gameKeyOfSdlKey(SDL_Keycode key, uint16_t modifiers) {
    switch (key) {
        case SDLK_UP:
        case SDLK_w:
            return GameKey::Up;
        case SDLK_DOWN:
        case SDLK_s:
            return GameKey::Down;
        case SDLK_LEFT:
        case SDLK_a:
            return GameKey::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return GameKey::Right;
        case SDLK_i:
            return GameKey::AimUp;
        case SDLK_k:
            return GameKey::AimDown;
        case SDLK_j:
            return GameKey::AimLeft;
        case SDLK_l:
            return GameKey::AimRight;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return GameKey::Press;
        case SDLK_TAB:
            return (modifiers & KMOD_SHIFT) ? GameKey::Previous : GameKey::Next;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return GameKey::Back;
        case SDLK_p:
            return GameKey::Pause;
        default:
            return std::nullopt;
    }
}

// Shoulders, stick clicks and the guide button have no PadButton here and give nothing.
std::optional<PadButton> padButtonOfSdl(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// SDL_Quit, which SdlWindow's destructor calls, closes controllers itself, so this object has to
// go before it.
SdlGameKeys::~SdlGameKeys() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void SdlGameKeys::openPads() {
    // A negative count, SDL's sign of an error, simply skips the loop.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) open(i);
}

// Takes a device index, which is only a place in SDL's present list and shifts as pads come and
// go; the instance id stays the same while the pad is connected, so that is the map's key.
void SdlGameKeys::open(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL also announces pads that were there at the start, so one found by openPads can come
    // again. Opening it twice would raise SDL's reference count, and the single close would not
    // let it go.
    if (id < 0 || pads_.count(id)) return;
    // A failed open is not stored, so the loops over pads_ meet no null pointer.
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_[id] = pad;
}

void SdlGameKeys::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            // The modifiers are those at the moment of this event, not those of the matching
            // press.
            const auto k = gameKeyOfSdlKey(e.key.keysym.sym, e.key.keysym.mod);
            // Tab's release lets go of both of its keys: Shift may have changed meanwhile.
            if (k && e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_TAB) {
                // For example, Shift+Tab presses Previous; if Shift is let go first, Tab's release
                // maps to Next and Previous would stay held.
                fingers_.key(GameKey::Next, false);
                fingers_.key(GameKey::Previous, false);
            } else if (k) {
                fingers_.key(*k, e.type == SDL_KEYDOWN);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In this event "which" is a device index; in the removal below it is an instance id.
            open(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            // A pad pulled out mid-move must not leave a finger pushing.
            left_ = right_ = vec2(0);
            // The positions belong to all pads together, so another pad's held stick counts as
            // centred until its next axis event.
            fingers_.stick(PadStick::Left, left_);
            fingers_.stick(PadStick::Right, right_);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto b = padButtonOfSdl(e.cbutton.button))
                if (const auto k = gameKeyOfPadButton(*b))
                    fingers_.key(*k, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        // An event carries one axis, so the other keeps its value from earlier events. The
        // negative side reaches one step further: -32768 / 32767 falls just below -1 and is raised
        // to -1.
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's axes run from -32768 to 32767 with y down; the game's screen has y up.
            const float v = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    left_.x = v;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // A stick pushed halfway up reports about -16384, so v is about -0.5 and 0.5
                    // is stored.
                    left_.y = -v;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    right_.x = v;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    right_.y = -v;
                    break;
                default:
                    return;  // the triggers do nothing
            }
            fingers_.stick(PadStick::Left, left_);
            fingers_.stick(PadStick::Right, right_);
            break;
        }
        default:
            break;
    }
}

void SdlGameKeys::rumble(float strength, float seconds) {
    // Clamped before the conversion, as a float outside the range of Uint16 has no defined result.
    // A strength of 0.5 gives 32767.
    const auto level = Uint16(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    // A negative time counts as zero; 0.25 seconds gives 250.
    const auto ms = Uint32(std::max(0.0f, seconds) * 1000);
    // Pads without rumble refuse the call; nothing else is to be done about it.
    for (auto& [id, pad] : pads_) SDL_GameControllerRumble(pad, level, level, ms);
}

}  // namespace tf
