// Props between the camera and the player fade while they stand in the
// occluder volume and come back exactly as they were; the faded copies die
// with the fade.

#include "OrbitCameraFixture.h"

#include "Camera/TransparentObject.h"
#include "Environment/TreeObject.h"
#include "_Global/GlobalVariables.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Material;
using engine::Vector3;
using orbittest::OrbitCameraFixture;

using Materials = std::vector<std::shared_ptr<Material>>;

// Checks the swap of a prop's materials while it stands in the occluder volume. SetUp gives the
// hub a material pool with a see-through template and places the volume, a trigger box, at z =
// -50; Prop builds a crate 20 units beside it. In and Out move the crate and run a step, after
// which the hub has faded or restored it, with an entry in object_casted_dict while the fade
// lasts. The tests compare material pointers, so being restored means having the very same objects
// back, not equal copies.
class OccluderFadeTest : public OrbitCameraFixture {
 protected:
  void SetUp() override {
    OrbitCameraFixture::SetUp();
    pool = Make("Material Pool")->AddComponent<game::MaterialPool>();
    auto see = Material::Make(nullptr, "See Through");
    see->SetMainColor({1, 1, 1, 0.3f});
    pool->SetTemplate(see);
    hub->materialPool = pool;
    // The volume: a trigger box at the origin, far from the rig's head point.
    volumeObject = &volume->GetGameObject();
    // Detached from the rig, so that camera movement cannot shift the volume while a test relies
    // on its fixed place.
    volumeObject->GetTransform().SetParent(nullptr);
    volumeObject->GetTransform().SetPosition({0, 0, -50});
    volumeObject->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    Step();
  }

  static Materials OwnMaterials(int count) {
    Materials out;
    for (int i = 0; i < count; ++i) {
      auto m = Material::Make(nullptr, "Crate " + std::to_string(i));
      m->SetMainTexture(std::make_shared<engine::Texture2D>(4, 4));
      out.push_back(m);
    }
    return out;
  }

  // A prop away from the volume; In() and Out() move it.
  engine::GameObject* Prop(const Materials& materials, int layer = 0, const std::string& tag = "PropTransparent",
                           bool transparentObject = true) {
    engine::GameObject* prop = Make("Crate");
    prop->SetTag(tag);
    prop->SetLayer(layer);
    prop->GetTransform().SetPosition({20, 0, -50});
    prop->AddComponent<engine::BoxCollider>();
    prop->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(materials);
    if (transparentObject) prop->AddComponent<game::TransparentObject>();
    Step();
    return prop;
  }
  void In(engine::GameObject* prop) {
    prop->GetTransform().SetPosition({0, 0, -50});
    Step();
  }
  void Out(engine::GameObject* prop) {
    prop->GetTransform().SetPosition({20, 0, -50});
    Step();
  }
  static engine::Renderer& RendererOf(engine::GameObject* prop) { return *prop->GetComponent<engine::Renderer>(); }

  game::MaterialPool* pool = nullptr;
  engine::GameObject* volumeObject = nullptr;
};

TEST_F(OccluderFadeTest, APropInTheVolumeFadesAndComesBackAsItWas) {
  const Materials own = OwnMaterials(1);
  engine::GameObject* prop = Prop(own);
  In(prop);
  auto faded = RendererOf(prop).GetSharedMaterial();
  ASSERT_NE(faded, own[0]);
  EXPECT_FLOAT_EQ(faded->GetMainColor().a, 0.3f) << "the template's see-through colour";
  EXPECT_EQ(faded->GetMainTexture(), own[0]->GetMainTexture()) << "the prop's own picture";
  EXPECT_EQ(hub->object_casted_dict.size(), 1u);
  std::weak_ptr<Material> copy = faded;
  // The test's own strong reference has to go, or the weak pointer could not expire even after the
  // renderer let the copy go.
  faded.reset();

  Out(prop);
  EXPECT_EQ(RendererOf(prop).GetSharedMaterials(), own);
  EXPECT_FLOAT_EQ(RendererOf(prop).GetSharedMaterial()->GetMainColor().a, 1.0f);
  EXPECT_TRUE(hub->object_casted_dict.empty());
  EXPECT_TRUE(copy.expired()) << "restoring releases the faded copy";
}

TEST_F(OccluderFadeTest, FadingOverAndOverKeepsNoCopyAlive) {
  // Layer 15 fades the three slots, so 40 rounds collect 3 * 40 = 120 weak pointers. An original
  // recorded by mistake would not expire, because the crate still holds it.
  engine::GameObject* prop = Prop(OwnMaterials(3), 15);
  std::vector<std::weak_ptr<Material>> copies;
  for (int i = 0; i < 40; ++i) {
    In(prop);
    for (const auto& m : RendererOf(prop).GetSharedMaterials()) copies.push_back(m);
    Out(prop);
  }
  ASSERT_EQ(copies.size(), 120u);
  for (const auto& c : copies) EXPECT_TRUE(c.expired());
}

