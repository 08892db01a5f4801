/*
 * Checks progress bars from the value to the picture: a Progress holds a number from 0 to 1 and
 * fires on each accepted set, a ProgressGroup passes on the mean of its children, and the line and
 * element views draw what the group reports. A group listens to the children that are in its list
 * when it is shown, so groups and the views that follow them are built inactive, wired and then
 * switched on. Bars and views start from 0 on their first frame, so a value meant to last must be
 * set after a Step().
 */
#include "support/WorldFixture.h"

#include "Vorlag/UI/Progress.h"
#include "Vorlag/UI/ProgressGroup.h"
#include "Vorlag/UI/UIProgressLine.h"
#include "Vorlag/UI/UIProgressStaticElements.h"
#include "Vorlag/UI/VorlagUITypes.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace game;

namespace {

const char* const kElementNames[] = {"E0", "E1", "E2", "E3"};

class ProgressTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    world->SetActiveScene(&world->CreateScene("UI"));
  }

  // The listener records the bar together with the value, so events of several bars can share one
  // list.
  Progress* MakeProgress(const char* name) {
    Progress* p = Make(name)->AddComponent<Progress>();
    p->onValueChanged.AddListener([this, p](float v) { fired.emplace_back(p, v); });
    return p;
  }
  // Built inactive so its children are in the list when it is first shown.
  ProgressGroup* MakeGroup(std::vector<Progress*> children) {
    engine::GameObject* go = Make("Group");
    go->SetActive(false);
    auto* group = go->AddComponent<ProgressGroup>();
    for (Progress* c : children) group->progresses.emplace_back(c);
    go->SetActive(true);
    return group;
  }

  // Events of the bars made by MakeProgress, in the order they fired. Tests clear it to drop the
  // events of their own set-up.
  std::vector<std::pair<Progress*, float>> fired;
};

// Writes to Progress::Value, from a known value of 0.5.
struct ValueWrite {
  float written;
  bool accepted;
};

class ProgressValueTest : public ProgressTest, public ::testing::WithParamInterface<ValueWrite> {};

// Starting from 0.5 tells a dropped write from a clamped one: a dropped -0.1 leaves 0.5, a clamped
// one would give 0. A dropped write fires nothing, while an accepted one fires once, even when it
// repeats 0.5.
TEST_P(ProgressValueTest, OutOfRangeWritesAreDroppedNotClamped) {
  Progress* p = MakeProgress("P");
  p->Value(0.5f);
  fired.clear();
  p->Value(GetParam().written);
  if (GetParam().accepted) {
    EXPECT_EQ(p->Value(), GetParam().written);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].second, GetParam().written);
  } else {
    EXPECT_EQ(p->Value(), 0.5f);
    EXPECT_TRUE(fired.empty());
  }
}

// 1.0000001f becomes the next float above 1, so the upper edge has no tolerance. NaN compares
// false with every number: a check that only asks for below 0 or above 1 would let it through.
INSTANTIATE_TEST_SUITE_P(Edges, ProgressValueTest,
                         ::testing::Values(ValueWrite{-0.1f, false}, ValueWrite{1.5f, false},
                                           ValueWrite{1.0000001f, false}, ValueWrite{std::nanf(""), false},
                                           ValueWrite{0.0f, true}, ValueWrite{1.0f, true}, ValueWrite{0.5f, true},
                                           ValueWrite{0.75f, true}));

// The first frame writes 0 over whatever was set earlier and fires the event for it. The second
// 0.7 comes after that frame and survives the next one.
TEST_F(ProgressTest, FirstFrameResetsToZeroAndFires) {
  Progress* p = MakeProgress("P");
  p->Value(0.7f);  // a loader that writes before the bar's first frame
  fired.clear();
  Step();
  EXPECT_EQ(p->Value(), 0.0f);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].second, 0.0f);
  p->Value(0.7f);
  Step();
  EXPECT_EQ(p->Value(), 0.7f);  // only once
}

TEST_F(ProgressTest, GroupReportsTheMeanOnReadAndThroughItsEvent) {
  Progress* a = MakeProgress("A");
  Progress* b = MakeProgress("B");
  ProgressGroup* group = MakeGroup({a, b});
  std::vector<float> heard;
  group->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  Step();  // both children reset to 0 on their first frame
  heard.clear();
  a->Value(0.2f);
  b->Value(0.6f);
  EXPECT_FLOAT_EQ(group->Value(), 0.4f);
  // Each child's change is announced on its own. While B is still at 0 the mean is (0.2 + 0) / 2 =
  // 0.1; after B is set it is (0.2 + 0.6) / 2 = 0.4.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_FLOAT_EQ(heard[0], 0.1f);
  EXPECT_FLOAT_EQ(heard[1], 0.4f);
  a->Value(0.2f);  // same value again: the group announces again
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ProgressTest, HiddenGroupStopsListeningAndChildrenAddedWhileShownAreNotHeard) {
  Progress* a = MakeProgress("A");
  Progress* late = MakeProgress("Late");
  ProgressGroup* group = MakeGroup({a});
  int heard = 0;
  group->onValueChanged.AddListener([&](float) { ++heard; });
  // The group is already shown, so it does not listen to this child, yet the child counts in the
  // mean: (0 + 0.5) / 2 = 0.25.
  group->progresses.emplace_back(late);
  late->Value(0.5f);
  EXPECT_EQ(heard, 0);
  EXPECT_FLOAT_EQ(group->Value(), 0.25f);  // the read takes the list as it is now

  // Hiding the group ends its listening, so the 0.3 set on A next is not announced.
  group->GetGameObject().SetActive(false);
  a->Value(0.3f);
  EXPECT_EQ(heard, 0);
  // Showing it again starts listening to the list as it now stands, which is why Late is heard for
  // the first time.
  group->GetGameObject().SetActive(true);
  late->Value(0.6f);
  EXPECT_EQ(heard, 1);
}

