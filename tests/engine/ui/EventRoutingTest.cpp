/*
 * Simulates fingers and the mouse on a small UI and checks which objects receive pointer events
 * and in what order. Recorder components turn each callback into a line of text, and the tests
 * compare these lines with the expected sequence. Input goes through the fixture's fake input, and
 * a Frame call lets the event system process it. The fixture's canvas is 1000 by 2000 with its
 * centre at (500, 1000), so an image placed at {0, 0} lies under a tap on that point.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPhysicsRaycaster.h"
#include "engine/ui/Mask.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Components are created by the engine and hold no link to the fixture, so they reach its log
// through this pointer. They use it without a null check, so an EventRoutingTest must be alive
// whenever a handler runs.
std::vector<std::string>* g_log = nullptr;

// Implements the whole set of click, hover and drag handlers, so an event that reaches the object
// leaves a line such as "front:down#0": object name, event, pointer id.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
  void Note(const char* what, const PointerEventData& d) {
    g_log->push_back(GetGameObject().GetName() + ":" + what + "#" + std::to_string(d.pointerId));
  }
  void OnPointerDown(PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(PointerEventData& d) override { Note("click", d); }
  void OnPointerEnter(PointerEventData& d) override { Note("enter", d); }
  void OnPointerExit(PointerEventData& d) override { Note("exit", d); }
  void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
  void OnDrag(PointerEventData& d) override { Note("drag", d); }
  void OnEndDrag(PointerEventData& d) override { Note("end", d); }
};

// Handles the press alone, so up and click find no handler on this object. Its lines carry no
// pointer id.
struct DownOnly : Component, IPointerDownHandler {
  void OnPointerDown(PointerEventData& /*d*/) override { g_log->push_back(GetGameObject().GetName() + ":down"); }
};

class EventRoutingTest : public UiFixture {
 protected:
  EventRoutingTest() { g_log = &log; }
  ~EventRoutingTest() override { g_log = nullptr; }
  Recorder* Rec(Image* image) { return image->GetGameObject().AddComponent<Recorder>(); }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventRoutingTest, TapGoesToTheTopMostGraphic) {
  Image* back = Img("back", nullptr, {0, 0}, {400, 400});
  Image* front = Img("front", nullptr, {0, 0}, {100, 100});  // later sibling: drawn on top
  Rec(back);
  Rec(front);
  Tap({500, 1000});
  EXPECT_EQ(log, (Log{"front:enter#0", "front:down#0", "front:up#0", "front:click#0", "front:exit#0"}));
  log.clear();
  // The front image spans x 450 to 550 and the back one 300 to 700, so x 650 touches only the
  // back.
  Tap({650, 1000});
  EXPECT_EQ(log, (Log{"back:enter#0", "back:down#0", "back:up#0", "back:click#0", "back:exit#0"}));
}

TEST_F(EventRoutingTest, EventsBubbleToTheNearestHandler) {
  Image* panel = Img("panel", nullptr, {0, 0}, {400, 400});
  panel->GetGameObject().AddComponent<DownOnly>();
  // The icon has no handler of its own, so its press climbs to the panel. The recorder on "side"
  // covers x 775 to 825 and must stay silent.
  Img("icon", panel->GetRectTransform(), {0, 0}, {50, 50});
  Rec(Img("side", nullptr, {300, 0}, {50, 50}));
  Tap({500, 1000});
  EXPECT_EQ(log, (Log{"panel:down"}));  // no click handler there: the press stays with the down handler
}

TEST_F(EventRoutingTest, ClickNeedsReleaseOverThePressedObject) {
  Rec(Img("a", nullptr, {0, 0}, {100, 100}));
  Rec(Img("b", nullptr, {0, 300}, {100, 100}));
  // The move below is 300 px. With the usual threshold it would become a drag and add begin, drag
  // and end lines.
  EventSystem::Current()->SetDragThreshold(1000.0f);
  input.PressFinger(0, {500, 1000});
  Frame();
  input.MoveFinger(0, {500, 1300});
  Frame();
  // The release goes to the pressed object even though the finger is now over b. Press and release
  // differ, so neither object gets a click.
  input.ReleaseFinger(0);
  Frame();
  EXPECT_EQ(log, (Log{"a:enter#0", "a:down#0", "a:exit#0", "b:enter#0", "a:up#0", "b:exit#0"}));
}

