/*
 * Checks small helpers for lists, numbers, vectors, shared waits, child objects and the keyboard
 * height. The plain tests call them directly, while the WorldFixture tests run inside a world,
 * because those helpers work on its objects or on the services attached to it.
 */
#include "support/WorldFixture.h"

#include "Vorlag/Common/Helpers.h"
#include "Vorlag/Common/ListExtensions.h"
#include "Vorlag/Common/MathfExtension.h"
#include "Vorlag/Common/SoftwareKeyboardArea.h"
#include "Vorlag/Common/TransformExtensions.h"
#include "Vorlag/Common/Vector3Extensions.h"
#include "engine/services/ServicesSystem.h"

#include <gtest/gtest.h>

#include <memory>

using namespace game;
using enginetest::WorldFixture;

TEST(ExtensionsTest, ListsAndNumbers) {
  EXPECT_TRUE(ListExtensions::IsNullOrEmpty<int>(nullptr));
  // A list holding one null pointer still counts as filled: only the size matters, not the
  // elements.
  std::vector<void*> oneEmpty{nullptr};
  EXPECT_FALSE(ListExtensions::IsNullOrEmpty(&oneEmpty));
  std::vector<int> v{1, 2, 3};
  ListExtensions::Swap(v, 0, 2);
  EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(MathfExtension::Max(std::vector<double>{}), 0.0);
  // An all-negative list must give -1; a search that started from 0 would wrongly give 0.
  EXPECT_EQ(MathfExtension::Max(std::vector<double>{-3, -1}), -1.0);
  EXPECT_EQ(MathfExtension::Min(std::vector<double>{4, -2, 9}), -2.0);
  // A distance equal to the range is still inside, and 2.01 against 2.0 is outside.
  EXPECT_TRUE(Vector3Extensions::InRangeOf({0, 0, 0}, {2, 0, 0}, 2.0f));
  EXPECT_FALSE(Vector3Extensions::InRangeOf({0, 0, 0}, {2.01f, 0, 0}, 2.0f));
  // Components left out keep their value: x stays 1 and z stays 3, while y becomes 9.
  EXPECT_EQ(Vector3Extensions::With({1, 2, 3}, {}, 9.0f), engine::Vector3(1, 9, 3));
}

// Addresses are compared, not durations: equal values must return the same object, and the lookup
// allows no tolerance, so 0.50001 gets another one.
TEST(ExtensionsTest, WaitsAreSharedPerExactValue) {
  const engine::WaitForSeconds& a = Helpers::GetWaitForSeconds(0.5f);
  EXPECT_EQ(&a, &Helpers::GetWaitForSeconds(0.5f));
  EXPECT_NE(&a, &Helpers::GetWaitForSeconds(0.50001f));
}

TEST_F(WorldFixture, ChildrenActionsWalkFromTheLastChild) {
  engine::GameObject* parent = Make("Parent");
  for (int i = 0; i < 3; ++i) Make("Child" + std::to_string(i), parent);
  std::vector<std::string> order;
  TransformExtensions::ForEveryChild(parent->GetTransform(),
                                     [&](engine::Transform& t) { order.push_back(t.GetGameObject().GetName()); });
  // Going from the last index down lets an action remove its child without shifting the ones still
  // to be visited.
  EXPECT_EQ(order, (std::vector<std::string>{"Child2", "Child1", "Child0"}));
  TransformExtensions::DisableChildren(parent->GetTransform());
  EXPECT_FALSE(parent->GetTransform().GetChild(1)->GetGameObject().ActiveSelf());
  TransformExtensions::DestroyChildrenImmediate(parent->GetTransform());
  // No Step lies between the call and the check, so the children must be gone at once.
  EXPECT_EQ(parent->GetTransform().GetChildCount(), 0u);
}

TEST_F(WorldFixture, KeyboardHeightWithoutMetricsIsZero) { EXPECT_EQ(SoftwareKeyboardArea::Height(), 0); }

TEST_F(WorldFixture, KeyboardHeightIsTheScreenMinusTheVisibleFrame) {
  engine::ServiceSettings settings;
  auto services = std::make_shared<engine::Services>(settings);
  engine::ServicesSystem::AttachToCurrentWorld(services);
  services->screen.SetVisibleFrameHeight(services->screen.Height());
  EXPECT_EQ(SoftwareKeyboardArea::Height(), 0) << "keyboard closed: the frame covers the screen";
  services->screen.SetVisibleFrameHeight(services->screen.Height() - 840);
  EXPECT_EQ(SoftwareKeyboardArea::Height(), 840);
}