// A plain mean of no children would be 0 / 0, which is NaN for floats and would spread into
// whatever draws the value.
TEST_F(ProgressTest, EmptyGroupReadsZeroNotNaN) {
  ProgressGroup* group = MakeGroup({});
  EXPECT_EQ(group->Value(), 0.0f);
}

TEST_F(ProgressTest, LineDrawsZeroFirstThenFollowsAndAHiddenLineKeepsItsFill) {
  Progress* child = MakeProgress("P");
  ProgressGroup* group = MakeGroup({child});
  engine::GameObject* lineObject = Make("Line");
  // Stays off until the group and the image are assigned, so both are there when the line is first
  // shown.
  lineObject->SetActive(false);
  auto* image = lineObject->AddComponent<engine::Image>();
  image->SetType(engine::ImageType::Filled);
  auto* line = lineObject->AddComponent<UIProgressLine>();
  line->progressGroup = group;
  line->filledImage = image;
  lineObject->SetActive(true);
  EXPECT_EQ(image->GetFillAmount(), 1.0f);  // untouched until its first frame
  Step();
  EXPECT_EQ(image->GetFillAmount(), 0.0f);

  child->Value(0.35f);
  EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.35f);

  lineObject->SetActive(false);
  // The bar takes the 0.8 while the line is hidden. The line redraws from the group's event, so it
  // keeps 0.35 until the 0.9 arrives.
  child->Value(0.8f);
  lineObject->SetActive(true);
  EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.35f);  // not brought up to date when shown
  child->Value(0.9f);
  EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.9f);
}

// Four elements: how many are on for a value.
struct ElementsCase {
  float value;
  int shown;
};

class StaticElementsTest : public ProgressTest, public ::testing::WithParamInterface<ElementsCase> {};

// With four elements the step is 1 / 4 = 0.25. A value of 0.6 gives floor(2.4) + 1 = 3 elements,
// and 0 still shows one. For 1.0 the sum is 5, more than there are, so all four are on.
TEST_P(StaticElementsTest, SwitchesOnFloorOfValueOverStepPlusOne) {
  engine::GameObject* viewObject = Make("Row");
  std::vector<engine::Ref<engine::GameObject>> elements;
  for (int i = 0; i < 4; ++i) elements.emplace_back(Make(kElementNames[i], viewObject));
  auto* view = viewObject->AddComponent<UIProgressStaticElements>();
  view->SetElements(elements);
  // Draws at once, with no frame in between.
  view->SetValue(GetParam().value);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(elements[static_cast<size_t>(i)]->ActiveSelf(), i < GetParam().shown) << "element " << i;
  }
}

// 0.25, 0.5 and 0.75 lie exactly on a step and already switch on the next element; 0.1, 0.6 and
// 0.99 lie between steps.
INSTANTIATE_TEST_SUITE_P(Table, StaticElementsTest,
                         ::testing::Values(ElementsCase{0.0f, 1}, ElementsCase{0.1f, 1}, ElementsCase{0.25f, 2},
                                           ElementsCase{0.5f, 3}, ElementsCase{0.6f, 3}, ElementsCase{0.75f, 4},
                                           ElementsCase{0.99f, 4}, ElementsCase{1.0f, 4}));

TEST_F(ProgressTest, StaticElementsDrawZeroOnTheirFirstFrameAndFollowTheGroup) {
  Progress* child = MakeProgress("P");
  ProgressGroup* group = MakeGroup({child});
  engine::GameObject* viewObject = Make("Row");
  viewObject->SetActive(false);
  std::vector<engine::Ref<engine::GameObject>> elements;
  for (int i = 0; i < 3; ++i) elements.emplace_back(Make(kElementNames[i], viewObject));
  auto* view = viewObject->AddComponent<UIProgressStaticElements>();
  view->SetElements(elements);
  view->progressGroup = group;
  viewObject->SetActive(true);
  // The first frame draws 0, which by the floor-plus-one rule leaves just the first of the three
  // elements on.
  Step();
  EXPECT_TRUE(elements[0]->ActiveSelf());
  EXPECT_FALSE(elements[1]->ActiveSelf());
  EXPECT_FALSE(elements[2]->ActiveSelf());
  // Reaches the view through the child's event and the group's event, without another Step().
  child->Value(1.0f);
  for (const auto& e : elements) EXPECT_TRUE(e->ActiveSelf());
}

// With no elements, one divided by the count has no usable result, so the set must cope with an
// empty list.
TEST_F(ProgressTest, StaticElementsWithNoElementsDrawNothing) {
  auto* view = Make("Row")->AddComponent<UIProgressStaticElements>();
  view->SetValue(0.5f);
  EXPECT_TRUE(view->Elements().empty());
}

TEST(VorlagUITypes, RegistersTheKitWithItsFieldsAndOperations) {
  // A registry of its own, so the names can only be found if the call below adds them.
  engine::TypeRegistry registry;
  RegisterVorlagUITypes(registry);
  for (const char* name : {"Progress", "ProgressGroup", "UIProgress", "UIProgressLine", "UIProgressStaticElements"}) {
    EXPECT_NE(registry.Find(name), nullptr) << name;
  }
}

}  // namespace
