// Virtual-camera stages and per-pair blends as scene data: designers build a
// camera rig in a scene or prefab; errors name the stage field.

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/Composer.h"
#include "engine/camera/GroupComposer.h"
#include "engine/camera/HardLookAt.h"
#include "engine/camera/PerlinNoise.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TestContent.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Every test here that loads data goes through LoadRig, which writes a one-object scene and loads
// it, so a case needs nothing but the JSON of its component. The object is named "Cam", and the
// tests look it up by that name.
class CameraDataTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Registration has to come before the first LoadRig: scene data names components and stages by
    // strings such as "ThirdPersonFollow", and the registry turns those into types.
    RegisterCameraTypes(TypeRegistry::Instance());
    // "Rig" has to match both the file name LoadRig writes, scenes/Rig.json, and the name it
    // passes to LoadScene.
    content.WriteBuildList({"Rig"});
  }
  // Loads a scene holding one object with `components`; false with the error when it fails.
  bool LoadRig(const std::string& components, std::string& error) {
    // The text is spliced in unescaped between the brackets of the components array, so it must be
    // valid JSON: one component object, or several separated by commas.
    content.Write("scenes/Rig.json", R"({"objects": [{"name": "Cam", "components": [)" + components + "]}]}");
    auto op = world->GetSceneManager().LoadScene("Rig", LoadSceneMode::Single);
    // The error is copied on success too, so callers can stream it into an assertion without
    // checking first.
    error = op->Error();
    return !op->Failed();
  }
  enginetest::TempContent content;
};

TEST_F(CameraDataTest, StagesFromSceneDataKeepTheirFieldsAndSurviveCloning) {
  std::string error;
  // A fatal assertion, because the lines below dereference the object found by name. The data
  // covers several value shapes: a number, a three-element array for a Vector3, an enum by name
  // and a nested object for the noise profile.
  ASSERT_TRUE(LoadRig(R"({"type": "VirtualCamera", "fields": {"Priority": 12,
      "Body": {"type": "ThirdPersonFollow", "fields": {"CameraDistance": 4.5, "Damping": [0, 0.2, 0.4]}},
      "Aim": {"type": "GroupComposer", "fields": {"GroupFramingSize": 0.6, "AdjustmentMode": "DollyThenZoom"}},
      "Noise": {"type": "PerlinNoise", "fields": {"AmplitudeGain": 0.25, "Seed": 9,
                "Profile": {"positionAmplitude": [0.1, 0.2, 0]}}}}})",
                      error))
      << error;
  GameObject* cam = GameObject::Find("Cam");
  auto* vcam = cam->GetComponent<VirtualCamera>();
  ASSERT_NE(vcam, nullptr);
  EXPECT_EQ(vcam->Priority, 12);
  // Runs on the loaded camera and again on its clone, so both are held to the same values. ASSERT
  // inside a lambda returns from the lambda alone: a missing stage ends this check, not the test.
  auto check = [](const VirtualCamera& v) {
    const auto* body = v.GetStage<ThirdPersonFollow>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->CameraDistance, 4.5f);
    EXPECT_EQ(body->Damping, Vector3(0.0f, 0.2f, 0.4f));
    const auto* aim = v.GetStage<GroupComposer>();
    ASSERT_NE(aim, nullptr);
    EXPECT_FLOAT_EQ(aim->GroupFramingSize, 0.6f);
    EXPECT_EQ(aim->AdjustmentMode, GroupAdjustmentMode::DollyThenZoom);
    const auto* noise = v.GetStage<PerlinNoise>();
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->Seed, 9u);
    EXPECT_EQ(noise->Profile.positionAmplitude, Vector3(0.1f, 0.2f, 0.0f));
    // The scene sets just positionAmplitude inside Profile. Comparing with a default-constructed
    // NoiseProfile keeps this valid if the defaults change.
    EXPECT_EQ(noise->Profile.orientationFrequency, NoiseProfile{}.orientationFrequency)
        << "unset fields keep their defaults";
  };
  check(*vcam);
  GameObject* copy = Instantiate(*cam);
  auto* copied = copy->GetComponent<VirtualCamera>();
  check(*copied);
  // Equal values are not enough: a clone that shared its stages with the original would pass the
  // check above, and a later edit to one camera would then change the other.
  EXPECT_NE(copied->GetStage<ThirdPersonFollow>(), vcam->GetStage<ThirdPersonFollow>())
      << "a clone has stages of its own";
}

TEST_F(CameraDataTest, StageWithoutFieldsAndAStageRemovedByNull) {
  std::string error;
  // "Aim" leaves out its "fields" object, which is allowed, and "Body" is an explicit null, which
  // must load without an error and leave that slot empty.
  ASSERT_TRUE(LoadRig(R"({"type": "VirtualCamera", "fields": {"Aim": {"type": "HardLookAt"}, "Body": null}})", error))
      << error;
  auto* vcam = GameObject::Find("Cam")->GetComponent<VirtualCamera>();
  EXPECT_NE(vcam->GetStage<HardLookAt>(), nullptr);
  // Asked by kind rather than by type, so a body stage of whatever type would fail this.
  EXPECT_EQ(vcam->GetStage(CameraStageKind::Body), nullptr);
}

// One malformed camera: `fields` is the JSON value of the component's "fields" key, `error` a
// piece of text the load error must contain.
struct BadStage {
  const char* fields;
  const char* error;
};

class CameraStageErrorTest : public CameraDataTest, public ::testing::WithParamInterface<BadStage> {};

