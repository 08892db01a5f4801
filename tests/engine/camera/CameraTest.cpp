/*
 * Checks how a Camera maps between world, viewport and screen, where its pixel size comes from,
 * which camera counts as the main one, and what a rendered frame does to its hooks and target. The
 * fixture provides one camera tagged MainCamera on a 1920 by 1080 screen, and most mapping checks
 * are round trips: a point goes to the screen and must come back as a ray or a point. Projection
 * tests call the camera directly after posing it, while the render test needs a world step, since
 * cameras render at the end of a frame.
 */
#include "support/WorldFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/ICameraRenderCallbacks.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::WorldFixture;

namespace {

class CameraTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Camera::SetScreenSize(1920, 1080);
    go = Make("Main Camera");
    // Camera::main() finds its camera by this tag, so without it the lookup would return null.
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera>();
  }
  GameObject* go = nullptr;
  Camera* camera = nullptr;
};

// Distance from a point to a ray's line.
float DistanceToRay(const Ray& ray, const Vector3& p) {
  // Removes the part of the offset that lies along the ray and measures the rest. This holds only
  // for a direction of unit length.
  const Vector3 v = p - ray.origin;
  return (v - ray.direction * Vector3::Dot(v, ray.direction)).Magnitude();
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndZIsDepth) {
  EXPECT_FLOAT_EQ(camera->GetAspect(), 1920.0f / 1080.0f);
  // An unrotated camera at the origin looks along +Z, so this point lies on the axis: half of 1920
  // by half of 1080, with its distance of 10 as z.
  const Vector3 centre = camera->WorldToScreenPoint(Vector3(0, 0, 10));
  EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-5f);
  const Vector3 upRight = camera->WorldToViewportPoint(Vector3(1, 1, 10));
  EXPECT_GT(upRight.x, 0.5f);
  EXPECT_GT(upRight.y, 0.5f);
  // The top edge of the view at depth d is d * tan(fov / 2) above the axis.
  const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
  EXPECT_NEAR(camera->WorldToViewportPoint(Vector3(0, top, 10)).y, 1.0f, 1e-5f);
  EXPECT_LT(camera->WorldToViewportPoint(Vector3(0, 0, -5)).z, 0.0f) << "behind the camera";
}

struct ProjectionCase {
  Vector3 cameraPosition;
  Vector3 cameraEuler;
  Vector3 point;
};

class CameraProjectionTest : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

// Screen z carries the depth, which is what lets ScreenToWorldPoint undo the projection
// completely; the ray covers the case where just the pixel matters.
TEST_P(CameraProjectionTest, WorldToScreenThenRayPassesThroughThePoint) {
  const ProjectionCase& c = GetParam();
  go->GetTransform().SetPositionAndRotation(c.cameraPosition, Quaternion::Euler(c.cameraEuler));
  // Differs from the 60 degrees the other tests assume, so a mapping with a fixed angle would
  // fail.
  camera->fieldOfView = 47.0f;
  const Vector3 screen = camera->WorldToScreenPoint(c.point);
  const Ray ray = camera->ScreenPointToRay(screen);
  // The tolerance grows with depth because float error does: at depth 12 it is 0.013.
  EXPECT_LT(DistanceToRay(ray, c.point), 1e-3f * (1.0f + screen.z));
  // The distance above is to an endless line, so a ray pointing away from the point would pass it;
  // this rules that out.
  EXPECT_GT(Vector3::Dot(c.point - ray.origin, ray.direction), 0.0f);
  EXPECT_NEAR((camera->ScreenToWorldPoint(screen) - c.point).Magnitude(), 0.0f, 1e-3f * (1.0f + screen.z));
  // The same viewport position at the depth of the near plane, which is where the ray should
  // start.
  const Vector3 nearPoint = camera->ViewportToWorldPoint(
      Vector3(camera->ScreenToViewportPoint(screen).x, camera->ScreenToViewportPoint(screen).y, camera->nearClipPlane));
  EXPECT_NEAR((ray.origin - nearPoint).Magnitude(), 0.0f, 1e-4f) << "rays start on the near plane";
}

// On the axis, off the axis, pitched and yawed, rolled with a yaw beyond 180, and looking straight
// down.
INSTANTIATE_TEST_SUITE_P(Cases, CameraProjectionTest,
                         ::testing::Values(ProjectionCase{{0, 0, 0}, {0, 0, 0}, {0, 0, 5}},
                                           ProjectionCase{{0, 0, 0}, {0, 0, 0}, {3, -2, 12}},
                                           ProjectionCase{{5, 10, -20}, {30, 45, 0}, {12, 1, -8}},
                                           ProjectionCase{{-3, 2, 7}, {-10, 200, 15}, {-6, 3, 1}},
                                           ProjectionCase{{0, 50, 0}, {90, 0, 0}, {4, 0, 3}}));

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
  camera->targetTexture = RenderTexture::Make(400, 200, 24);
  EXPECT_EQ(camera->GetPixelWidth(), 400);
  EXPECT_EQ(camera->GetPixelHeight(), 200);
  EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
  // A set aspect overrides the one derived from the texture until ResetAspect, which goes back to
  // 400 / 200 and not to the screen's ratio.
  camera->SetAspect(1.0f);
  EXPECT_FLOAT_EQ(camera->GetAspect(), 1.0f);
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  GameObject* other = Make("Depth Camera");
  auto* depthCam = other->AddComponent<Camera>();
  // The second camera is enabled but untagged, so it is no candidate, not even once the tagged one
  // is disabled.
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  other->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), depthCam);
  // Two enabled cameras now carry the tag; this checks the count and leaves open which one is
  // main.
  camera->SetEnabled(true);
  EXPECT_EQ(Camera::allCameras().size(), 2u);
}

// Records the order of the calls. It sits on the camera's own object, where the camera looks for
// its hooks.
class RenderHooks : public Component, public ICameraRenderCallbacks {
 public:
  std::vector<std::string> calls;
  void OnPreCull(Camera&) override { calls.push_back("pre"); }
  void OnPostRender(Camera&) override { calls.push_back("post"); }
};

TEST_F(CameraTest, FrameEndRenderCallsHooksAndClearsTheTarget) {
  auto* hooks = go->AddComponent<RenderHooks>();
  camera->targetTexture = RenderTexture::Make(64, 64, 24, RenderTextureFormat::Depth);
  camera->backgroundColor = Color::red;
  // One step renders once, so each hook must appear a single time. The texture was never created
  // explicitly: rendering into it has to do that.
  Step(0.02f);
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"pre", "post"}));
  EXPECT_TRUE(camera->targetTexture->IsCreated());
  EXPECT_EQ(camera->targetTexture->GetContentColor(), Color::red);
}

}  // namespace
