/*
 * Tests the game manager's timed interstitials, its save on pause or request, its single-instance
 * rule, its text sizing and its respawn effect. A test builds adverts first and the manager
 * second, sets fields on the live objects, then drives time with Simulate or Step, or raises pause
 * events. Results are read from public fields, from counters in the fake advert formats, or from
 * records read back out of storage. The wall clock is replaced by a fixed text, so saved times can
 * be compared exactly.
 */
#include "support/StorageFixture.h"

#include "DataSaving/PlayerDataManager.h"
#include "Loading/LoadingSplash.h"
#include "Vorlag/Ads/VorlagAdManager.h"
#include "_GameManagers/CreativeBuild.h"
#include "_GameManagers/DontDestroyGameManager.h"
#include "Particle/ParticleTypes.h"
#include "Particle/UncommonParticleObject.h"
#include "Particle/UncommonParticlePool.h"
#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/core/Scene.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

using namespace game;
using DataType = PlayerDataManager::DataType;

namespace {

// A full-screen format (interstitial or app-open) whose readiness the test
// sets; a shown advert closes when the test says.
template <class Format>
class TestFullScreen final : public Format {
 public:
  // Starts false, so a test that needs an advert must set it; otherwise a show request finds
  // nothing ready.
  bool ready = false;
  int shows = 0;
  AdvertiserType _advertiserType() const override { return AdvertiserType::None; }
  void Init(const std::string&) override {}
  void Load() override {}
  bool IsReady() const override { return ready; }
  void OnAdRemoved() override {}
  // Goes through the base class's own closing report, so whoever asked for the advert gets its
  // result just as this method is called, not at show time.
  void Close() { this->ReportFullScreenClosed("unit", "test"); }

 protected:
  // Counts the request and leaves the advert open. This lets a test look at the state between
  // showing and closing.
  void ShowOnNetwork() override { ++shows; }
};
using TestInter = TestFullScreen<TAdInter>;
using TestAppOpen = TestFullScreen<TAdAppOpen>;

// Shared set-up for the manager tests. Call MakeAds before MakeManager, as the tests here do, so
// that adverts exist when the manager is released into its scene.
class GameManagerTest : public enginetest::StorageFixture {
 protected:
  // The base fixture is set up first. The interval of 60 is the number the timer tests count
  // against, and the fixed clock text is what the save test expects in lastTimeFreeTicket.
  void SetUp() override {
    StorageFixture::SetUp();
    interval = std::make_unique<IntVariable>();
    interval->_value = 60;
    DontDestroyGameManager::LocalNowText = [] { return std::string("2026-12-27 12:00:00"); };
  }
  // LocalNowText is static and would outlive this fixture, so it is cleared here; otherwise the
  // fixed time would carry over into later tests in the same process.
  void TearDown() override {
    StorageFixture::TearDown();
    DontDestroyGameManager::LocalNowText = nullptr;
  }

  // Ads initialised (or not), with a test interstitial and app-open format.
  void MakeAds(bool initialised) {
    engine::GameObject* go = Make("Ads");
    // The object stays inactive while its components are added and linked, so it only becomes
    // active with both formats in place.
    go->SetActive(false);
    ads = go->AddComponent<VorlagAdManager>();
    inter = go->AddComponent<TestInter>();
    appOpen = go->AddComponent<TestAppOpen>();
    ads->interstitial = inter;
    ads->appOpen = appOpen;
    go->SetActive(true);
    // Set after activation, so the value the test asked for stands whatever activation did to the
    // flag.
    ads->_adInitialized = initialised;
  }

  // Builds the manager on a held object and releases it only once the interval, popup and tutorial
  // are linked, so its start-up sees complete fields. No player, inventory or particle pool is
  // set; tests that need one assign it afterwards.
  DontDestroyGameManager* MakeManager() {
    engine::GameObject* root = world->CreateHeldGameObject("Game");
    manager = root->AddComponent<DontDestroyGameManager>();
    manager->max_time_delay_inter._variable = interval.get();
    popup = world->CreateHeldGameObject("PopupInter");
    // Starts hidden, so finding it active later shows that the timer opened it.
    popup->SetActive(false);
    popup->GetTransform().SetParent(&root->GetTransform(), false);
    manager->popup_inter = popup;
    tutorial = root->AddComponent<TutorialManager>();
    manager->tutorialManager = tutorial;
    world->ReleaseHeld(*root, world->CreateScene("MainMap"));
    return manager;
  }

