// Touch input of the 3D view: which touch is the camera's, pinch zoom and its
// limits, taps on enemies and interactable objects, and drags.

#include "OrbitCameraFixture.h"

#include "_GameManagers/DontDestroyGameManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using orbittest::OrbitCameraFixture;

// Feeds scripted fingers to the orbit camera's touch handling and checks whether a press becomes a
// camera drag, a pinch, a tap or nothing. A test presses or moves fingers on the input, calls Step
// to run a frame, and then reads the touch handler, the camera distance, the occluder volume's
// scale or the taps recorded by the hub. The press frame records the start position or spread, so
// a Step has to separate the press from the first move. Table cases share one fixture and release
// their fingers before the next case.
class CameraTouchTest : public OrbitCameraFixture {
 protected:
  // A box straight ahead of the camera, under the screen's centre.
  engine::GameObject* BoxAhead(const std::string& tag, float distance = 8.0f) {
    engine::GameObject* box = Make("Box " + tag);
    box->SetTag(tag);
    box->GetTransform().SetPosition({0, 0, distance});
    box->AddComponent<engine::BoxCollider>();
    Step();
    return box;
  }
};

struct Finger {
  int id;
  Vector2 position;
};

// The finger numbers are touch ids, not places in the list: in the case with ids 7 and 3 the stick
// holds id 7, which is the first entry.
struct OwnershipCase {
  const char* name;
  std::vector<Finger> fingers;  // in press order
  int stickFinger;              // -1: the stick is not held
  int cameraFinger;             // -1: no camera touch
};

TEST_F(CameraTouchTest, TheStickOwnsItsTouchWhateverItsPlaceInTheList) {
  const std::vector<OwnershipCase> cases = {
      {"stick alone", {{0, {100, 100}}}, 0, -1},
      {"stick first, camera second", {{0, {100, 100}}, {1, {700, 300}}}, 0, 1},
      {"camera first, stick second", {{0, {700, 300}}, {1, {100, 100}}}, 1, 0},
      {"stick with a high finger id first", {{7, {100, 100}}, {3, {700, 300}}}, 7, 3},
      {"camera with a high finger id first", {{5, {700, 300}}, {2, {100, 100}}}, 2, 5},
      {"three fingers, no stick: the last, no pinch", {{0, {100, 100}}, {1, {300, 300}}, {2, {700, 400}}}, -1, 2},
      {"one finger, no stick", {{4, {650, 250}}}, -1, 4},
  };
  for (const OwnershipCase& c : cases) {
    SCOPED_TRACE(c.name);
    const float before = Body().CameraDistance;
    stick->pointerID = c.stickFinger;
    // The fingers go down before a single Step, so the handler meets them in the same frame and
    // must tell the stick's touch apart by its pointerID.
    for (const Finger& f : c.fingers) input->PressFinger(f.id, f.position);
    Step();
    if (c.cameraFinger < 0) {
      EXPECT_FALSE(touch->touchingRightScreen);
    } else {
      EXPECT_TRUE(touch->touchingRightScreen);
      for (const Finger& f : c.fingers)
        if (f.id == c.cameraFinger) {
          // The recorded position identifies the finger that was chosen, as the fingers of a case
          // start at different points.
          EXPECT_EQ(touch->lastPosition, f.position);
        }
    }
    // Every finger moves: only the camera's may drag, and nothing pinches.
    for (const Finger& f : c.fingers) input->MoveFinger(f.id, f.position + Vector2(30, 30));
    Step();
    EXPECT_EQ(touch->isRotating, c.cameraFinger >= 0);
    EXPECT_FLOAT_EQ(Body().CameraDistance, before);
    for (const Finger& f : c.fingers) input->ReleaseFinger(f.id);
    Step();
    EXPECT_FALSE(touch->touchingRightScreen);
    touch->isRotating = false;
  }
}

TEST_F(CameraTouchTest, DragsOfTheStickFingerNeverTurnThePivot) {
  stick->pointerID = 0;
  input->PressFinger(0, {100, 100});
  Step();
  for (int i = 1; i <= 30; ++i) {
    input->MoveFinger(0, {100.0f + 5.0f * i, 100});
    Step(1.0f / 60.0f);
  }
  EXPECT_FLOAT_EQ(pivot->targetAngleH, 0.0f);
  EXPECT_FALSE(touch->isRotating);
}

struct PinchCase {
  float spreadTo;  // finger 1's new x; the fingers start 100 px apart
  float change;    // of the camera distance after one move
};

