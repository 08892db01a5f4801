// The rendering camera's component: the camera it publishes, the facing it
// gives a locked view, and the hard lock it ends when the target has gone.

#include "OrbitCameraFixture.h"

#include "EntityBase.h"
#include "_Global/GlobalVariables.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;
using orbittest::OrbitCameraFixture;

// Supplies the overrides an entity needs. It reports itself as not dead, so a lock in these tests
// can't end because of death.
class Dummy final : public game::EntityBase {
 public:
  bool IsDeathObject() const override { return false; }
  void EntityStart() override {}
};

class ThirdPersonOrbitCamTest : public OrbitCameraFixture {
 protected:
  // An entity whose object sleeps: only its transform and activity are read.
  game::EntityBase* Target(const Vector3& at) {
    engine::GameObject* go = Make("Target");
    // Switched off before the entity is added. A test that needs an active target has to switch it
    // on itself.
    go->SetActive(false);
    auto* entity = go->AddComponent<Dummy>();
    go->GetTransform().SetPosition(at);
    return entity;
  }
};

TEST_F(ThirdPersonOrbitCamTest, TheFirstFramePublishesTheRenderingCamera) {
  EXPECT_EQ(game::GlobalVariables::mainCamera.Get(), camera);
  EXPECT_EQ(game::GlobalVariables::mainCameraTransform.Get(), &camera->GetTransform());
  EXPECT_EQ(game::GlobalVariables::thirdPersonCamera.Get(), orbitCam);
  EXPECT_EQ(orbitCam->cam.Get(), camera);
}

// Seen from the camera, the target at (5, 3, 5) lies at yaw atan2(5, 5) = 45. Its height of 3
// would add pitch, so the expected pitch of 0 shows that the height is left out.
TEST_F(ThirdPersonOrbitCamTest, ALockedViewFacesItsTargetWithYawOnly) {
  const Quaternion origin = Quaternion::Euler(12, 34, 0);
  EXPECT_EQ(orbitCam->IfLockTarget(origin), origin) << "not locked";
  game::EntityBase* target = Target({5, 3, 5});
  orbitCam->LockToTarget(target);
  EXPECT_TRUE(orbitCam->GetIsLockToTarget());
  EXPECT_EQ(orbitCam->GetTargetedEntity(), target);
  const Vector3 euler = orbitCam->IfLockTarget(origin).EulerAngles();
  EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
  EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
  EXPECT_NEAR(orbitCam->directionToTarget.Magnitude(), 1.0f, 1e-5f);

  // The offset is now zero and has no direction. The result must be a zero vector, not the product
  // of a division by zero.
  target->GetTransform().SetPosition(camera->GetTransform().GetPosition());
  orbitCam->IfLockTarget(origin);
  EXPECT_EQ(orbitCam->directionToTarget, Vector3(0, 0, 0)) << "on top of the camera: no direction";

  orbitCam->UnlockToTarget();
  EXPECT_FALSE(orbitCam->GetIsLockToTarget());
  EXPECT_EQ(orbitCam->GetTargetedEntity(), nullptr);
}

TEST_F(ThirdPersonOrbitCamTest, AHardLockEndsWhenItsTargetIsSwitchedOffOrDestroyed) {
  game::EntityBase* target = Target({0, 0, 10});
  // Target() returns a sleeping object, which would count as gone in the first frame. It has to be
  // active for the check that a healthy lock causes no unlock.
  target->GetGameObject().SetActive(true);
  orbitCam->LockToTarget(target);
  Step();
  EXPECT_EQ(hub->unlocks, 0);
  target->GetGameObject().SetActive(false);
  Step();
  EXPECT_EQ(hub->unlocks, 1);

  // The new target is reachable only through the orbit camera's reference, so the next line
  // destroys it from there.
  orbitCam->LockToTarget(Target({0, 0, 10}));
  engine::DestroyImmediate(&orbitCam->targetOfCamera->GetGameObject());
  Step();
  EXPECT_EQ(hub->unlocks, 2) << "a destroyed target has gone too";

  // With no hub to call, the component has to clear its own lock.
  orbitCam->selectAndLockTarget = {};
  orbitCam->LockToTarget(Target({0, 0, 10}));
  engine::DestroyImmediate(&orbitCam->targetOfCamera->GetGameObject());
  Step();
  EXPECT_FALSE(orbitCam->GetIsLockToTarget()) << "without a hub the camera lets the lock go itself";
}

}  // namespace
