// The particle content as the game loads it: the pool templates load, and the
// pools the main map holds make their copies and play them.

#include "support/GameContent.h"
#include "support/WorldFixture.h"

#include "Particle/CameraDepthCapture.h"
#include "Particle/HitParticleObject.h"
#include "Particle/HitParticlePool.h"
#include "Particle/UncommonParticleObject.h"
#include "Particle/UncommonParticlePool.h"

#include "engine/camera/Camera.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;

namespace {

// Checks shipped content instead of templates built in code: two particle prefabs, then the pools,
// depth capture and sea material of the main map. Content is set up once for the whole suite,
// before any test loads a prefab or scene. The tests open a log capture before loading, so
// messages logged during the load count too. The map tests then look up live objects in the loaded
// scene and step the world to see them work together.
class ParticleContentTest : public enginetest::WorldFixture {
 protected:
  static void SetUpTestSuite() { enginetest::UseGameContent(); }
};

TEST_F(ParticleContentTest, EveryParticleTemplateLoadsAsAStoppingOneShot) {
  engine::LogCapture capture(engine::LogLevel::Warning);
  engine::PrefabLibrary& prefabs = world->GetOrAddSystem<engine::PrefabLibrary>();
  for (const std::string id : {"prefabs/particles/HitParticle", "prefabs/particles/RespawnEffect"}) {
    SCOPED_TRACE(id);
    engine::GameObject* root = prefabs.Get(id);
    ASSERT_NE(root, nullptr);
    // Looked up by the type both pools' templates share, so one loop body covers the hit and the
    // respawn effect.
    auto* object = root->GetComponent<PooledParticleObject>();
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->selfParticle.Get(), nullptr);
    EXPECT_FALSE(object->selfParticle->loop) << "a looping effect would never return to its pool";
    EXPECT_TRUE(object->selfParticle->playOnAwake) << "nothing but waking starts a pooled effect";
    // The reference must lead to the template's own root; one left pointing at some other object
    // would move the wrong thing when an effect is placed.
    EXPECT_EQ(object->selfTransform.Get(), &root->GetTransform());
  }
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning) + capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ParticleContentTest, TheMainMapPoolsPlayTheirEffectsAndGetThemBack) {
  engine::LogCapture capture(engine::LogLevel::Error);
  auto op = world->GetSceneManager().LoadScene("MainMap", engine::LoadSceneMode::Single);
  // Fatal, because every lookup below depends on the scene being there; the loader's own error
  // text is printed with the failure.
  ASSERT_FALSE(op->Failed()) << op->Error();
  auto* hits = engine::FindObjectOfType<HitParticlePool>();
  auto* uncommon = engine::FindObjectOfType<UncommonParticlePool>();
  ASSERT_NE(hits, nullptr);
  ASSERT_NE(uncommon, nullptr);
  // The pools fill on their first frame, so the counts below need one step after the load.
  Step();
  EXPECT_EQ(hits->particlePool.size(), 10u);
  EXPECT_EQ(uncommon->particlePool.size(), 10u);

  hits->PlayParticleInPool({1, 2, 3});
  // Nothing has been played yet, so the first hit takes the first entry, and index 0 is the copy
  // to watch.
  HitParticleObject* spark = hits->particlePool[0].Get();
  ASSERT_NE(spark, nullptr);
  EXPECT_TRUE(spark->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(spark->selfParticle->IsPlaying());
  EXPECT_EQ(spark->GetTransform().GetPosition(), engine::Vector3(1, 2, 3));

  uncommon->PlayParticleInPool({0, 1.1f, 0}, 0);
  UncommonParticleObject* flash = uncommon->particlePool[0].Get();
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->selfParticle->IsPlaying());

  // Long enough for both effects to run out, so each object must have switched itself off by then.
  Simulate(2.0f);
  EXPECT_FALSE(spark->GetGameObject().ActiveSelf());
  EXPECT_FALSE(flash->GetGameObject().ActiveSelf());
  // Getting the same pointer back shows the copy is free again and that the search starts from the
  // front of the pool.
  EXPECT_EQ(hits->GetPooledParticle(), spark);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ParticleContentTest, TheMainMapSeaReadsTheDepthOfTheIslandGrounds) {
  engine::LogCapture capture(engine::LogLevel::Warning);
  auto op = world->GetSceneManager().LoadScene("MainMap", engine::LoadSceneMode::Single);
  ASSERT_FALSE(op->Failed()) << op->Error();
  // Checked before any Step, so the capture has to be registered and own its texture as soon as
  // the scene has loaded.
  CameraDepthCapture* depth = CameraDepthCapture::Current();
  ASSERT_NE(depth, nullptr);
  ASSERT_TRUE(depth->depthTexture);
  EXPECT_EQ(depth->depthTexture->GetFormat(), engine::RenderTextureFormat::Depth);
  std::vector<std::string> registered;
  // A lost reference becomes "(null)", so it shows up in the list comparison as a readable
  // mismatch instead of crashing the test. The comparison is on a vector, so the order of the
  // grounds in the scene matters as well as their names.
  for (const auto& ref : depth->objects) registered.push_back(ref ? ref->GetName() : "(null)");
  // Every ground that stands in the sea, the boat piers too, so the shore foams around each.
  EXPECT_EQ(registered,
            (std::vector<std::string>{"Pirate Starter Island Ground", "Pirate Starter Pier", "Jungle Island Ground",
                                      "Pirate Village Island Ground", "Pirate Starter Boat Pier", "Jungle Boat Pier",
                                      "Pirate Village Boat Pier"}));

  engine::GameObject* sea = engine::GameObject::Find("Sea");
  ASSERT_NE(sea, nullptr);
  const std::shared_ptr<engine::Material> water = sea->GetComponent<engine::MeshRenderer>()->GetSharedMaterial();
  ASSERT_TRUE(water);
  ASSERT_NE(water->GetShader(), nullptr) << "the water shader is declared with the render types";
  EXPECT_EQ(water->GetShader()->GetName(), engine::MaterialAsset::kWaterShader);
  // The material must hold the very texture the capture draws into; another depth texture, even of
  // the same format, would leave the sea without the grounds' depth.
  EXPECT_EQ(water->GetTexture("_CameraDepthTexture"), depth->depthTexture);
  EXPECT_TRUE(water->HasProperty("_FoamDistance"));

  // The depth camera draws before the main one, and the grounds are back on their layer after it.
  const engine::Camera* main = engine::Camera::main();
  ASSERT_NE(main, nullptr);
  // Cameras draw in ascending depth, so an equal value would not guarantee that the texture is
  // ready when the sea is drawn.
  EXPECT_LT(depth->GetGameObject().GetComponent<engine::Camera>()->depth, main->depth);
  // Runs one frame with the capture in place, so the layers read next are those left behind after
  // it, not just the ones loaded from the scene.
  Step();
  for (const auto& ref : depth->objects) EXPECT_EQ(ref->GetLayer(), engine::LayerMask::NameToLayer("Ground"));
  // Warnings are captured too, but only those that mention the depth capture fail the test; errors
  // fail it whatever their source.
  EXPECT_FALSE(capture.Contains("CameraDepthCapture"));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