  // Owned by the fixture because the manager keeps a raw pointer to it; it has to live as long as
  // the manager's timer can read it.
  std::unique_ptr<IntVariable> interval;
  // This and the pointers below own nothing and stay null until MakeAds or MakeManager fills them.
  VorlagAdManager* ads = nullptr;
  TestInter* inter = nullptr;
  TestAppOpen* appOpen = nullptr;
  DontDestroyGameManager* manager = nullptr;
  engine::GameObject* popup = nullptr;
  TutorialManager* tutorial = nullptr;
};

}  // namespace

TEST_F(GameManagerTest, InterstitialTimerOpensThePopupAfterTheIntervalAndRestarts) {
  MakeAds(true);
  MakeManager();
  // With an interval of 60, a count of exactly 60 is not yet enough. The next second passes the
  // limit, gives permission, opens the popup and puts the count back to 0.
  Simulate(60.0f);
  EXPECT_FALSE(manager->isCanShowInter);
  EXPECT_EQ(manager->time_count_inter, 60);
  Simulate(1.0f);
  EXPECT_TRUE(manager->isCanShowInter);
  EXPECT_TRUE(popup->ActiveSelf());
  EXPECT_EQ(manager->time_count_inter, 0);
}

TEST_F(GameManagerTest, CombatHoldsTheIntervalBackThenTenSecondsAfter) {
  MakeAds(true);
  MakeManager();
  manager->is_player_in_combat = true;
  // One second longer than the plain timer needs, so without combat permission would have been
  // given by now. Instead the count is held at 58, just under the interval of 60.
  Simulate(61.0f);
  EXPECT_EQ(manager->time_count_inter, 58);
  EXPECT_TRUE(manager->justInCombat);
  Simulate(3.0f);
  EXPECT_EQ(manager->time_count_inter, 58) << "the test repeats every 3 s in combat";
  manager->is_player_in_combat = false;
  Simulate(3.0f);  // next check out of combat: interval - 10
  EXPECT_EQ(manager->time_count_inter, 50);
  EXPECT_FALSE(manager->isCanShowInter);
  // The count was put back to 60 - 10 = 50. Eleven more seconds take it past 60, the same step
  // beyond the limit as in the plain timer test.
  Simulate(11.0f);
  EXPECT_TRUE(manager->isCanShowInter) << "allowed 11 s after the first tick out of combat";
}

TEST_F(GameManagerTest, NoTimerWithoutInitialisedAdsOrWithAdsDisabled) {
  MakeAds(false);
  MakeManager();
  // 62 s is past the 61 s at which a running timer would have fired and restarted, and the count
  // is still 0.
  Simulate(62.0f);
  EXPECT_EQ(manager->time_count_inter, 0);

  auto disabled = std::make_unique<BoolVariable>();
  disabled->_value = true;
  // Ads now count as initialised, which leaves the disabled flag as the condition being tested.
  ads->_adInitialized = true;
  engine::DestroyImmediate(&manager->GetGameObject());  // so the next one is the instance, not a copy
  engine::GameObject* root = world->CreateHeldGameObject("Other");
  auto* second = root->AddComponent<DontDestroyGameManager>();
  second->adDisabled._variable = disabled.get();
  world->ReleaseHeld(*root, *world->GetActiveScene());
  Simulate(62.0f);
  EXPECT_EQ(second->time_count_inter, 0);
}

