/*
 * Checks how saved values get back into shared variables and collections when the game starts, and
 * which values survive a relaunch. The fixture owns the variables, the list and the event, and
 * gives a manager pointers to them; on its first frame the manager loads the listed values and
 * then raises the event. Tests therefore plant store entries before that frame and read the
 * variables after it. The remaining tests work without a manager, on assets loaded directly or on
 * the launch counter.
 */
#include "support/StorageFixture.h"

#include "Vorlag/Events/SharedValueTypes.h"
#include "Loading/AppOpenLoading.h"
#include "Vorlag/SaveLoad/SaveLoadManager.h"

#include <gtest/gtest.h>

#include "engine/core/serialization/AssetDatabase.h"
#include "engine/persistence/JsonDocumentFile.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <memory>

using namespace game;

namespace {

// Holds one variable with saving on, one without, and one saved list. Each starts in a state that
// differs from what a wrong load would leave, so skipping and loading can be told apart.
class SaveLoadManagerTest : public enginetest::StorageFixture {
 protected:
  void SetUp() override {
    StorageFixture::SetUp();
    saved = std::make_unique<IntVariable>();
    saved->_saveLoadAllow = true;
    saved->_saveLoadKey = "launches";
    saved->_saveLoadDefaultValue = 0;
    saved->_value = 42;  // designer value, replaced by the load
    notSaved = std::make_unique<IntVariable>();
    notSaved->_saveLoadKey = "other";
    notSaved->_value = 7;
    list = std::make_unique<StringCollection>();
    list->_saveLoadAllow = true;
    list->_saveLoadKey = "names";
    variables = std::make_unique<VariablesSettings>();
    variables->Variables = {saved.get(), nullptr, notSaved.get()};
    collections = std::make_unique<CollectionsSettings>();
    // The empty slot comes first, so the list is loaded only if the loader goes on past a null
    // entry.
    collections->Collections = {nullptr, list.get()};
    loaded = std::make_unique<GameEvent>();
  }
  void TearDown() override {
    StorageFixture::TearDown();
    // Assets are destroyed after the world so handles in components stay valid until then.
  }

  // Fills the manager's fields while its object is held and only then releases it into the scene.
  // Releasing does not load anything yet: a caller has to Step() once before the values are in
  // place.
  SaveLoadManager* MakeManager() {
    engine::GameObject* go = world->CreateHeldGameObject("SaveLoadManager");
    auto* manager = go->AddComponent<SaveLoadManager>();
    manager->eventDataLoaded = loaded.get();
    manager->variablesSettings = variables.get();
    manager->collectionsSettings = collections.get();
    world->ReleaseHeld(*go, world->CreateScene("Loading"));
    return manager;
  }

  // The settings point at the variables and the list without owning them. Members are destroyed in
  // reverse order, so the settings go before what they point to; keep the variables declared
  // first.
  std::unique_ptr<IntVariable> saved, notSaved;
  std::unique_ptr<StringCollection> list;
  std::unique_ptr<VariablesSettings> variables;
  std::unique_ptr<CollectionsSettings> collections;
  std::unique_ptr<GameEvent> loaded;
};

}  // namespace

TEST_F(SaveLoadManagerTest, LoadsListedValuesSkippingEmptyAndNotSavedThenAnnouncesOnce) {
  // This key belongs to the variable with saving off, so the 100 must not replace its 7.
  engine::SaveFile::Store()->Set("other", 100);
  engine::SaveFile::Store()->Set("names", std::vector<std::string>{"a", "b"});
  int announcements = 0;
  int seenValue = -1;
  size_t seenCount = 0;
  // Copies the values at the moment of the announcement, which shows whether both loads had
  // finished by then and not merely by the end of the frame.
  loaded->AddListener(Callback<>([&] {
    ++announcements;
    seenValue = saved->Value();
    seenCount = list->Count();
  }));
  int changeEvents = 0;
  saved->_event.AddListener([&](int) { ++changeEvents; });

  MakeManager();
  EXPECT_EQ(announcements, 0) << "the load runs on the first frame";
  Step();
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(seenValue, 0) << "absent key: the save default, not the designer value";
  EXPECT_EQ(seenCount, 2u) << "collections load before the announcement";
  EXPECT_EQ(notSaved->Value(), 7) << "a value with saving off keeps its designer value";
  EXPECT_EQ(changeEvents, 0);
  // Further frames must not load or announce again.
  Steps(3);
  EXPECT_EQ(announcements, 1);
}

// After the first load the variable is set to 5 and the store is changed to 3. If the second
// manager loaded as well, the variable would fall back from 5 to 3 and the announcements would
// reach 2.
TEST_F(SaveLoadManagerTest, SecondManagerInALaterSceneRemovesItself) {
  int announcements = 0;
  loaded->AddListener(Callback<>([&] { ++announcements; }));
  SaveLoadManager* first = MakeManager();
  Step();
  saved->Value(5);
  engine::SaveFile::Store()->Set("launches", 3);  // a stale entry a second load would bring back
  SaveLoadManager* second = MakeManager();
  // A Ref turns false once its object is destroyed, which the raw pointer cannot show; second must
  // not be used after the Step() below.
  engine::Ref<engine::GameObject> secondObject = &second->GetGameObject();
  EXPECT_EQ(SaveLoadManager::Instance(), first);
  Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(SaveLoadManager::Instance(), first);
  EXPECT_EQ(announcements, 1) << "the copy that removes itself neither loads nor announces";
  EXPECT_EQ(saved->Value(), 5);
}

