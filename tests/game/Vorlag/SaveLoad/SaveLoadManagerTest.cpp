#include "support/StorageFixture.h"

#include "Vorlag/Events/SharedValueTypes.h"
#include "Vorlag/SaveLoad/SaveLoadManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace game;

namespace {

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
    collections->Collections = {nullptr, list.get()};
    loaded = std::make_unique<GameEvent>();
  }
  void TearDown() override {
    StorageFixture::TearDown();
    // Assets are destroyed after the world so handles in components stay valid until then.
  }

  SaveLoadManager* MakeManager() {
    engine::GameObject* go = world->CreateHeldGameObject("SaveLoadManager");
    auto* manager = go->AddComponent<SaveLoadManager>();
    manager->eventDataLoaded = loaded.get();
    manager->variablesSettings = variables.get();
    manager->collectionsSettings = collections.get();
    world->ReleaseHeld(*go, world->CreateScene("Loading"));
    return manager;
  }

  std::unique_ptr<IntVariable> saved, notSaved;
  std::unique_ptr<StringCollection> list;
  std::unique_ptr<VariablesSettings> variables;
  std::unique_ptr<CollectionsSettings> collections;
  std::unique_ptr<GameEvent> loaded;
};

}  // namespace

TEST_F(SaveLoadManagerTest, LoadsListedValuesSkippingEmptyAndNotSavedThenAnnouncesOnce) {
  engine::SaveFile::Store()->Set("other", 100);
  engine::SaveFile::Store()->Set("names", std::vector<std::string>{"a", "b"});
  int announcements = 0;
  int seenValue = -1;
  size_t seenCount = 0;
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
  Steps(3);
  EXPECT_EQ(announcements, 1);
}

TEST_F(SaveLoadManagerTest, SecondManagerInALaterSceneRemovesItself) {
  int announcements = 0;
  loaded->AddListener(Callback<>([&] { ++announcements; }));
  SaveLoadManager* first = MakeManager();
  Step();
  saved->Value(5);
  engine::SaveFile::Store()->Set("launches", 3);  // a stale entry a second load would bring back
  SaveLoadManager* second = MakeManager();
  engine::Ref<engine::GameObject> secondObject = &second->GetGameObject();
  EXPECT_EQ(SaveLoadManager::Instance(), first);
  Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(SaveLoadManager::Instance(), first);
  EXPECT_EQ(announcements, 1) << "the copy that removes itself neither loads nor announces";
  EXPECT_EQ(saved->Value(), 5);
}
