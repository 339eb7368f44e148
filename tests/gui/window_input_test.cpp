// The mouse and a touch screen arrive as fingers with phases: events pushed into the window's
// queue, one frame at a time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gui/gui_world.h"
#include "gui/sdl_test_events.h"
#include "hosts/desktop/desktop_host.h"

namespace tf {
namespace {

SDL_Event mouseButton(bool down, uint8_t button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float u, float v) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = u;
    e.tfinger.y = v;
    return e;
}

class WindowInput : public ::testing::Test {
  protected:
    void SetUp() override {
        world_ = test::guiWorld("gui_pixels.json");
        host_ = std::make_unique<DesktopHost>(*world_, DesktopOptions{});
        std::string error;
        ASSERT_TRUE(host_->open(error)) << error;
        host_->step(1.0f / 60);
    }
    // Pushes the events, runs a frame, and says what the game saw.
    std::string frame(std::vector<SDL_Event> events) {
        for (SDL_Event& e : events) SDL_PushEvent(&e);
        host_->step(1.0f / 60);
        return test::touchesText(*world_);
    }
    std::unique_ptr<World> world_;
    std::unique_ptr<DesktopHost> host_;
};

TEST_F(WindowInput, MouseDragIsFingerZeroWithPhases) {
    // Window points have the origin at the top left; the game's pixels at the bottom left.
    EXPECT_EQ(frame({mouseButton(true, SDL_BUTTON_LEFT, 100, 200)}), "0:began@100,600");
    EXPECT_EQ(frame({mouseMove(130, 250), mouseMove(150, 260)}), "0:moved@150,540");
    EXPECT_EQ(world_->input().touches()[0].deltaPosition, vec2(50, -60));
    EXPECT_EQ(frame({}), "0:stationary@150,540");
    EXPECT_EQ(frame({mouseButton(false, SDL_BUTTON_LEFT, 150, 260)}), "0:ended@150,540");
    EXPECT_EQ(frame({}), "");
}

TEST_F(WindowInput, RightButtonAddsASecondFingerAtThePointer) {
    EXPECT_EQ(frame({mouseButton(true, SDL_BUTTON_LEFT, 100, 700)}), "0:began@100,100");
    EXPECT_EQ(frame({mouseButton(true, SDL_BUTTON_RIGHT, 100, 700)}),
              "0:stationary@100,100 1:began@100,100");
    EXPECT_EQ(frame({mouseMove(300, 700)}), "0:moved@300,100 1:moved@300,100");
    EXPECT_EQ(frame({mouseButton(false, SDL_BUTTON_LEFT, 300, 700)}),
              "0:ended@300,100 1:stationary@300,100");
    EXPECT_EQ(frame({}), "1:stationary@300,100");
}

TEST_F(WindowInput, TouchFingersTakeTheLowestFreeId) {
    const float u = 0.25f, v = 0.5f;  // 120, 400 in game pixels
    EXPECT_EQ(frame({finger(SDL_FINGERDOWN, 501, u, v), finger(SDL_FINGERDOWN, 502, u, v)}),
              "0:began@120,400 1:began@120,400");
    EXPECT_EQ(frame({finger(SDL_FINGERUP, 501, u, v)}), "0:ended@120,400 1:stationary@120,400");
    // Id 0 is free again: the next finger takes it, not 2.
    EXPECT_EQ(frame({finger(SDL_FINGERDOWN, 503, 0.5f, 0.25f)}),
              "0:began@240,600 1:stationary@120,400");
    EXPECT_EQ(frame({finger(SDL_FINGERMOTION, 502, 0.5f, 0.5f)}),
              "0:stationary@240,600 1:moved@240,400");
}

TEST_F(WindowInput, EscapeAndBackspaceAreTheBackKey) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        frame({test::keyEvent(true, k)});
        EXPECT_TRUE(world_->input().backKeyDown()) << SDL_GetKeyName(k);
        frame({});
        EXPECT_FALSE(world_->input().backKeyDown()) << "only in the frame it went down";
    }
}

TEST_F(WindowInput, TheGameSeesTheWindowsNewSize) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 500);
    SDL_PumpEvents();
    frame({});
    EXPECT_EQ(host_->screenWidth(), 600);
    EXPECT_EQ(host_->screenHeight(), 500);
    // Positions follow the new size: the bottom left stays the origin.
    EXPECT_EQ(frame({mouseButton(true, SDL_BUTTON_LEFT, 10, 490)}), "0:began@10,10");
}

TEST_F(WindowInput, ClosingTheWindowQuitsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(host_->run(), 0);
    EXPECT_TRUE(world_->quitRequested());
}

}  // namespace
}  // namespace tf