// Every element type a shared value can hold comes back after a relaunch.
TEST_F(SaveLoadManagerTest, LayerMasksCurvesAndAssetReferencesSurviveARelaunch) {
  auto& assets = engine::AssetDatabase::Current();
  auto* mask = assets.Create<LayerMaskVariable>("test/Mask");
  auto* curve = assets.Create<AnimationCurveVariable>("test/Curve");
  auto* target = assets.Create<IntVariable>("test/Target");
  auto* reference = assets.Create<ObjectVariable>("test/Reference");
  auto* curves = assets.Create<AnimationCurveCollection>("test/Curves");
  // Saving has to be on before the sets below, because it is the set that writes to the store.
  mask->_saveLoadAllow = curve->_saveLoadAllow = reference->_saveLoadAllow = curves->_saveLoadAllow = true;
  mask->_saveLoadKey = "mask";
  curve->_saveLoadKey = "curve";
  reference->_saveLoadKey = "reference";
  curves->_saveLoadKey = "curves";

  // The second key has an infinite in-tangent. JSON has no number for infinity, so this value is
  // lost unless the encoding handles it specially.
  engine::AnimationCurve stepped(
      {engine::Keyframe(0, 1), engine::Keyframe(1, 3, std::numeric_limits<float>::infinity(), 0)});
  mask->Value(engine::LayerMask(0x00F0));
  curve->Value(stepped);
  reference->Value(engine::Ref<engine::Object>(target));
  curves->Add(stepped);
  Relaunch();
  // These assets live on through the relaunch and still hold what was set. They are blanked
  // through their fields, which saves nothing, so only Load() can bring the values back.
  mask->_value = engine::LayerMask(0);
  curve->_value = engine::AnimationCurve();
  reference->_value = nullptr;
  curves->_list.clear();
  engine::LogCapture log;
  mask->Load();
  curve->Load();
  reference->Load();
  curves->Load();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(mask->Value().value, 0x00F0);
  ASSERT_EQ(curve->Value().keys.size(), 2u);
  EXPECT_EQ(curve->Value().keys[1].value, 3.0f);
  EXPECT_TRUE(std::isinf(curve->Value().keys[1].inTangent));
  // The reference has to resolve to the very same asset, so the pointers are compared.
  EXPECT_EQ(reference->Value().Get(), target);
  ASSERT_EQ(curves->Count(), 1u);
  EXPECT_EQ((*curves)[0].keys.size(), 2u);
}

TEST_F(SaveLoadManagerTest, ASaveEnabledSceneObjectIsAContentError) {
  engine::LogCapture log(engine::LogLevel::Error);
  auto* sceneObject = engine::AssetDatabase::Current().Create<SceneObjectVariable>("test/SceneObject");
  // Created by code, so the flag is set after OnEnable: run the content check as a load would.
  sceneObject->_saveLoadAllow = true;
  sceneObject->OnEnable();
  EXPECT_TRUE(log.Contains("test/SceneObject: field '_saveLoadAllow'", engine::LogLevel::Error));
  // The accessor answers false although the field itself was set to true above.
  EXPECT_FALSE(sceneObject->SaveLoadAllow());
}

TEST_F(SaveLoadManagerTest, ACountOutsideItsBoundsIsDamageAndTheBackupHasTheCount) {
  saved->_isClamped = true;
  saved->_minClampedValue = 0;
  // The largest 32-bit int, so in practice only the lower bound can reject a count.
  saved->_maxClampedValue = 2147483647;
  saved->Value(5);
  saved->Value(6);  // the backup now holds 5, the primary 6
  {
    // Rewrites the primary file alone and in its proper encoding. The file stays readable, and
    // only the -4, below the lower bound of 0, gives it away as damaged.
    engine::JsonEntries entries;
    entries["launches"] = -4;  // what no set could have stored
    std::ofstream(folder / "shared_values.json", std::ios::binary | std::ios::trunc)
        << engine::JsonDocumentFile::Encode(entries);
  }
  OpenStorage();
  engine::LogCapture log(engine::LogLevel::Error);
  MakeManager();
  Step();
  EXPECT_TRUE(log.Contains("launches", engine::LogLevel::Error));
  // The value comes from the backup, one save behind the lost 6, and is not the save default of 0.
  EXPECT_EQ(saved->Value(), 5);
}

// Adding 1 to 2147483647 overflows a signed 32-bit int, which is undefined in C++, so the counter
// has to stay where it is.
TEST_F(SaveLoadManagerTest, TheLaunchCounterStopsAtItsLargestValue) {
  engine::GameObject* go = world->CreateHeldGameObject("AppOpen");
  auto* step = go->AddComponent<AppOpenLoading>();
  world->ReleaseHeld(*go, world->CreateScene("Loading"));
  // Both references are constants, so no shared variable is needed and the count is read back from
  // the reference itself.
  step->refAdDisabled = BoolReference(true);
  step->refSessionCount = IntReference(std::numeric_limits<int32_t>::max());
  step->OnLocalDataLoaded();
  EXPECT_EQ(step->refSessionCount.Value(), std::numeric_limits<int32_t>::max());
}
