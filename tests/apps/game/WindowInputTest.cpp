/*
 * Feeds hand-made SDL events to WindowInput and checks what becomes of them: touches in the
 * engine's input, a call of the size callback, or a quit request on the application. Touches are
 * read after a Step, while the size and the quit request are checked straight after Handle. The
 * events are plain structs, so no window is opened.
 */
#include "WindowInput.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "support/WorldFixture.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

namespace {

SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// For a size change SDL carries the new width in data1 and the height in data2; a close event
// needs neither.
SDL_Event Window(Uint8 what, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

class WindowInputTest : public enginetest::WorldFixture {
 protected:
  void TearDown() override {
    // The quit request belongs to the application, not to the world, so it would otherwise carry
    // over into the next test.
    engine::Application::ClearQuitRequest();
    WorldFixture::TearDown();
  }
};

TEST_F(WindowInputTest, TheLeftButtonIsOneFingerWithScreenYUp) {
  engine::InputDriver input(*world);
  WindowInput window(input, nullptr);
  // The height is needed to turn SDL's y, counted from the top, into the engine's, counted from
  // the bottom.
  window.SetHeight(100);
  window.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 20));
  Step();
  ASSERT_EQ(engine::Input::TouchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
  // A position is the middle of its pixel: x 10 becomes 10.5, and y 20 becomes 100 - 20 - 0.5 =
  // 79.5.
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.x, 10.5f);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.y, 79.5f) << "100 rows, row 20 from the top";
  window.Handle(Motion(30, 20));
  Step();
  ASSERT_EQ(engine::Input::TouchCount(), 1);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.x, 30.5f);
  // The right button is not a finger; releasing the left one ends the touch.
  window.Handle(Button(SDL_MOUSEBUTTONDOWN, 30, 20, SDL_BUTTON_RIGHT));
  window.Handle(Button(SDL_MOUSEBUTTONUP, 30, 20));
  Step();
  EXPECT_FALSE(window.FingerDown());
  // The touch count is checked one step after the release, because a touch can still be listed in
  // the frame it ends.
  Step();
  EXPECT_EQ(engine::Input::TouchCount(), 0);
  // Moving without a button held touches nothing.
  window.Handle(Motion(50, 50));
  Step();
  EXPECT_EQ(engine::Input::TouchCount(), 0);
}

TEST_F(WindowInputTest, ResizeSetsTheSizeAndClosingQuits) {
  engine::InputDriver input(*world);
  int width = 0, height = 0;
  WindowInput window(input, [&](int w, int h) {
    width = w;
    height = h;
  });
  window.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  window.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 480));
  EXPECT_EQ(width, 640) << "a zero size is no size";
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  window.Handle(Window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  // Cleared so that the next check shows SDL_QUIT asking to quit by itself.
  engine::Application::ClearQuitRequest();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  window.Handle(quit);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
