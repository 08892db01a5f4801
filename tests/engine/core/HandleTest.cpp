/*
 * Checks what happens to names, types and handles as object slots are freed and handed out again.
 * Objects and components draw on the same slots, so a handle has to tell the old occupant from the
 * new one and read null once its target is gone. Slot numbers are noted before destruction,
 * because the object can't be asked afterwards.
 */
#include "support/WorldFixture.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using enginetest::WorldFixture;

namespace {
struct Health : Component {
  int hp = 10;
};
// An object of no scene (as a data asset is): nothing names it unless asked.
struct Plain : Object {};
}  // namespace

TEST_F(WorldFixture, AReusedSlotStartsWithoutTheOldNameOrType) {
  // Only the address of this byte matters: it gives a non-null type pointer that is stored and
  // compared. It points to no real TypeInfo, so it must not be dereferenced.
  static const char kMarker = 0;
  const auto* fakeType = reinterpret_cast<const TypeInfo*>(&kMarker);
  auto old = std::make_unique<Plain>();
  old->SetName("Old chest");
  old->SetTypeInfo(fakeType);
  EXPECT_EQ(old->GetName(), "Old chest");
  EXPECT_EQ(old->GetTypeInfo(), fakeType);
  const uint32_t slot = old->Slot();
  old.reset();
  auto fresh = std::make_unique<Plain>();
  ASSERT_EQ(fresh->Slot(), slot) << "the freed slot is handed out next";
  EXPECT_EQ(fresh->GetName(), "");
  EXPECT_EQ(fresh->GetTypeInfo(), nullptr);
}

TEST_F(WorldFixture, ANameReadStaysValidWhileManyObjectsAreMade) {
  GameObject* go = Make("Lantern with a name too long for any inline buffer");
  // Kept as a reference, not a copy: if making the 5000 objects below moved the stored names, it
  // would dangle.
  const std::string& name = go->GetName();
  std::vector<std::unique_ptr<Plain>> many;
  for (int i = 0; i < 5000; ++i) many.push_back(std::make_unique<Plain>());
  EXPECT_EQ(name, "Lantern with a name too long for any inline buffer");
  EXPECT_EQ(go->GetTransform().GetName(), name) << "the transform is named after its object";
}

TEST_F(WorldFixture, HandleReadsNullAfterDestructionAndAfterSlotReuse) {
  GameObject* first = Make("First");
  Ref<GameObject> stale = first;
  const uint32_t slot = first->Slot();
  DestroyImmediate(first);
  EXPECT_FALSE(stale);
  EXPECT_EQ(stale.Get(), nullptr);

  // Make objects until the old slot is handed out again.
  GameObject* reused = nullptr;
  // The slot may go to a new object or to one of its components, so both are looked at. The limit
  // of 64 ends the search if the slot never returns.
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
  // Destruction waits for the end of the frame, so the handle still reads the component until Step
  // has run.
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