// The ratio is the present spread over the spread at the press, here 100 px. From 0.9 to 1.1 the
// distance stays put; outside that band one move changes it by a fixed 0.5, so 1.15 and 2.0 both
// bring the camera from 6.0 to 5.5.
TEST_F(CameraTouchTest, APinchZoomsOnlyOutsideTheBandAroundItsStart) {
  const std::vector<PinchCase> cases = {
      {515.0f, -0.5f},  // 1.15: apart, nearer
      {485.0f, +0.5f},  // 0.85: together, farther
      {510.0f, 0.0f},   // 1.10
      {490.0f, 0.0f},   // 0.90
      {600.0f, -0.5f},  // 2.0
      {420.0f, +0.5f},  // 0.2
  };
  for (const PinchCase& c : cases) {
    SCOPED_TRACE(c.spreadTo);
    Body().CameraDistance = 6.0f;
    input->PressFinger(0, {400, 300});
    input->PressFinger(1, {500, 300});
    Step();
    EXPECT_FLOAT_EQ(touch->startZoomDistance, 100.0f);
    input->MoveFinger(1, {c.spreadTo, 300});
    Step();
    EXPECT_FLOAT_EQ(Body().CameraDistance, 6.0f + c.change);
    if (c.change != 0.0f) {
      EXPECT_FLOAT_EQ(volume->GetTransform().GetLocalScale().z, 6.0f + c.change);
    }
    input->ReleaseFinger(0);
    input->ReleaseFinger(1);
    Step();
  }
}

struct ZoomLimitCase {
  float from;
  bool fingersApart;
  float settlesAt;
};

// The bound is tested before the step, not after it: from 4.0 the distance goes 3.5, 3.0, 2.5 and
// stops there, because 3.0 still permits a step and 2.5 does not. Zooming out mirrors this at 20:
// 20.0 goes to 20.5, and 19.8 to 20.3. A distance can therefore end up to 0.5 outside its bound.
TEST_F(CameraTouchTest, ZoomStepsWhileTheFingersMoveAndStopsOneStepPastABound) {
  const std::vector<ZoomLimitCase> cases = {
      {3.2f, true, 2.7f}, {3.0f, true, 2.5f}, {19.8f, false, 20.3f}, {20.0f, false, 20.5f}, {4.0f, true, 2.5f}};
  for (const ZoomLimitCase& c : cases) {
    SCOPED_TRACE(c.from);
    Body().CameraDistance = c.from;
    input->PressFinger(0, {300, 300});
    input->PressFinger(1, {500, 300});
    Step();
    // The start stays the same for the whole pinch, so every move outside the band steps.
    for (int i = 1; i <= 10; ++i) {
      // The start spread is 200 px. Moving apart gives half spreads of 121 to 130, ratios 1.21 to
      // 1.30; moving together gives 69 to 60, ratios 0.69 to 0.60. Each of the ten moves is thus
      // outside the band.
      const float half = c.fingersApart ? 100.0f + 20.0f + i : 100.0f - 30.0f - i;
      input->MoveFinger(0, {400 - half, 300});
      input->MoveFinger(1, {400 + half, 300});
      Step();
    }
    EXPECT_NEAR(Body().CameraDistance, c.settlesAt, 1e-4f);
    EXPECT_NEAR(volume->GetTransform().GetLocalScale().z, c.settlesAt, 1e-4f) << "the occluder volume follows";
    input->ReleaseFinger(0);
    input->ReleaseFinger(1);
    Step();
  }
}

TEST_F(CameraTouchTest, TwoFingersDownOnOnePointStartThePinchFromTheFirstSpread) {
  Body().CameraDistance = 6.0f;
  input->PressFinger(0, {400, 300});
  input->PressFinger(1, {400, 300});
  Step();
  // A spread of 0 cannot serve as a divisor, so the first frame with a real spread, 200 px,
  // becomes the start and does not zoom itself.
  EXPECT_FLOAT_EQ(touch->startZoomDistance, 0.0f);
  input->MoveFinger(1, {600, 300});
  Step();
  EXPECT_FLOAT_EQ(Body().CameraDistance, 6.0f) << "no ratio against a distance of 0";
  EXPECT_FLOAT_EQ(touch->startZoomDistance, 200.0f);
  EXPECT_TRUE(std::isfinite(Body().CameraDistance));
  input->MoveFinger(1, {650, 300});  // 250 / 200 = 1.25
  Step();
  EXPECT_FLOAT_EQ(Body().CameraDistance, 5.5f);
}

