// A mouse that plays a ground level in a real window through SDL's event queue, the way a
// desktop player would: the left button, pressed on the vehicle, drives it (the pointer held
// over where it should go), and every so often the left button is let go, the right button
// clicks on the enemy to aim at (the turrets keep that direction) and the left button takes
// the vehicle again. One pointer carries both buttons, so it never holds both at once. The
// decisions (where to drive, what to aim at) are the ground driver's.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "app/ground_driver.h"
#include "level/game_play.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "vehicles/land_controller.h"

namespace tf::test {

class ScriptedMouse {
  public:
    // Frames of driving between two aiming clicks.
    static constexpr int kDriveFrames = 40;

    // The events of the next frame, for a window of `screen` pixels.
    std::vector<SDL_Event> next(World& world, vec2 screen) {
        std::vector<SDL_Event> out;
        ++frame_;
        auto* game = world.findComponent<GamePlay>();
        Camera* camera = Camera::main(world);
        if (!game || !camera) return out;
        screen_ = screen;
        switch (step_) {
            case Step::Start:
                // The first click starts the level, away from where the vehicle will stand.
                if (frame_ == 10) out.push_back(button(true, SDL_BUTTON_LEFT, {240, 700}));
                if (frame_ == 12) {
                    out.push_back(button(false, SDL_BUTTON_LEFT, {240, 700}));
                    step_ = Step::Grab;
                }
                return out;
            case Step::Grab:
                if (!game->isPlaying()) return out;
                if (LandController* v = vehicle(*game)) {
                    out.push_back(button(true, SDL_BUTTON_LEFT, onScreen(*camera, *v)));
                    step_ = Step::Drive;
                    driven_ = 0;
                }
                return out;
            case Step::Drive: {
                if (!game->isPlaying()) return out;
                LandController* v = vehicle(*game);
                if (!v) return out;
                brain_.update(world, *camera, *v, screen, scratch_, 0);
                scratch_.takeFrame();
                out.push_back(motion(brain_.grabScreenPoint()));
                if (++driven_ >= kDriveFrames && brain_.aimScreenPoint() &&
                    !GroundDriver::pressesInterface(world, *brain_.aimScreenPoint())) {
                    aim_ = *brain_.aimScreenPoint();
                    out.push_back(button(false, SDL_BUTTON_LEFT, brain_.grabScreenPoint()));
                    step_ = Step::AimDown;
                }
                return out;
            }
            case Step::AimDown:
                out.push_back(motion(aim_));
                out.push_back(button(true, SDL_BUTTON_RIGHT, aim_));
                step_ = Step::AimUp;
                ++aims_;
                return out;
            case Step::AimUp:
                out.push_back(button(false, SDL_BUTTON_RIGHT, aim_));
                step_ = Step::Grab;
                return out;
        }
        return out;
    }

    int aims() const { return aims_; }

  private:
    enum class Step { Start, Grab, Drive, AimDown, AimUp };

    static LandController* vehicle(GamePlay& game) {
        BaseController* b = game.getPlayer();
        return b ? dynamic_cast<LandController*>(b) : nullptr;
    }
    vec2 onScreen(const Camera& camera, const LandController& v) const {
        const vec3 s = camera.worldToScreenPoint(v.transform().position());
        return {s.x, s.y};
    }
    // Window points have their origin at the top left, the game's pixels at the bottom left.
    SDL_Event button(bool down, uint8_t which, vec2 at) const {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = which;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = int(at.x);
        e.button.y = int(screen_.y - at.y);
        return e;
    }
    SDL_Event motion(vec2 at) const {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = int(at.x);
        e.motion.y = int(screen_.y - at.y);
        return e;
    }

    GroundDriver brain_;
    TouchTracker scratch_;
    Step step_ = Step::Start;
    int frame_ = 0;
    int driven_ = 0;
    int aims_ = 0;
    vec2 aim_{0};
    vec2 screen_{480, 800};
};

}  // namespace tf::test
