// Animator controllers as data assets: a controller file loads through the
// asset database, an Animator in scene data names it and runs it; a broken
// controller fails its asset naming the file and the field.

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/TestContent.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AnimatorAssetTest : public enginetest::WorldFixture {
 protected:
  // The types are registered before a test loads its scene, because scene data names its
  // components by string.
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAnimationTypes(TypeRegistry::Instance());
    content.WriteBuildList({"Arena"});
    // An asset's name is its path below assets without the extension: this file is found as
    // "anim/Hero".
    content.Write("assets/anim/Hero.json", R"({"type": "AnimatorController", "fields": {"definition": {
      "parameters": [{"name": "Speed", "type": "float", "default": 0.5}],
      "layers": [{"defaultState": "Idle", "states": [
        {"name": "Idle", "length": 1, "transitions": [{"to": "Run", "duration": 0,
          "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 1}]}]},
        {"name": "Run", "length": 0.5}]}]}}})");
  }
  void TearDown() override {
    Animator::SetEventResolver(nullptr);
    WorldFixture::TearDown();
  }
  // Destroyed with the fixture object, which is after TearDown, so it is still there while the
  // world is taken down.
  enginetest::TempContent content;
};

// Follows the whole path from file to running state: the scene load turns the asset name into a
// controller, and world steps then run it.
TEST_F(AnimatorAssetTest, AnAnimatorInSceneDataRunsTheNamedController) {
  content.Write("scenes/Arena.json", R"({"objects": [{"name": "Hero", "components": [
      {"type": "Animator", "fields": {"controller": {"asset": "anim/Hero"}, "speed": 2}}]}]})");
  auto op = world->GetSceneManager().LoadScene("Arena", LoadSceneMode::Single);
  ASSERT_FALSE(op->Failed()) << op->Error();
  auto* animator = GameObject::Find("Hero")->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->GetRuntimeAnimatorController(), nullptr);
  // Equal pointers show that the animator runs the database's own controller and not a copy.
  EXPECT_EQ(animator->GetRuntimeAnimatorController(), AssetDatabase::Current().Find<AnimatorController>("anim/Hero"));
  EXPECT_FLOAT_EQ(animator->speed, 2.0f);
  // The default Speed of 0.5 is not above the threshold of 1, so this step stays in Idle; the 3
  // set below is above it, and the next step goes to Run.
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f) << "parameter defaults come from the asset";
  animator->SetFloat("Speed", 3.0f);
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorAssetTest, ABrokenControllerFailsNamingTheFileAndTheField) {
  // A length of 0 is refused because a state's length must be above 0.
  content.Write("assets/anim/Broken.json", R"({"type": "AnimatorController", "fields": {"definition": {
      "layers": [{"states": [{"name": "Idle", "length": 0}]}]}}})");
  LogCapture capture(LogLevel::Error);
  EXPECT_EQ(AssetDatabase::Current().Find("anim/Broken"), nullptr);
  // Asserted and not just expected, since at() on the next line throws when the key is absent.
  ASSERT_EQ(AssetDatabase::Current().Failures().count("anim/Broken"), 1u);
  const std::string& error = AssetDatabase::Current().Failures().at("anim/Broken");
  EXPECT_NE(error.find("assets/anim/Broken.json"), std::string::npos) << error;
  EXPECT_NE(error.find("length"), std::string::npos) << error;
}

}  // namespace