TEST_F(CameraTouchTest, AFirstTouchSelectsAnEnemyOrAnInteractableOrStartsADragOnNothing) {
  struct TapCase {
    const char* tag;  // null: nothing under the finger
    bool zoneOpen;
    size_t enemyTaps;
    int opened;
    bool drags;
  };
  const std::vector<TapCase> cases = {
      {"Enemy", true, 1, 0, false},
      {"InteractableObject", true, 0, 1, false},
      {"InteractableObject", false, 0, 0, false},
      {"Ground", true, 0, 0, false},
      {nullptr, true, 0, 0, true},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.tag ? c.tag : "nothing");
    hub->enemyTaps.clear();
    zone->isCanInteract = c.zoneOpen;
    orbittest::Chest* chest = nullptr;
    engine::GameObject* box = nullptr;
    if (c.tag) {
      box = BoxAhead(c.tag);
      // The box gets a Chest whatever its tag, so the opened count of 0 for Enemy and Ground shows
      // that the tag decides, not the component.
      chest = box->AddComponent<orbittest::Chest>();
    }
    input->PressFinger(0, Center());
    Step();
    EXPECT_EQ(hub->enemyTaps.size(), c.enemyTaps);
    if (c.enemyTaps) {
      EXPECT_EQ(hub->enemyTaps[0], box->GetComponent<engine::Collider>());
    }
    if (chest) {
      EXPECT_EQ(chest->opened, c.opened);
    }
    // The Ground case neither taps nor opens, yet does not drag either: a hit on a collider is
    // enough to rule the drag out.
    EXPECT_EQ(touch->touchingRightScreen, c.drags);
    if (c.tag) {
      EXPECT_EQ(touch->collider_hit.Get(), box->GetComponent<engine::Collider>());
    }
    input->MoveFinger(0, Center() + Vector2(20, 0));
    Step();
    EXPECT_EQ(touch->isRotating, c.drags) << "only a touch that hit nothing drags";
    input->ReleaseFinger(0);
    Step();
    touch->isRotating = false;
    // Removed at once, because the next case puts its box at the same place and the last case
    // needs an empty ray.
    if (box) engine::DestroyImmediate(box);
    Step();
  }
}

TEST_F(CameraTouchTest, ATapBeyondTheRayLengthHitsNothingAndDrags) {
  // At 40 units the box lies past the ray's reach, while the default 8 is within it.
  BoxAhead("Enemy", 40.0f);
  input->PressFinger(0, Center());
  Step();
  EXPECT_TRUE(hub->enemyTaps.empty());
  EXPECT_TRUE(touch->touchingRightScreen);
}

TEST_F(CameraTouchTest, ADragReportsItsStepsAndEndsWithTheTouchOrItsCancel) {
  auto* manager = Make("Game Manager")->AddComponent<game::DontDestroyGameManager>();
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "lifted");
    input->PressFinger(0, {600, 300});
    Step();
    EXPECT_TRUE(manager->IsRotatingZone) << "boats hear of the drag";
    input->MoveFinger(0, {612, 295});
    Step();
    EXPECT_TRUE(touch->isDragging);
    // The deltas are measured from the last position: 612 - 600 = 12 and 295 - 300 = -5.
    // lastPosition then moves on, so the next delta would start from (612, 295).
    EXPECT_FLOAT_EQ(touch->rotateDeltaX, 12.0f);
    EXPECT_FLOAT_EQ(touch->rotateDeltaY, -5.0f);
    EXPECT_EQ(touch->lastPosition, Vector2(612, 295));
    if (cancel)
      input->CancelFinger(0);
    else
      input->ReleaseFinger(0);
    Step();
    EXPECT_FALSE(touch->touchingRightScreen);
    EXPECT_FALSE(touch->isDragging);
    EXPECT_FALSE(touch->isRotating);
    EXPECT_FALSE(manager->IsRotatingZone);
  }
}

TEST_F(CameraTouchTest, ATouchOnTheHudNeitherTapsNorDragsButADragMayCrossIt) {
  engine::UISystem::Current()->SetScreenSize({kScreenWidth, kScreenHeight});
  engine::RectTransform* canvasRect = engine::RectTransform::Create("HUD Canvas");
  canvasRect->GetGameObject().AddComponent<engine::Canvas>();
  canvasRect->GetGameObject().AddComponent<engine::GraphicRaycaster>();
  engine::RectTransform* button = engine::RectTransform::Create("Skill Button", canvasRect);
  button->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Anchored at the centre, the 200 px square reaches 100 px each way, so both the press at the
  // centre and the 30 px slide below stay on the button.
  button->SetSizeDelta({200, 200});
  button->SetAnchoredPosition({0, 0});
  button->GetGameObject().AddComponent<engine::Image>();
  engine::UISystem::Current()->RefreshCanvases();
  BoxAhead("Enemy");

  input->PressFinger(0, Center());
  Step();
  EXPECT_TRUE(hub->enemyTaps.empty()) << "the enemy behind the button is not tapped";
  EXPECT_FALSE(touch->touchingRightScreen);
  input->MoveFinger(0, Center() + Vector2(30, 0));
  Step();
  EXPECT_FALSE(touch->isRotating);
  input->ReleaseFinger(0);
  Step();

  // A drag begun on open sky goes on over the button.
  input->PressFinger(1, {900, 550});
  Step();
  input->MoveFinger(1, {880, 540});
  Step();
  ASSERT_TRUE(touch->isDragging);
  // The button matters only at the press: the same point that refused finger 0 accepts the move of
  // finger 1, whose drag is already running.
  input->MoveFinger(1, Center());
  Step();
  EXPECT_TRUE(touch->isRotating);
  EXPECT_EQ(touch->lastPosition, Center());
}

}  // namespace
