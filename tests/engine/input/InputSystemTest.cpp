/*
 * Feeds simulated fingers, keys and a mouse into the engine and checks what the static Input
 * queries report. The frame tests queue events on the driver, run a world frame, and only then
 * read Input, since it is the frame that turns waiting events into visible state. When a press and
 * its release arrive before the same frame, the release is held back a frame so that both can be
 * seen. The fixture is built anew for each test that uses it, while the key name test needs no
 * world at all.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Short enough that a few frames still count as a quick second tap; the tap test needs a full
// second to break the sequence.
constexpr float kStep = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  World world;
  // Built from world, and members are initialised in declaration order, so it must stay below
  // world.
  InputDriver driver{world};
  void Frame() { world.Frame(kStep); }
};

TEST_F(InputTest, FingerGoesThroughEveryPhaseAcrossFrames) {
  driver.PressFinger(3, {100, 200});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vector2(100, 200));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  driver.MoveFinger(3, {130, 190});
  driver.MoveFinger(3, {140, 180});  // two moves in one frame add up
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // Measured from the last reported position (100, 200) to (140, 180). Counting only the second
  // move would give (10, -10).
  EXPECT_EQ(t.deltaPosition, Vector2(40, -20));
  EXPECT_EQ(t.position, Vector2(140, 180));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero);

  driver.ReleaseFinger(3);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(140, 180));
  // An ended touch stays listed for the frame that reports Ended and is dropped by the next one.
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillShowBothPhases) {
  driver.PressFinger(0, {10, 10});
  driver.MoveFinger(0, {20, 10});
  driver.ReleaseFinger(0);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Only the press has been applied so far, so the position is still where the finger landed, not
  // the moved (20, 10).
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
  // The waiting move and release land together: the release keeps the moved position.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 10));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TouchesKeepPressOrderAndCloseRanksWhenOneLifts) {
  driver.PressFinger(5, {1, 1});
  Frame();
  driver.PressFinger(2, {2, 2});
  Frame();
  driver.PressFinger(9, {3, 3});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 9);
  driver.ReleaseFinger(2);
  Frame();
  // The lifted finger still counts here, because its Ended phase has to be readable for one frame.
  EXPECT_EQ(Input::TouchCount(), 3);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  // Finger 9 slid from index 2 to index 1. An index is therefore no stable identity across frames;
  // fingerId is.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
}

TEST_F(InputTest, CancelledTouchEndsAsCanceled) {
  driver.PressFinger(1, {0, 0});
  Frame();
  driver.CancelFinger(1);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstFingerCounts) {
  Input::SetMultiTouchEnabled(false);
  driver.PressFinger(0, {0, 0});
  driver.PressFinger(1, {5, 5});
  Frame();
  EXPECT_EQ(Input::TouchCount(), 1);
  driver.MoveFinger(1, {9, 9});  // the ignored finger stays silent
  driver.ReleaseFinger(0);
  // The first frame reports the release of finger 0, the second removes it. A count of 0 then also
  // shows that finger 1 was not promoted in its place.
  Frame();
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, QuickSecondTapNearTheFirstCountsTwo) {
  driver.PressFinger(0, {100, 100});
  Frame();
  driver.ReleaseFinger(0);
  Frame();
  Frame();
  // Lands 10 units from the first tap and two frames after its release was reported, close enough
  // in both space and time.
  driver.PressFinger(0, {110, 100});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  driver.ReleaseFinger(0);
  Frame();
  // The next press uses the same position, so only the elapsed second can set the count back to 1.
  world.Simulate(1.0f);
  driver.PressFinger(0, {110, 100});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

// GetKeyDown and GetKeyUp each hold for a single frame, while GetKey holds from the press until
// the release is reported and is already false in that frame.
TEST_F(InputTest, KeyDownHeldUp) {
  driver.KeyDown(KeyCode::P);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
  EXPECT_TRUE(Input::GetKey(KeyCode::P));
  EXPECT_TRUE(Input::AnyKeyDown());
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::P));
  EXPECT_TRUE(Input::GetKey(KeyCode::P));
  driver.KeyUp(KeyCode::P);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::P));
  EXPECT_FALSE(Input::GetKey(KeyCode::P));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::P));
}

TEST_F(InputTest, KeyTappedWithinOneFrameIsSeenDownThenUp) {
  driver.KeyDown(KeyCode::Space);
  driver.KeyUp(KeyCode::Space);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  // The key up is waiting for the next frame; reporting it now would merge the two edges.
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, MouseButtonsAndPosition) {
  driver.MoveMouse({50, 60});
  driver.MouseDown(0);
  Frame();
  EXPECT_TRUE(Input::MousePresent());
  EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  driver.MouseUp(0);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, GetTouchOutOfRangeLogsAndGivesDefault) {
  LogCapture capture(LogLevel::Error);
  const Touch t = Input::GetTouch(4);
  // A default Touch has fingerId 0, which is also a valid finger, so callers must check TouchCount
  // rather than the returned id.
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_TRUE(capture.Contains("out of range", LogLevel::Error));
}

TEST(KeyCodeNames, RoundTrip) {
  for (KeyCode k : {KeyCode::A, KeyCode::P, KeyCode::Z, KeyCode::Alpha0, KeyCode::Alpha9, KeyCode::UpArrow,
                    KeyCode::Space, KeyCode::Escape}) {
    auto parsed = KeyCodeFromName(KeyCodeName(k));
    // ASSERT rather than EXPECT, because dereferencing an empty optional below would be undefined.
    ASSERT_TRUE(parsed.has_value()) << KeyCodeName(k);
    EXPECT_EQ(*parsed, k);
  }
  // The name has to match in case: P is a key name, p is not.
  EXPECT_FALSE(KeyCodeFromName("p").has_value());
}

}  // namespace
