// Boarding and leaving a boat in every way, and the 3 s lock after leaving.

#include "game/Boat/BoatFixture.h"

#include "_Global/GlobalAnimIDs.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

using boattest::BoatFixture;

// The player starts inside the box around the boat, which ends at x = -2, and is then moved to x =
// -20, well outside. Both buttons must name the same location while the offer stands.
TEST_F(BoatFixture, StandingByTheBoatOffersTheBoardButtonAndLeavingTheTriggerTakesItAway) {
  EXPECT_TRUE(location->isPlayerEnter);
  EXPECT_TRUE(buttonIn->GetGameObject().ActiveSelf());
  EXPECT_EQ(buttonIn->current_boat.Get(), location);
  EXPECT_EQ(buttonOut->current_boat.Get(), location);

  player->GetTransform().SetPosition({-20.0f, 0.0f, 0.0f});
  // The exit is noticed while frames run, not at the moment the position is set.
  Frames(5);
  EXPECT_FALSE(location->isPlayerEnter);
  EXPECT_FALSE(buttonIn->GetGameObject().ActiveSelf());
  EXPECT_EQ(buttonIn->current_boat.Get(), nullptr);
  // Away from the boat the helm does nothing.
  helm->InteractEventCallback();
  EXPECT_FALSE(Mounted());
}

TEST_F(BoatFixture, BoardingSeatsTheRiderFacingTheHelmWithBoatControlsInsteadOfSkills) {
  animator->SetFloat("Speed", 5.0f);
  // Read before boarding, because boarding replaces it. The boat must remember this same
  // controller to be able to give it back.
  const engine::AnimatorController* walking = animator->GetRuntimeAnimatorController();
  Board();
  ASSERT_TRUE(Mounted());
  EXPECT_EQ(boat->player.Get(), player);
  EXPECT_FALSE(controller->IsEnabled());
  EXPECT_EQ(animator->GetRuntimeAnimatorController(), idleAsset.get());
  EXPECT_EQ(boat->last_animator_controller.Get(), walking);
  EXPECT_FALSE(skillUI->ActiveSelf());
  EXPECT_FALSE(weaponUI->ActiveSelf());
  EXPECT_FALSE(buttonIn->GetGameObject().ActiveSelf());
  EXPECT_TRUE(buttonOut->GetGameObject().ActiveSelf());
  EXPECT_TRUE(throttle->GetGameObject().ActiveSelf());
  EXPECT_TRUE(buttonMove->GetGameObject().ActiveSelf());
  EXPECT_FALSE(player->InWater);

  // Pinned to the seat, frame after frame, facing the helm (straight ahead along +z).
  Frames(20);
  // The seat is read after the 20 frames and compared with the rider's position at that same
  // moment, so the check is about staying pinned and not about where the boat is.
  const engine::Vector3 seat = boat->playerLocation->GetTransform().GetPosition();
  EXPECT_NEAR((Position() - seat).Magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(std::fmod(Yaw() + 360.0f, 360.0f), 0.0f, 0.5f);
  // Still aboard after the rider's switched-off controller read as leaving the trigger.
  EXPECT_TRUE(location->isPlayerEnter);
  EXPECT_EQ(buttonOut->current_boat.Get(), location);
}

// Runs one test body once for each way of leaving, so all of them must end in the same state.
class BoatLeaveTest : public BoatFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The numbers 0 to 3 match the order of the names in WayName. Jump goes through the ordinary
  // move behaviour, which has to leave the boat while mounted.
  void LeaveBy(int way) {
    switch (way) {
      case 0:
        buttonOut->ButtonPress();
        break;
      case 1:
        helm->InteractEventCallback();
        break;
      case 2:
        move->Jump();
        break;
      default:
        boat->UnmountObject(*player);
        break;  // world-map travel
    }
  }
};

TEST_P(BoatLeaveTest, LeavingLiftsTheRiderRestoresItsControlsAndLocksBoardingFor3Seconds) {
  const engine::AnimatorController* walking = animator->GetRuntimeAnimatorController();
  Board();
  ASSERT_TRUE(Mounted());
  // Taken while still seated, as the 2 unit lift is measured from here.
  const engine::Vector3 seated = Position();
  LeaveBy(GetParam());
  EXPECT_FALSE(Mounted());
  EXPECT_EQ(boat->player.Get(), nullptr);
  EXPECT_TRUE(controller->IsEnabled());
  EXPECT_EQ(animator->GetRuntimeAnimatorController(), walking);
  EXPECT_NEAR(Position().y, seated.y + 2.0f, 1e-4f);
  EXPECT_EQ(boat->_temp_player_pos, Position());
  EXPECT_TRUE(skillUI->ActiveSelf());
  EXPECT_TRUE(weaponUI->ActiveSelf());
  EXPECT_FALSE(buttonOut->GetGameObject().ActiveSelf());
  EXPECT_FALSE(throttle->GetGameObject().ActiveSelf());
  EXPECT_FALSE(buttonMove->GetGameObject().ActiveSelf());
  EXPECT_FALSE(boat->IsCanMountAgain);

  // Within the 3 s nothing boards, and no control changes.
  Frames(60);
  // One second into the lock, both the button and the helm are tried. A refused attempt must also
  // leave the HUD alone, or the player would lose the skill buttons while on foot.
  buttonIn->ButtonPress();
  helm->InteractEventCallback();
  EXPECT_FALSE(Mounted());
  EXPECT_TRUE(skillUI->ActiveSelf());
  EXPECT_FALSE(throttle->GetGameObject().ActiveSelf());
  // 60 + 125 = 185 frames, and 185 / 60 is about 3.08 s, just past the end of the lock.
  Frames(125);  // 3.08 s after leaving
  EXPECT_TRUE(boat->IsCanMountAgain);
  helm->InteractEventCallback();
  EXPECT_TRUE(Mounted());
}

// Uses the parameter as an index, so a new value in the suite needs a name here as well as a case
// in LeaveBy.
std::string WayName(const ::testing::TestParamInfo<int>& way) {
  const char* names[] = {"LeaveButton", "Helm", "Jump", "Travel"};
  return names[way.param];
}

INSTANTIATE_TEST_SUITE_P(EveryWay, BoatLeaveTest, ::testing::Values(0, 1, 2, 3), WayName);

// The counterpart of leaving by jump: the same Jump call made on foot must count as a jump. The 90
// frames after it, 1.5 s, give the player time to come down before the helm is used, this time
// without the board button.
TEST_F(BoatFixture, AJumpOnFootStillJumpsAndTheHelmBoardsFromTheShore) {
  Frames(30);
  move->Jump();
  EXPECT_EQ(move->jump_count, 1);
  Frames(90);
  helm->InteractEventCallback();
  EXPECT_TRUE(Mounted());
}

}  // namespace