TEST_F(GameManagerTest, ShowInterRulesAndPermissionKeptWhenNoAdvertIsReady) {
  MakeAds(true);
  MakeManager();
  // The calls below lift one obstacle at a time: first permission, then the tutorial, then
  // readiness. The show counter tells which call got through.
  manager->ShowInter();
  EXPECT_EQ(inter->shows, 0) << "no permission yet";

  manager->isCanShowInter = true;
  tutorial->isTutorialing = true;
  manager->ShowInter();
  EXPECT_EQ(inter->shows, 0) << "a tutorial is running";
  tutorial->isTutorialing = false;

  manager->ShowInter();  // not ready: Unavailable at once
  EXPECT_TRUE(manager->isCanShowInter);

  inter->ready = true;
  // Any non-zero count would do; it makes the reset to 0 on closing visible.
  manager->time_count_inter = 17;
  manager->ShowInter();
  EXPECT_EQ(inter->shows, 1);
  EXPECT_TRUE(manager->isCanShowInter) << "permission stays until the advert closes with success";
  // Closing is what uses up the permission and restarts the count. Doing it at show time would
  // lose the permission for an advert that never finished.
  inter->Close();
  EXPECT_FALSE(manager->isCanShowInter);
  EXPECT_EQ(manager->time_count_inter, 0);
}

TEST_F(GameManagerTest, TempIdsAndCombatClock) {
  MakeAds(false);
  MakeManager();
  EXPECT_EQ(manager->GetNextTempUniqueID(), 1);
  EXPECT_EQ(manager->GetNextTempUniqueID(), 2);
  EXPECT_EQ(manager->GetNextTempUniqueID(), 3);
  manager->is_player_in_combat = true;
  // Started by hand, with the handle stored on the manager, so the test can check below that the
  // routine has ended.
  manager->combat_time_routine = manager->StartCoroutine(manager->CountCombatTime());
  Simulate(2.3f);  // 23 ticks of 0.1 s at 0.02 s frames... plus rounding: ask for 2.3 s
  // The clock counts whole seconds: 2.3 s of combat gives 2.
  EXPECT_EQ(manager->elapsed_time, 2);
  manager->is_player_in_combat = false;
  // A short wait is enough for the routine to see that combat is over, clear the elapsed time and
  // finish by itself.
  Simulate(0.2f);
  EXPECT_EQ(manager->elapsed_time, 0);
  EXPECT_FALSE(manager->combat_time_routine.IsRunning());
}

TEST_F(GameManagerTest, PauseWithAdsRemovedSavesAndShowsNoSplash) {
  MakeAds(true);
  MakeManager();
  auto removed = std::make_unique<BoolVariable>();
  removed->_value = true;
  manager->adRemoved._variable = removed.get();
  // True means the application goes to the background. That is the moment progress is written, and
  // removed adverts must not prevent it.
  world->RaiseApplicationPause(true);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("PlayerData"));
  EXPECT_FALSE(LoadingSplash::HasInstance());
  EXPECT_EQ(appOpen->shows, 0);
}

TEST_F(GameManagerTest, LockedAppOpenShowsNeitherSplashNorAdvert) {
  MakeAds(true);
  MakeManager();
  // The advert is ready, so the lock is what keeps it from showing, both on leaving and on coming
  // back.
  appOpen->ready = true;
  manager->isLockAppOpen = true;
  world->RaiseApplicationPause(true);
  world->RaiseApplicationPause(false);
  EXPECT_EQ(appOpen->shows, 0);
  EXPECT_FALSE(LoadingSplash::HasInstance());
}

