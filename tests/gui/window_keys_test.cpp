// The keyboard and a gamepad in a real window: SDL events pushed into its queue become the
// fingers, back key and pause the game reads. No pad needs to be plugged in.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_world.h"
#include "gui/sdl_test_events.h"
#include "gui/virtual_pad.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/sdl_game_keys.h"

namespace tf {
namespace {

SDL_Event padButton(bool down, uint8_t b) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = b;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event padAxis(uint8_t axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// The frame's touches, then " back" and " pause" when they went down.
std::string seen(World& w) {
    std::string s = test::touchesText(w);
    if (w.input().backKeyDown()) s += " back";
    if (w.input().pauseDown()) s += " pause";
    return s;
}

class WindowKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        world_ = test::guiWorld("gui_pixels.json");  // no buttons: the keys steer
        DesktopOptions o;
        o.fixedStep = true;
        host_ = std::make_unique<DesktopHost>(*world_, o);
        std::string error;
        ASSERT_TRUE(host_->open(error)) << error;
        host_->step(1.0f / 60);
    }
    std::string frame(std::vector<SDL_Event> events = {}) {
        for (SDL_Event& e : events) SDL_PushEvent(&e);
        host_->step(1.0f / 60);
        return seen(*world_);
    }
    std::unique_ptr<World> world_;
    std::unique_ptr<DesktopHost> host_;
};

TEST_F(WindowKeys, KeysBecomeFingersTheBackKeyAndThePause) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> down;
        const char* first;   // the frame the key goes down
        const char* second;  // the frame after, still held
    };
    // 600 px a second: 10 px a frame from the middle of the 480×800 window.
    const Case cases[] = {
        {"right arrow", {test::keyEvent(true, SDLK_RIGHT)}, "0:began@240,400", "0:moved@250,400"},
        {"D", {test::keyEvent(true, SDLK_d)}, "0:began@240,400", "0:moved@250,400"},
        {"W", {test::keyEvent(true, SDLK_w)}, "0:began@240,400", "0:moved@240,410"},
        {"A and S",
         {test::keyEvent(true, SDLK_a), test::keyEvent(true, SDLK_s)},
         "0:began@240,400",
         "0:moved@233,393"},
        {"I aims", {test::keyEvent(true, SDLK_i)}, "0:began@240,600", "0:moved@240,610"},
        // The aim finger comes down again where it lifted last.
        {"L aims", {test::keyEvent(true, SDLK_l)}, "0:began@240,610", "0:moved@250,610"},
        {"Space taps", {test::keyEvent(true, SDLK_SPACE)}, "0:began@240,400", "0:ended@240,400"},
        {"Enter taps", {test::keyEvent(true, SDLK_RETURN)}, "0:began@240,400", "0:ended@240,400"},
        {"Escape", {test::keyEvent(true, SDLK_ESCAPE)}, " back", ""},
        {"Backspace", {test::keyEvent(true, SDLK_BACKSPACE)}, " back", ""},
        {"P", {test::keyEvent(true, SDLK_p)}, " pause", ""},
        {"a key the game does not use", {test::keyEvent(true, SDLK_z)}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frame(c.down), c.first);
        EXPECT_EQ(frame(), c.second);
        std::vector<SDL_Event> up;
        for (const SDL_Event& e : c.down) up.push_back(test::keyEvent(false, e.key.keysym.sym));
        frame(up);
        frame();
        EXPECT_EQ(frame(), "") << "all let go";
    }
}

TEST_F(WindowKeys, APadsSticksDriveAndAimItsButtonsPressAndGoBack) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> down, up;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        // Full tilt right: 10 px a frame, as a held key.
        {"left stick right",
         {padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767)},
         {padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0)},
         "0:began@240,400",
         "0:moved@250,400"},
        // SDL's y grows downwards; pushed up, the finger goes up the screen.
        {"left stick up",
         {padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768)},
         {padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0)},
         "0:began@240,400",
         "0:moved@240,410"},
        {"left stick barely pushed",
         {padAxis(SDL_CONTROLLER_AXIS_LEFTX, 5000)},
         {padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0)},
         "",
         ""},
        // The right stick places the aim finger 0.3 screen heights out from the middle.
        {"right stick left",
         {padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32768)},
         {padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0)},
         "0:began@0,400",
         "0:stationary@0,400"},
        {"A taps",
         {padButton(true, SDL_CONTROLLER_BUTTON_A)},
         {padButton(false, SDL_CONTROLLER_BUTTON_A)},
         "0:began@240,400",
         "0:ended@240,400"},
        {"B",
         {padButton(true, SDL_CONTROLLER_BUTTON_B)},
         {padButton(false, SDL_CONTROLLER_BUTTON_B)},
         " back",
         ""},
        {"Start",
         {padButton(true, SDL_CONTROLLER_BUTTON_START)},
         {padButton(false, SDL_CONTROLLER_BUTTON_START)},
         " back",
         ""},
        {"the D-pad moves only a focus",
         {padButton(true, SDL_CONTROLLER_BUTTON_DPAD_UP)},
         {padButton(false, SDL_CONTROLLER_BUTTON_DPAD_UP)},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frame(c.down), c.first);
        EXPECT_EQ(frame(), c.second);
        frame(c.up);
        frame();
        EXPECT_EQ(frame(), "") << "all let go";
    }
}

TEST_F(WindowKeys, PullingOutAPadOrLeavingTheWindowLetsGoOfEverything) {
    EXPECT_EQ(frame({padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767)}), "0:began@240,400");
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 12345;
    EXPECT_EQ(frame({removed}), "0:ended@240,400");

    EXPECT_EQ(frame({test::keyEvent(true, SDLK_RIGHT)}), "0:began@240,400");
    SDL_Event left{};
    left.type = SDL_WINDOWEVENT;
    left.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    left.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    // The key's release never comes: the finger lifts, and the game is asked to pause.
    EXPECT_EQ(frame({left}), "0:ended@240,400 pause");
    EXPECT_EQ(frame(), "");
}

TEST_F(WindowKeys, APadPluggedInDrivesRumblesAndLetsGoWhenPulledOut) {
    test::VirtualPad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    frame();  // the pad arrives and is opened
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_EQ(frame(), "0:began@240,400");
    EXPECT_EQ(frame(), "0:moved@250,400");
    host_->rumble(0.45f, 0.15f);
    ASSERT_EQ(pad.rumbles.size(), 1u);
    EXPECT_NEAR(pad.rumbles[0], 0.45 * 0xffff, 1);
    pad.unplug();
    EXPECT_EQ(frame(), "0:ended@250,400");
    EXPECT_EQ(frame(), "");
}

TEST(SdlGameKeys, TabAndShiftTabStepTheFocusBothWays) {
    EXPECT_EQ(gameKeyOfSdlKey(SDLK_TAB, KMOD_NONE), GameKey::Next);
    EXPECT_EQ(gameKeyOfSdlKey(SDLK_TAB, KMOD_LSHIFT), GameKey::Previous);
    EXPECT_EQ(gameKeyOfSdlKey(SDLK_KP_ENTER, KMOD_NONE), GameKey::Press);
    EXPECT_EQ(padButtonOfSdl(SDL_CONTROLLER_BUTTON_DPAD_LEFT), PadButton::DpadLeft);
    EXPECT_EQ(gameKeyOfPadButton(PadButton::DpadLeft), GameKey::FocusLeft);
    EXPECT_EQ(gameKeyOfPadButton(PadButton::X), std::nullopt);
}

}  // namespace
}  // namespace tf