// The load has to fail as a whole, and its error must lead a designer to the faulty field. The
// match is on a substring, so the text around it may change freely.
TEST_P(CameraStageErrorTest, NamesTheStageField) {
  LogCapture capture(LogLevel::Error);
  std::string error;
  EXPECT_FALSE(LoadRig(std::string(R"({"type": "VirtualCamera", "fields": )") + GetParam().fields + "}", error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Four ways to go wrong: a known stage in the wrong slot, an unknown type name, a bare string
// where an object is expected, and a bad enum value inside a stage. The last one checks that the
// error carries the full path, Body.fields.BindingMode.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraStageErrorTest,
    ::testing::Values(BadStage{R"({"Body": {"type": "Composer"}})", "field 'Body': 'Composer' is not a body stage"},
                      BadStage{R"({"Aim": {"type": "Dolly"}})",
                               "unknown camera stage type 'Dolly' (known: ThirdPersonFollow"},
                      BadStage{R"({"Noise": "PerlinNoise"})", "field 'Noise': expected {\"type\""},
                      BadStage{R"({"Body": {"type": "Transposer", "fields": {"BindingMode": "Sideways"}}})",
                               "Body.fields.BindingMode"}));

TEST_F(CameraDataTest, BrainBlendsFromData) {
  std::string error;
  ASSERT_TRUE(LoadRig(R"({"type": "CameraBrain", "fields": {"DefaultBlend": {"style": "Linear", "time": 2},
      "CustomBlends": [{"From": "Explore", "To": "Combat", "Blend": {"style": "EaseInOut", "time": 0.5}}]}})",
                      error))
      << error;
  const auto* brain = GameObject::Find("Cam")->GetComponent<CameraBrain>();
  ASSERT_EQ(brain->CustomBlends.size(), 1u);
  // Pairs have a direction. Explore to Combat finds its entry and takes 0.5 s; Combat to Explore
  // has none and falls back to the default 2 s.
  EXPECT_FLOAT_EQ(brain->BlendBetween("Explore", "Combat").time, 0.5f);
  EXPECT_FLOAT_EQ(brain->BlendBetween("Combat", "Explore").time, 2.0f);
}

// ---- per-pair blends at run time -------------------------------------------

class CameraPairBlendTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    GameObject* cam = Make("Main Camera");
    cam->AddComponent<Camera>();
    brain = cam->AddComponent<CameraBrain>();
    brain->DefaultBlend = {CameraBlendStyle::Linear, 2.0f, {}};
    const std::string any = CameraBlendPair::kAnyCamera;
    // The three durations differ from each other and from the default 2 s, so BlendDuration shows
    // which rule was picked. Combat to Explore fits both wildcard entries, which lets the test
    // tell their precedence apart.
    brain->CustomBlends = {{"Explore", "Combat", {CameraBlendStyle::Linear, 0.5f, {}}},
                           {any, "Explore", {CameraBlendStyle::Cut, 0.0f, {}}},
                           {"Combat", any, {CameraBlendStyle::Linear, 1.0f, {}}}};
    explore = MakeVcam("Explore", 10);
    combat = MakeVcam("Combat", 5);
    dialogue = MakeVcam("Dialogue", 1);
    // Explore, with the highest priority, goes live here, so the tests start from a known camera
    // and their next switch is a real change.
    Step();
  }
  // The object's name is the key that From and To in the blend pairs are matched against.
  VirtualCamera* MakeVcam(const std::string& name, int priority) {
    auto* v = Make(name)->AddComponent<VirtualCamera>();
    v->Priority = priority;
    return v;
  }
  CameraBrain* brain = nullptr;
  VirtualCamera* explore = nullptr;
  VirtualCamera* combat = nullptr;
  VirtualCamera* dialogue = nullptr;
};

TEST_F(CameraPairBlendTest, ExactPairThenAnyToIncomingThenOutgoingToAnyThenDefault) {
  ASSERT_EQ(brain->ActiveVirtualCamera(), explore);
  // 20 beats Explore's 10, so the switch is Explore to Combat. The Combat-to-any entry cannot
  // apply, as Combat is the incoming camera.
  combat->Priority = 20;
  Step();
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_FLOAT_EQ(brain->BlendDuration(), 0.5f) << "the exact pair";
  // One second outlasts the 0.5 s blend, so the next switch starts from a settled Combat.
  Simulate(1.0f);
  // Combat to Dialogue has no exact pair and no any-to-Dialogue entry, which leaves Combat-to-any
  // with 1 s.
  dialogue->Priority = 30;
  Step();
  EXPECT_FLOAT_EQ(brain->BlendDuration(), 1.0f) << "from Combat to any camera";
  Simulate(2.0f);
  // Dialogue falls back below Combat's 20. None of the three entries fits Dialogue to Combat.
  dialogue->Priority = 1;
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), combat);
  EXPECT_FLOAT_EQ(brain->BlendDuration(), 2.0f) << "no pair: the default";
  Simulate(3.0f);
  // Leaving a camera that was deactivated still finds its pair by name: any camera to Explore cuts.
  combat->GetGameObject().SetActive(false);
  // Explore (10) now beats Dialogue (1). Both any-to-Explore and Combat-to-any match this switch;
  // had the outgoing one won, a 1 s blend would be running.
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), explore);
  EXPECT_FALSE(brain->IsBlending()) << "any camera to Explore is a cut";
}

}  // namespace
