#include "support/WorldFixture.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::WorldFixture;

namespace {
struct Health : Component {
  int hp = 10;
};
}  // namespace

TEST_F(WorldFixture, HandleReadsNullAfterDestructionAndAfterSlotReuse) {
  GameObject* first = Make("First");
  Ref<GameObject> stale = first;
  const uint32_t slot = first->Slot();
  DestroyImmediate(first);
  EXPECT_FALSE(stale);
  EXPECT_EQ(stale.Get(), nullptr);

  // Make objects until the old slot is handed out again.
  GameObject* reused = nullptr;
  for (int i = 0; i < 64 && !reused; ++i) {
    GameObject* go = Make("Next");
    for (const auto& c : go->Components())
      if (c->Slot() == slot) reused = go;
    if (go->Slot() == slot) reused = go;
  }
  ASSERT_NE(reused, nullptr) << "the freed slot should be reused";
  EXPECT_FALSE(stale) << "a handle to the old object must not see the new one";
}

TEST_F(WorldFixture, ComponentHandlesDieWithTheirObject) {
  GameObject* go = Make("Enemy");
  Ref<Health> health = go->AddComponent<Health>();
  Ref<Transform> transform = &go->GetTransform();
  EXPECT_EQ(health->hp, 10);
  Destroy(go);
  EXPECT_TRUE(health);
  Step();
  EXPECT_FALSE(health);
  EXPECT_FALSE(transform);
}

TEST_F(WorldFixture, HandleCastsAndComparisons) {
  GameObject* go = Make("Chest");
  Health* h = go->AddComponent<Health>();
  Ref<Component> asComponent = h;
  EXPECT_EQ(asComponent.As<Health>().Get(), h);
  EXPECT_EQ(asComponent.As<Transform>().Get(), nullptr);
  Ref<Health> copy = h;
  EXPECT_TRUE(copy == asComponent);
  Ref<Health> empty;
  EXPECT_TRUE(empty == nullptr);
}
