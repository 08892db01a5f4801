// MainMap played headless with the sailing input script: the player walks
// onto the starter island's pier, boards the harbour dinghy by its HUD button,
// sails to the jungle island on the throttle, jumps off and walks ashore. The
// jungle island becomes the active one, the starter island's objects go, the
// jungle island unlocks, and the unlock reads back from the saved record.

#include "support/MainMapFixture.h"

#include "Boat/BoatController.h"
#include "Boat/BoatUIManager.h"
#include "Boat/ButtonIn.h"
#include "Boat/ButtonMove.h"
#include "DataSaving/PlayerDataManager.h"
#include "Environment/AllLocations.h"
#include "HUD/PlayerAttackJoystick.h"
#include "Environment/DontDestroyLoadManager.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Sample {
  double time;
  engine::Vector3 position;
  bool mounted;
  int island;
  bool objects[3];
  bool jungleUnlocked;
  float boatSpeed;
};

class SailingScenarioTest : public enginetest::MainMapFixture {
 protected:
  std::vector<Sample> Play(float dt, double seconds) {
    PlayInputScript("MainMapSail.jsonl");
    if (HasFatalFailure()) return {};
    LoadFromLoading();
    if (HasFatalFailure()) return {};
    std::vector<Sample> samples;
    EachFrame(seconds, dt, [&](double t) {
      FindPlayer();
      if (!locations) locations = engine::FindObjectOfType<game::AllLocations>();
      if (!boat) boat = engine::FindObjectOfType<game::BoatController>();
      const game::DontDestroyLoadManager* streaming = game::DontDestroyLoadManager::instance.Get();
      if (!player || !locations || !streaming || !boat) return;
      Sample s{t,
               player->GetTransform().GetPosition(),
               static_cast<bool>(player->mouting_entity),
               streaming->last_island_order,
               {},
               false,
               boat->current_speed};
      for (int k = 0; k < 3; ++k) {
        const auto* list = const_cast<game::DontDestroyLoadManager*>(streaming)->IslandList(k);
        s.objects[k] = !list->empty() && list->front() && list->front()->ActiveSelf();
      }
      s.jungleUnlocked = locations->island_collider_detectors[1]->isUnlocked;
      samples.push_back(s);
    });
    return samples;
  }

  engine::Ref<game::AllLocations> locations;
  engine::Ref<game::BoatController> boat;
};

TEST_F(SailingScenarioTest, SailsFromTheStarterIslandToTheJungleIslandWhichActivatesUnlocksAndIsSaved) {
  const std::vector<Sample> run = Play(1.0f / 60.0f, 14.0);
  ASSERT_FALSE(run.empty()) << "MainMap never showed the player, the boat and the streaming";
  // The first physics step with the island scene live shows the starter island only.
  auto shown = std::find_if(run.begin(), run.end(), [](const Sample& s) { return s.island != -1; });
  ASSERT_NE(shown, run.end());
  const Sample& first = *shown;
  EXPECT_LT(first.time - run.front().time, 0.05);
  EXPECT_EQ(first.island, 0);
  EXPECT_TRUE(first.objects[0]);
  EXPECT_FALSE(first.objects[1]);
  EXPECT_FALSE(first.objects[2]);
  EXPECT_FALSE(first.jungleUnlocked);

  bool boarded = false, sailedFast = false;
  double boardedAt = 0, unlockedAt = 0, switchedAt = 0;
  for (const Sample& s : run) {
    if (s.mounted && !boarded) {
      boarded = true;
      boardedAt = s.time;
      EXPECT_GT(s.position.x, 24.0f) << "boarded at the pier";
    }
    if (s.boatSpeed > 5.0f) sailedFast = true;
    if (s.jungleUnlocked && unlockedAt == 0) unlockedAt = s.time;
    if (s.island == 1 && switchedAt == 0) {
      switchedAt = s.time;
      EXPECT_TRUE(s.mounted) << "the jungle island came up while sailing";
      EXPECT_GT(s.position.x, 32.0f);
    }
    if (s.island == 1) {
      ASSERT_TRUE(s.objects[1]) << s.time;
      ASSERT_FALSE(s.objects[0]) << s.time;
    }
  }
  EXPECT_TRUE(boarded);
  EXPECT_GT(boardedAt, 5.5);
  EXPECT_LT(boardedAt, 6.0);
  EXPECT_TRUE(sailedFast);
  EXPECT_GT(unlockedAt, boardedAt);
  EXPECT_GT(switchedAt, unlockedAt);
  // Off the boat, ashore on the jungle island.
  const Sample& last = run.back();
  EXPECT_FALSE(last.mounted);
  EXPECT_GT(last.position.x, 41.0f);
  EXPECT_NEAR(last.position.y, 0.08f, 0.02f);
  EXPECT_EQ(last.island, 1);
  EXPECT_EQ(last.boatSpeed, 0.0f);

  // Quit saves the unlock; a store opened anew reads it back.
  std::optional<game::PlayerData> saved = QuitAndReadPlayerRecord();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->island_unlock_order, (std::vector<bool>{true, true, false}));
}