TEST_F(OccluderFadeTest, LayerFifteenFadesEverySlotOtherLayersTheFirst) {
  struct Case {
    int layer;
    std::vector<bool> faded;
  };
  for (const Case& c : {Case{15, {true, true, true}}, Case{0, {true, false, false}}, Case{6, {true, false, false}}}) {
    SCOPED_TRACE(c.layer);
    const Materials own = OwnMaterials(3);
    engine::GameObject* prop = Prop(own, c.layer);
    In(prop);
    const Materials& now = RendererOf(prop).GetSharedMaterials();
    ASSERT_EQ(now.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      // The comparison works both ways: a slot not due to fade must still hold its original
      // pointer.
      EXPECT_EQ(now[i] != own[i], c.faded[i]) << "slot " << i;
      if (c.faded[i]) {
        EXPECT_EQ(now[i]->GetMainTexture(), own[i]->GetMainTexture());
      }
    }
    Out(prop);
    EXPECT_EQ(RendererOf(prop).GetSharedMaterials(), own) << "every slot back";
    engine::DestroyImmediate(prop);
  }
}

TEST_F(OccluderFadeTest, OnlyTaggedPropsWithTheirComponentAndARendererFade) {
  const Materials own = OwnMaterials(1);
  engine::GameObject* untagged = Prop(own, 0, "Untagged");
  engine::GameObject* bare = Prop(own, 0, "PropTransparent", false);
  engine::GameObject* noRenderer = Prop(own);
  // Only the component's link is cleared; the MeshRenderer stays on the crate, so RendererOf can
  // still show that its materials did not change.
  noRenderer->GetComponent<game::TransparentObject>()->selfRenderer = {};
  for (engine::GameObject* prop : {untagged, bare, noRenderer}) {
    In(prop);
    EXPECT_EQ(RendererOf(prop).GetSharedMaterials(), own);
    Out(prop);
  }
  EXPECT_TRUE(hub->object_casted_dict.empty());
}

TEST_F(OccluderFadeTest, APropIsNotFadedTwice) {
  const Materials own = OwnMaterials(1);
  engine::GameObject* prop = Prop(own);
  In(prop);
  const auto faded = RendererOf(prop).GetSharedMaterial();
  // Called directly to repeat the entry while the crate is already faded. A second fade would take
  // the see-through copy for an original, and the one exit would then restore that.
  hub->EnterTransparent(*prop->GetComponent<engine::Collider>());
  EXPECT_EQ(RendererOf(prop).GetSharedMaterial(), faded);
  EXPECT_EQ(hub->object_casted_dict.size(), 1u);
  Out(prop);
  EXPECT_EQ(RendererOf(prop).GetSharedMaterials(), own) << "one exit restores the originals, not the first fade";
}

TEST_F(OccluderFadeTest, WithoutATemplateThePropKeepsItsLook) {
  // With no template there is nothing to copy, and the empty dictionary shows that no entry is
  // left for a later exit to restore.
  pool->SetTemplate(nullptr);
  const Materials own = OwnMaterials(1);
  engine::GameObject* prop = Prop(own);
  In(prop);
  EXPECT_EQ(RendererOf(prop).GetSharedMaterials(), own);
  EXPECT_TRUE(hub->object_casted_dict.empty());
}

TEST_F(OccluderFadeTest, KeysRunUpAndATreeFadesItsStandingMesh) {
  engine::GameObject* a = Prop(OwnMaterials(1));
  engine::GameObject* b = Prop(OwnMaterials(1));
  // Keys are compared with each other rather than with fixed numbers, as the static counter runs
  // on from prop to prop; it holds the next key to give out.
  EXPECT_EQ(b->GetComponent<game::TransparentObject>()->unique_key,
            a->GetComponent<game::TransparentObject>()->unique_key + 1);
  EXPECT_EQ(game::GlobalVariables::unique_transparent_key, b->GetComponent<game::TransparentObject>()->unique_key + 1);

  engine::GameObject* tree = Make("Palm");
  engine::GameObject* standing = Make("Standing Palm", tree);
  auto* mesh = standing->AddComponent<engine::MeshRenderer>();
  // While the tree is inactive its components do not wake, so originMesh is set before
  // TransparentObject looks for a renderer. The tree itself is given none; the mesh sits on its
  // child.
  tree->SetActive(false);
  tree->AddComponent<game::TreeObject>()->originMesh = standing;
  auto* prop = tree->AddComponent<game::TransparentObject>();
  tree->SetActive(true);
  EXPECT_EQ(prop->selfRenderer.Get(), mesh);
}

TEST_F(OccluderFadeTest, TheVolumeLengthIsTheCameraDistance) {
  // Unequal x and y show that ChangeLongSize leaves the width and height alone and writes the
  // distance to z only, both on the transform and in temp_scale.
  volumeObject->GetTransform().SetLocalScale({2, 3, 1});
  volume->ChangeLongSize(7.5f);
  EXPECT_EQ(volumeObject->GetTransform().GetLocalScale(), Vector3(2, 3, 7.5f));
  EXPECT_EQ(volume->temp_scale, Vector3(2, 3, 7.5f));
}

}  // namespace
