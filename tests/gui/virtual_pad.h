// A game controller that SDL makes up, for the window tests: plugging it in and out, moving
// its sticks and hearing its rumble need no device.
#pragma once

#include <SDL.h>

#include <vector>

namespace tf::test {

// Attached at construction (SDL_INIT_GAMECONTROLLER must be up: a DesktopHost opens it),
// detached by unplug() or at the end; `rumbles` hears the low-frequency strength of each call.
struct VirtualPad {
    std::vector<Uint16> rumbles;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
    VirtualPad() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "Three Fronts test pad";
        d.userdata = this;
        d.Rumble = [](void* self, Uint16 low, Uint16) -> int {
            static_cast<VirtualPad*>(self)->rumbles.push_back(low);
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&d);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { unplug(); }
    void unplug() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        index = -1;
    }
};

}  // namespace tf::test