TEST_F(EventRoutingTest, DragSequencePassesTheThreshold) {
  Rec(Img("knob", nullptr, {0, 0}, {200, 200}));
  input.PressFinger(2, {500, 1000});
  Frame();
  input.MoveFinger(2, {505, 1000});  // under the 10 px threshold
  Frame();
  // Now 30 px from the press point, past the threshold, so begin and the first drag arrive in the
  // same frame.
  input.MoveFinger(2, {530, 1000});
  Frame();
  input.MoveFinger(2, {540, 1000});
  Frame();
  Frame();  // stationary: no drag call
  // The finger is still over the knob, which spans x 400 to 600, so the drag does not cancel the
  // click. The click comes before the end of the drag.
  input.ReleaseFinger(2);
  Frame();
  EXPECT_EQ(log, (Log{"knob:enter#2", "knob:down#2", "knob:begin#2", "knob:drag#2", "knob:drag#2", "knob:up#2",
                      "knob:click#2", "knob:end#2", "knob:exit#2"}));
}

TEST_F(EventRoutingTest, MouseHoverEntersAndExitsWithoutPress) {
  Image* outer = Img("outer", nullptr, {0, 0}, {400, 400});
  Rec(outer);
  Rec(Img("inner", outer->GetRectTransform(), {0, 0}, {100, 100}));
  input.MoveMouse({650, 1000});
  Frame();
  // Moving onto a child does not exit its parent, and moving back does not enter the parent again,
  // so outer is logged once each way. The mouse has pointer id -1.
  input.MoveMouse({500, 1000});
  Frame();
  input.MoveMouse({650, 1000});
  Frame();
  input.MoveMouse({900, 1900});
  Frame();
  EXPECT_EQ(log, (Log{"outer:enter#-1", "inner:enter#-1", "inner:exit#-1", "outer:exit#-1"}));
}

TEST_F(EventRoutingTest, OverUiIsPerFinger) {
  Img("button", nullptr, {0, 0}, {100, 100});
  input.PressFinger(0, {500, 1000});
  input.PressFinger(1, {100, 100});
  Frame();
  EventSystem* events = EventSystem::Current();
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  EXPECT_FALSE(events->IsPointerOverGameObject(1));
  // Id 7 was never pressed. An unknown pointer reads as not over the UI.
  EXPECT_FALSE(events->IsPointerOverGameObject(7));
  input.MoveFinger(0, {100, 1000});
  input.MoveFinger(1, {520, 1010});
  Frame();
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
  EXPECT_TRUE(events->IsPointerOverGameObject(1));
  input.ReleaseFinger(1);
  // A released finger no longer counts as over the UI, even though it was lifted on top of the
  // button.
  Frame();
  EXPECT_FALSE(events->IsPointerOverGameObject(1));
}

// One way to make the front image miss taps. The setup is a plain function pointer, so the lambdas
// in the table cannot capture anything and get what they need as arguments.
struct BlockCase {
  const char* name;
  void (*setup)(Image& front, RectTransform& canvas);
};

class WhatLetsTapsThrough : public EventRoutingTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(WhatLetsTapsThrough, TapReachesTheGraphicBehind) {
  Rec(Img("back", nullptr, {0, 0}, {400, 400}));
  Image* front = Img("front", nullptr, {0, 0}, {100, 100});
  Rec(front);
  // Runs after both images are in place and before the tap, so it changes a front image that would
  // otherwise take the press.
  GetParam().setup(*front, *canvasRect);
  Tap({500, 1000});
  ASSERT_FALSE(log.empty());
  // The first line is the enter event, so the press is at index 1.
  EXPECT_EQ(log[1], "back:down#0") << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatLetsTapsThrough,
    ::testing::Values(BlockCase{"raycastTarget off", [](Image& f, RectTransform&) { f.SetRaycastTarget(false); }},
                      BlockCase{"group not blocking",
                                [](Image& f, RectTransform&) {
                                  f.GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                                }},
                      BlockCase{"inactive", [](Image& f, RectTransform&) { f.GetGameObject().SetActive(false); }},
                      BlockCase{"graphic disabled", [](Image& f, RectTransform&) { f.SetEnabled(false); }},
                      BlockCase{"masked out", [](Image& f, RectTransform& canvas) {
                                  // A mask far from the tap clips the front image, which now lives inside it.
                                  RectTransform* mask = RectTransform::Create("mask", &canvas);
                                  mask->SetSizeDelta({50, 50});
                                  // With its size of 50 the mask covers x 775 to 825, which the
                                  // tap at x 500 misses.
                                  mask->SetAnchoredPosition({300, 300});
                                  mask->GetGameObject().AddComponent<Mask>();
                                  f.GetTransform().SetParent(&mask->GetTransform(), true);
                                }}));

TEST_F(EventRoutingTest, GroupIgnoringParentsBlocksAgain) {
  Rec(Img("back", nullptr, {0, 0}, {400, 400}));
  RectTransform* holder = Rect("holder", nullptr, {0, 0}, {400, 400});
  holder->GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Image* front = Img("front", holder, {0, 0}, {100, 100});
  Rec(front);
  auto* own = front->GetGameObject().AddComponent<CanvasGroup>();
  // The holder's group lets taps through for its children. This flag cuts the front image off from
  // that setting, and its own group blocks by default.
  own->SetIgnoreParentGroups(true);
  Tap({500, 1000});
  EXPECT_EQ(log[1], "front:down#0");
}