TEST_F(GameManagerTest, ResumeWithoutAdvertShowsAndHidesTheSplashAtOnce) {
  MakeAds(true);
  MakeManager();
  world->RaiseApplicationPause(false);
  // Checked with ASSERT because the next line uses the instance. No frame runs in between, so the
  // splash was both created and hidden within the resume call; its object still exists but is
  // inactive.
  ASSERT_TRUE(LoadingSplash::HasInstance());
  EXPECT_FALSE(LoadingSplash::Instance()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerData")) << "coming back does not save";
}

// The save step trusts nothing it reads back: every fault below must neither
// fail nor cost the other records.
TEST_F(GameManagerTest, SaveAllDataMendsStoredRecordsAgainstLiveState) {
  // Begins with a valid first-run record and then damages single fields, so each fault is known
  // and the rest of the record is sound.
  PlayerData stored = PlayerDataManager::FirstRunPlayerData();
  stored.weaponsMastery_unique_id.push_back("sword_9999");  // a weapon the bag does not hold
  stored.weaponsMastery_level = {7, 2};                     // shorter than the ids
  stored.weaponsMastery_exp = {};                           // empty
  stored.island_unlock_order = {true};                      // fewer flags than detectors
  PlayerDataManager::SaveData(DataType::PlayerData, stored);
  // No InventoryData, SettingData or TutorialData stored at all.

  MakeAds(false);
  MakeManager();
  engine::GameObject* p = Make("Player");
  auto* player = p->AddComponent<PlayerCharacter>();
  player->_levelCurrent = 5;
  player->_expCurrent = 40;
  auto* weapons = p->AddComponent<DontDestroyPlayerWeaponBag>();
  auto* sword = p->AddComponent<WeaponObjectPart>();
  // Level 4 and experience 33 are the live values that must appear at this sword's index in the
  // saved arrays.
  sword->RewriteWeaponMasteryLevelExp(4, 33);
  weapons->PlayerWeaponDict["sword_0001"] = sword;
  player->playerWeaponBag = weapons;
  auto* locations = p->AddComponent<AllLocations>();
  for (int i = 0; i < 3; ++i) {
    auto* detector = Make("Island" + std::to_string(i))->AddComponent<IslandDetector>();
    // Only the middle island is locked, giving true, false, true. The stored record has one flag,
    // so the saved list must take its length and values from the detectors.
    detector->isUnlocked = i != 1;
    locations->island_collider_detectors.push_back(detector);
  }
  player->spawn_locats = locations;
  p->GetTransform().SetPosition({3, 0, -4});
  manager->player = player;
  manager->player_combat_id = 9;

  manager->SaveAllData();
  // The checks that follow use the stored record, not objects left over from before the save.
  Relaunch();

  auto saved = PlayerDataManager::ReadData(DataType::PlayerData, static_cast<const PlayerData*>(nullptr));
  ASSERT_TRUE(saved);
  // Identifiers, levels and experience are matched by index, so the three arrays must have equal
  // length after a save.
  const size_t n = saved->weaponsMastery_unique_id.size();
  // Arrays of different lengths cannot be paired: the stored set falls back to
  // the first-run set as one, then the bag's live values are written over it.
  EXPECT_EQ(n, 13u);
  EXPECT_EQ(saved->weaponsMastery_level.size(), n);
  EXPECT_EQ(saved->weaponsMastery_exp.size(), n);
  EXPECT_EQ(saved->weaponsMastery_level[0], 1) << "an id the bag lacks keeps its (first-run) level";
  EXPECT_EQ(saved->weaponsMastery_level[1], 4);
  EXPECT_EQ(saved->weaponsMastery_exp[1], 33);
  EXPECT_EQ(saved->island_unlock_order, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(saved->level, 5);
  EXPECT_EQ(saved->combat_id, 9);
  EXPECT_EQ(saved->last_island_spawn, engine::Vector3(3, 0, -4));
  EXPECT_EQ(saved->lastTimeFreeTicket, "2026-12-27 12:00:00");
  // None of these three records existed before, and this manager has no inventory screen, yet the
  // save must still write each of them.
  EXPECT_TRUE(PlayerDataManager::ReadData(DataType::InventoryData, static_cast<const InventoryData*>(nullptr)));
  EXPECT_TRUE(PlayerDataManager::ReadData(DataType::SettingData, static_cast<const SettingData*>(nullptr)));
  EXPECT_TRUE(PlayerDataManager::ReadData(DataType::TutorialData, static_cast<const TutorialData*>(nullptr)));
}

TEST_F(GameManagerTest, InventorySaveWalksTheBagInOrder) {
  MakeAds(false);
  MakeManager();
  engine::GameObject* bagObject = Make("Bag");
  auto* slots = bagObject->AddComponent<UIItemSlots>();
  auto* bag = bagObject->AddComponent<PlayerItemBagManager>();
  bag->item_inventory = slots;
  auto* screen = bagObject->AddComponent<PlayerInventoryScreen>();
  screen->player_bag = bag;
  manager->playerInventory = screen;
  // Owns the item data while the elements hold raw pointers to it. Growing the vector moves the
  // unique_ptrs but not the items, so pointers taken earlier stay valid.
  std::vector<std::unique_ptr<ItemBase_SO>> items;
  auto entry = [&](const std::string& id, ItemType type, bool equipped) {
    items.push_back(std::make_unique<ItemBase_SO>());
    items.back()->unique_item_id = id;
    auto* element = Make(id)->AddComponent<ItemUIElement>();
    element->type = type;
    element->Item_SO = items.back().get();
    element->isEquipped = equipped;
    element->temp_unique_id = manager->GetNextTempUniqueID();
    // The key pairs the item id with a temporary id, so two copies of one item could still be told
    // apart.
    slots->item_dictionary.push_back({{id, element->temp_unique_id}, element});
    return element;
  };
  entry("fighting_0001", ItemType::Weapon, true);
  entry("hat_0001", ItemType::Cosmetic, true);
  entry("empty_slot_item", ItemType::Empty, false);
  ItemUIElement* fruit = entry("fruit_0002", ItemType::Weapon, false);
  // The fruit is both in the bag list and in the fruit slot, so it is expected in two places of
  // the saved record.
  slots->fruit_item_slot = fruit;
  manager->SaveAllData();
  auto saved = PlayerDataManager::ReadData(DataType::InventoryData, static_cast<const InventoryData*>(nullptr));
  ASSERT_TRUE(saved);
  // The type decides the list: weapons go here in bag order, the cosmetic goes to the gem shop
  // list, and the Empty entry is left out. The equipped flags follow the same order as these ids.
  EXPECT_EQ(saved->IShopItem_unique_id, (std::vector<std::string>{"fighting_0001", "fruit_0002"}));
  EXPECT_EQ(saved->IShopItem_is_equipped, (std::vector<bool>{true, false}));
  EXPECT_EQ(saved->IGemShopItem_unique_id, std::vector<std::string>{"hat_0001"});
  EXPECT_EQ(saved->Fruit_slot_unique_id, "fruit_0002");
  EXPECT_TRUE(saved->is_first_join) << "kept as stored (first-run record when absent)";
  engine::DestroyImmediate(bagObject);
}

TEST_F(GameManagerTest, SecondManagerRemovesItself) {
  MakeAds(false);
  DontDestroyGameManager* first = MakeManager();
  engine::GameObject* root = world->CreateHeldGameObject("Copy");
  root->AddComponent<DontDestroyGameManager>();
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> copy = root;
  world->ReleaseHeld(*root, *world->GetActiveScene());
  // Gives the copy a frame in which to be removed. The first manager must remain the instance.
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(DontDestroyGameManager::instance.Get(), first);
}

TEST_F(GameManagerTest, TextSizingFitsShortTextsAndAutoSizesLongOnesForOneFrameOfLayout) {
  MakeAds(false);
  MakeManager();
  engine::GameObject* button = Make("Buy Button");
  button->AddComponent<engine::RectTransform>();
  auto* group = button->AddComponent<engine::HorizontalLayoutGroup>();
  group->SetEnabled(false);
  engine::GameObject* label = Make("Price", button);
  label->AddComponent<engine::RectTransform>();
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(20);
  text->SetText("1.000");  // 5 characters of 10 px at this metric: 50 px preferred width

  // Read before the call, so the expected size comes from the text's own measure: 50 + 30 padding
  // = 80 wide, by the given height of 60. That is well under the limit of 200.
  const float w = text->GetPreferredWidth();
  manager->UpdateTextSize(group, text, 200.0f, 30.0f, 60.0f);
  EXPECT_EQ(manager->textSize, engine::Vector2(w + 30.0f, 60.0f));
  EXPECT_FALSE(text->GetAutoSize());
  EXPECT_EQ(text->GetRectTransform()->GetSizeDelta(), engine::Vector2(w + 30.0f, 60.0f));
  EXPECT_TRUE(group->IsEnabled()) << "the group lays out once";
  // The group is switched on only long enough to lay out, and must be off again after these two
  // frames.
  Step();
  Step();
  EXPECT_FALSE(group->IsEnabled());

  text->SetText("999.999.999 gold");
  // The 16 characters need about 160 px against a limit of 40, so the text takes the auto-size
  // path this time.
  manager->UpdateTextSize(group, text, 40.0f, 30.0f, 60.0f);
  EXPECT_TRUE(text->GetAutoSize()) << "too wide: the text sizes itself for a frame";
  Step();
  Step();
  EXPECT_FALSE(text->GetAutoSize());
  EXPECT_FALSE(group->IsEnabled());
}

// A price too wide for its button shrinks once and stays shrunk: turning
// auto-size off afterwards must not hand the text back its base size.
TEST_F(GameManagerTest, TextSizingKeepsTheFontSizeAutoSizeChose) {
  MakeAds(false);
  MakeManager();
  engine::GameObject* button = Make("Buy Button");
  button->AddComponent<engine::RectTransform>();
  auto* group = button->AddComponent<engine::HorizontalLayoutGroup>();
  group->SetEnabled(false);
  engine::GameObject* label = Make("Price", button);
  auto* rect = label->AddComponent<engine::RectTransform>();
  // This box is what the font has to fit into; the 100 passed to UpdateTextSize is the limit that
  // decides whether auto-size is used.
  rect->SetSizeDelta({80.0f, 30.0f});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(20);
  text->SetFontSizeRange(8, 20);
  // If width shrinks in step with the font, size 12 still needs 96 px for one line, more than 80,
  // so the fit depends on wrapping into two lines.
  text->SetText("999.999.999 gold");  // 160 px wide at 20: far past the 80 px box

  manager->UpdateTextSize(group, text, 100.0f, 30.0f, 60.0f);
  ASSERT_TRUE(text->GetAutoSize());
  // Two lines of 12 fill the 30 px box; 13 would not.
  ASSERT_EQ(text->GetFontSize(), 12.0f);
  Step();
  Step();
  EXPECT_FALSE(text->GetAutoSize());
  EXPECT_EQ(text->GetFontSize(), 12.0f) << "the fitted size stays once auto-size is off";
  EXPECT_EQ(text->GetBaseFontSize(), 12.0f);
  // On this path the recorded size is the box's real one, not preferred width plus padding by 60
  // as for a short text.
  EXPECT_EQ(manager->textSize, rect->GetSize()) << "the box keeps the size it reached";
  EXPECT_LE(text->GetPreferredHeight(), rect->GetSize().y) << "and the text still fits its box";
}

TEST_F(GameManagerTest, RespawnEffectPlaysTheFirstEffectAtThePoint) {
  engine::RegisterCoreTypes(engine::TypeRegistry::Instance());
  engine::RegisterRenderTypes(engine::TypeRegistry::Instance());
  RegisterParticleTypes(engine::TypeRegistry::Instance());
  MakeAds(false);
  MakeManager();
  engine::GameObject* flash = Make("Respawn Flash");
  // The template is inactive, so an active effect found later must come from the pool's own list
  // being put to use.
  flash->SetActive(false);
  auto* system = flash->AddComponent<engine::ParticleSystem>();
  system->loop = false;
  auto* flashTemplate = flash->AddComponent<UncommonParticleObject>();
  auto* pool = Make("Pool")->AddComponent<UncommonParticlePool>();
  pool->particlePrefabs = {flashTemplate};
  manager->uncommonParticlePool = pool;
  Step();
  manager->SpawnRespawnEffect({4, 1, -2});
  // Collects the pooled effects now in use, skipping empty references and inactive ones. It reads
  // the pool anew at each call, so its result follows the current state.
  const auto active = [&] {
    std::vector<UncommonParticleObject*> out;
    for (const auto& ref : pool->particlePool)
      if (ref && ref->GetGameObject().ActiveSelf()) out.push_back(ref.Get());
    return out;
  };
  // Exactly one effect may be active; the ASSERT also protects the index 0 used on the next lines.
  ASSERT_EQ(active().size(), 1u);
  EXPECT_TRUE(active()[0]->Particle()->IsPlaying());
  EXPECT_EQ(active()[0]->GetTransform().GetPosition(), engine::Vector3(4, 1, -2));
  manager->uncommonParticlePool = nullptr;
  manager->SpawnRespawnEffect({0, 0, 0});  // no pool: nothing happens
}