// The boat's controls share the bottom of the screen with the combat HUD:
// whichever of them shows takes a touch at its centre, the board button over
// the attack button on foot, and aboard the slider in the movement stick's
// place (the stick hides) and the throttle and leave button over the rest.
TEST_F(SailingScenarioTest, EveryShownBoatControlTakesTheTouchAtItsCentreOverTheCombatHud) {
  ASSERT_NO_FATAL_FAILURE(LoadFromLoading());
  engine::Ref<game::BoatUIManager> ui;
  FramesUntil([&] { return static_cast<bool>(ui = engine::FindObjectOfType<game::BoatUIManager>()); }, 2.0);
  ASSERT_TRUE(ui);
  Frames(10 * kFrame);
  ASSERT_TRUE(ui->buttonMove);
  engine::GameObject* stick = ui->buttonMove->moveJoyStickGameobject.Get();
  ASSERT_NE(stick, nullptr) << "the slider names the stick it stands in for";
  ASSERT_TRUE(stick->GetComponent<engine::RectTransform>()) << "the combat HUD's stick, not the player's";
  engine::EventSystem* events = engine::EventSystem::Current();
  ASSERT_NE(events, nullptr);
  // Every hit at the centre of a shown control, top-most first.
  auto hitsAt = [&](const std::string& name) -> std::vector<std::string> {
    engine::GameObject* control = engine::GameObject::Find(name);
    if (!control) return {"(" + name + " not shown)"};
    Step(kFrame);
    engine::PointerEventData pointer;
    pointer.position =
        engine::RectTransformUtility::PivotToScreenPoint(*control->GetComponent<engine::RectTransform>());
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(pointer, hits);
    std::vector<std::string> names;
    for (const engine::RaycastResult& hit : hits) names.push_back(hit.gameObject ? hit.gameObject->GetName() : "?");
    return names;
  };
  auto topAt = [&](const std::string& name) {
    const std::vector<std::string> names = hitsAt(name);
    return names.empty() ? std::string("(nothing)") : names.front();
  };

  // With a weapon in hand the attack button shows, under the board button.
  auto* attack = engine::FindObjectOfType<game::PlayerAttackJoystick>(true);
  ASSERT_NE(attack, nullptr);
  attack->GetGameObject().SetActive(true);
  ASSERT_TRUE(ui->buttonIn);
  ui->buttonIn->Show(true);
  const std::vector<std::string> atBoard = hitsAt("Board Button");
  EXPECT_NE(std::find(atBoard.begin(), atBoard.end(), "Attack Button"), atBoard.end()) << "the two overlap";
  EXPECT_EQ(topAt("Board Button"), "Board Button");

  ui->TurnOnBoatUI();
  for (const char* control : {"Steering Slider", "Throttle Button", "Leave Button"}) {
    EXPECT_EQ(topAt(control), control);
  }
  EXPECT_FALSE(stick->ActiveSelf()) << "the slider takes the movement stick's place";

  ui->TurnOffBoatUI();
  EXPECT_TRUE(stick->ActiveSelf());
  EXPECT_EQ(topAt("Board Button"), "(Board Button not shown)");
}

}  // namespace