TEST_F(EventRoutingTest, NonInteractableButtonSwallowsTheTap) {
  Rec(Img("back", nullptr, {0, 0}, {400, 400}));
  Image* image = Img("button", nullptr, {0, 0}, {100, 100});
  auto* button = image->GetGameObject().AddComponent<Button>();
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  Tap({500, 1000});
  EXPECT_EQ(clicks, 1);
  // A disabled button ignores the click but still stops it, so nothing may reach the image behind.
  button->SetInteractable(false);
  Tap({500, 1000});
  EXPECT_EQ(clicks, 1);
  image->GetGameObject().AddComponent<CanvasGroup>();
  button->SetInteractable(true);
  // The button itself is switched on again here, so this tap shows that the group alone can
  // disable it.
  image->GetGameObject().GetComponent<CanvasGroup>()->SetInteractable(false);
  Tap({500, 1000});
  EXPECT_EQ(clicks, 1);
  // Searching backwards from position 0 can match at the start of the line only, so this is a
  // prefix test on the object name.
  for (const auto& line : log) EXPECT_EQ(line.rfind("back:", 0), std::string::npos) << line;
}

TEST_F(EventRoutingTest, HigherSortingCanvasIsOnTop) {
  RectTransform* popupRect = RectTransform::Create("Popup");
  auto* popup = popupRect->GetGameObject().AddComponent<Canvas>();
  // The second canvas gets a raycaster of its own, so its graphics can be hit.
  popupRect->GetGameObject().AddComponent<GraphicRaycaster>();
  popup->SetSortingOrder(5);
  Rec(Img("low", nullptr, {0, 0}, {100, 100}));
  Image* high = Img("high", popupRect, {0, 0}, {100, 100});
  Rec(high);
  Frame();
  Tap({500, 1000});
  EXPECT_EQ(log[1], "high:down#0");
  log.clear();
  // Both images cover the same spot. An order below that of the fixture's canvas reverses the
  // result without moving either of them.
  popup->SetSortingOrder(-1);
  Tap({500, 1000});
  EXPECT_EQ(log[1], "low:down#0");
}

// Stands in for a scene raycast: it reports the target for pointers left of x 200, at a fixed
// distance, and adds nothing when no target is set.
struct FakePhysics : Component, IPhysicsRaycaster {
  Ref<GameObject> target;
  void RaycastPointer(const PointerEventData& data, std::vector<RaycastResult>& out) override {
    if (data.position.x < 200.0f && target) {
      RaycastResult r;
      r.gameObject = target;
      r.distance = 5.0f;
      out.push_back(r);
    }
  }
};

TEST_F(EventRoutingTest, CollidersGetPointerEventsBehindTheUi) {
  GameObject* camera = GameObject::Create("camera");
  auto* physics = camera->AddComponent<FakePhysics>();
  GameObject* chest = GameObject::Create("chest");
  chest->AddComponent<Recorder>();
  physics->target = chest;
  EventSystem::Current()->AddPhysicsRaycaster(*physics);
  Tap({100, 100});
  EXPECT_EQ(log, (Log{"chest:enter#0", "chest:down#0", "chest:up#0", "chest:click#0", "chest:exit#0"}));
  EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject(0));

  PointerEventData query;
  query.position = {100, 1000};
  // The image is centred at x 100, so the query point meets both it and the fake collider. The UI
  // hit must come first in the list, whatever distance the collider reports.
  Img("hud", nullptr, {-400, 0}, {100, 100});
  std::vector<RaycastResult> hits;
  EventSystem::Current()->RaycastAll(query, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->GetName(), "hud");
  EXPECT_TRUE(hits[0].isUI);
  EXPECT_EQ(hits[1].gameObject->GetName(), "chest");
}

TEST_F(EventRoutingTest, HandlerDestroyingItsObjectIsSafe) {
  struct SelfDestruct : Component, IPointerDownHandler {
    // The object, and this component with it, is destroyed while the event system is still
    // delivering the press. The remaining steps of the tap must cope with a missing receiver, and
    // the second tap finds the place empty.
    void OnPointerDown(PointerEventData&) override { DestroyImmediate(&GetGameObject()); }
  };
  Image* image = Img("bomb", nullptr, {0, 0}, {100, 100});
  image->GetGameObject().AddComponent<SelfDestruct>();
  Tap({500, 1000});
  Tap({500, 1000});
  SUCCEED();
}

}  // namespace
