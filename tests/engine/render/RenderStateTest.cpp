/*
 * Checks the state that render objects keep, by reading it back through their getters and
 * comparing no drawn pixels. Shaders are found by name through static calls, so the tests that
 * declare one each use a different name. Materials are held by shared pointers, and many checks
 * compare pointers to tell sharing from copying. The component tests build objects in the world of
 * WorldFixture, and only the trail test steps time forward. The last test brings these parts
 * together by cloning an object and checking what the clone shares with its source.
 */
#include "support/WorldFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>
#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/render/RenderTypes.h"

using namespace engine;
using enginetest::WorldFixture;

namespace {

TEST(ShaderTest, FindOnlyDeclaredShaders) {
  EXPECT_EQ(Shader::Find("test/never_declared"), nullptr);
  // The second argument sets whether the shader counts as supported. The pointer stays valid
  // through the later calls by name, so the tag set below is read back through it.
  const Shader* s = Shader::Declare("test/blur", false);
  EXPECT_EQ(Shader::Find("test/blur"), s);
  EXPECT_FALSE(s->IsSupported());
  Shader::SetSupported("test/blur", true);
  EXPECT_TRUE(Shader::Find("test/blur")->IsSupported());
  Shader::SetTag("test/blur", "RenderType", "Opaque");
  EXPECT_EQ(s->GetTag("RenderType"), "Opaque");
}

TEST(MaterialTest, CopyIsIndependent) {
  const Shader* shader = Shader::Declare("test/standard");
  auto original = Material::Make(shader, "Rock");
  EXPECT_EQ(original->GetMainColor(), Color::white);
  auto texture = Texture2D::Make(2, 2);
  original->SetMainTexture(texture);
  original->SetFloat("_Glossiness", 0.5f);
  original->SetVector("_TexelSize", Vector4(0.25f, 0.5f, 0.0f, 0.0f));
  original->EnableKeyword("MEDIUM_KERNEL");
  // The copy takes the shader, name, texture, vector and keyword, but the texture is shared: both
  // materials hold the same pointer. The changes made to the copy below must not reach the
  // original.
  auto copy = Material::CopyOf(*original);
  EXPECT_NE(copy.get(), original.get());
  EXPECT_EQ(copy->GetShader(), shader);
  EXPECT_EQ(copy->GetName(), "Rock");
  EXPECT_EQ(copy->GetMainTexture(), texture);
  EXPECT_TRUE(copy->IsKeywordEnabled("MEDIUM_KERNEL"));
  copy->SetMainColor(Color(1, 1, 1, 0.3f));
  copy->DisableKeyword("MEDIUM_KERNEL");
  EXPECT_EQ(original->GetMainColor(), Color::white);
  EXPECT_TRUE(original->IsKeywordEnabled("MEDIUM_KERNEL"));
  EXPECT_FLOAT_EQ(copy->GetVector("_TexelSize").y, 0.5f);
  EXPECT_FALSE(copy->HasProperty("_Nothing"));
  // Reading a float that was never set gives 0 rather than failing, so HasProperty is the way to
  // tell an unset value from a stored zero.
  EXPECT_FLOAT_EQ(copy->GetFloat("_Nothing"), 0.0f);
}

class RendererTest : public WorldFixture {};

TEST_F(RendererTest, SharedMaterialsAndInstances) {
  auto a = Material::Make(nullptr, "A");
  auto b = Material::Make(nullptr, "B");
  auto* r = Make("Prop")->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->GetSharedMaterial(), nullptr);
  r->SetSharedMaterials({a, b});
  EXPECT_EQ(r->GetSharedMaterial(), a);
  // The instance is this renderer's own copy, made once.
  auto instance = r->GetMaterial();
  EXPECT_NE(instance, a);
  EXPECT_EQ(r->GetMaterial(), instance);
  EXPECT_EQ(r->GetSharedMaterials()[0], instance);
  // Only slot 0 was replaced by the instance; the second slot still holds the shared material.
  EXPECT_EQ(r->GetSharedMaterials()[1], b);
  instance->SetMainColor(Color::red);
  EXPECT_EQ(a->GetMainColor(), Color::white);
  // Putting back the stored array restores exactly the old materials.
  const std::vector<std::shared_ptr<Material>> old = {a, b};
  // The single-material setter writes slot 0, here dropping the instance. Setting the whole array
  // afterwards brings back a and b themselves, since comparing the vectors compares pointers.
  r->SetSharedMaterial(b);
  EXPECT_EQ(r->GetSharedMaterials()[0], b);
  r->SetSharedMaterials(old);
  EXPECT_EQ(r->GetSharedMaterials(), old);
  r->sortingOrder = 3;
  EXPECT_EQ(r->sortingOrder, 3);
}

TEST_F(RendererTest, WorldBoundsFollowTheTransform) {
  GameObject* go = Make("Body");
  auto* r = go->AddComponent<SkinnedMeshRenderer>();
  r->localBounds = Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2));
  go->GetTransform().SetPosition(Vector3(10, 0, 0));
  go->GetTransform().SetLocalScale(Vector3(2, 2, 2));
  // The scale applies to the local centre as well as the size, then the position is added: centre
  // (0, 1, 0) * 2 + (10, 0, 0) = (10, 2, 0), and size 2 * 2 = 4 on each axis.
  const Bounds b = r->GetBounds();
  EXPECT_EQ(b.center, Vector3(10, 2, 0));
  EXPECT_EQ(b.size(), Vector3(4, 4, 4));
}

TEST_F(RendererTest, RenderTextureLifecycle) {
  RenderTexture rt(0, 0, 24, RenderTextureFormat::Depth);
  {
    LogCapture capture(LogLevel::Error);
    EXPECT_FALSE(rt.Create());
    EXPECT_TRUE(capture.Contains("cannot create a 0x0 target", LogLevel::Error));
  }
  // Resizing works here because the failed Create left the target uncreated. Once it is created,
  // SetSize returns false and logs one warning, as checked below.
  EXPECT_TRUE(rt.SetSize(480, 270));
  ASSERT_TRUE(rt.Create());
  EXPECT_TRUE(rt.IsCreated());
  EXPECT_EQ(rt.GetDepth(), 24);
  EXPECT_EQ(rt.GetFormat(), RenderTextureFormat::Depth);
  {
    LogCapture capture;
    EXPECT_FALSE(rt.SetSize(10, 10));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  }
  rt.Release();
  EXPECT_FALSE(rt.IsCreated());
  // A requested depth of 20 bits is reported as 24.
  EXPECT_EQ(RenderTexture(1, 1, 20).GetDepth(), 24);
}

TEST_F(RendererTest, BlitCopiesContentColour) {
  auto source = RenderTexture::Make(8, 8, 0);
  auto destination = RenderTexture::Make(2, 2, 0);
  ASSERT_TRUE(source->Create());
  source->SetContentColor(Color::red);
  // The destination was never created by the test, so Blit has to create it. The sizes differ, 8x8
  // against 2x2, and the content colour still carries over.
  Graphics::Blit(source.get(), destination.get());
  EXPECT_TRUE(destination->IsCreated());
  EXPECT_EQ(destination->GetContentColor(), Color::red);
}

TEST_F(RendererTest, TrailAddsPointsAsItMovesAndForgetsOldOnes) {
  GameObject* go = Make("Sword");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  trail->minVertexDistance = 0.5f;
  // The first step lays a point at 0.1 s without any movement. The move of 0.2 adds none, and the
  // move to x = 1 adds the second at 0.3 s.
  Step(0.1f);
  EXPECT_EQ(trail->GetPositionCount(), 1);
  go->GetTransform().SetPosition(Vector3(0.2f, 0, 0));
  Step(0.1f);
  EXPECT_EQ(trail->GetPositionCount(), 1) << "moved less than minVertexDistance";
  go->GetTransform().SetPosition(Vector3(1, 0, 0));
  Step(0.1f);
  EXPECT_EQ(trail->GetPositionCount(), 2);
  trail->emitting = false;
  // With emission off no point is added, but ageing goes on. At 0.4 s the first point is past the
  // 0.25 s limit and goes, while the second, 0.1 s old, stays.
  Step(0.1f);
  EXPECT_EQ(trail->GetPositionCount(), 1) << "the first point is 0.3 s old";
  trail->Clear();
  EXPECT_EQ(trail->GetPositionCount(), 0);
}

TEST_F(RendererTest, LinePositionsAndWidths) {
  auto* line = Make("Aim")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(1, Vector3(0, 0, 5));
  line->SetPosition(7, Vector3(1, 1, 1));  // ignored
  EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 5));
  EXPECT_EQ(line->GetPosition(7), Vector3::zero);
  line->startWidth = 1.0f;
  line->endWidth = 0.0f;
  // The width runs linearly from start to end: 1 + (0 - 1) * 0.25 = 0.75.
  EXPECT_FLOAT_EQ(line->WidthAt(0.25f), 0.75f);
}

class RenderCloneTest : public WorldFixture {};

TEST_F(RenderCloneTest, ClonesShareMaterialsSetFromCodeAndKeepLinePositions) {
  RegisterCoreTypes(TypeRegistry::Instance());
  RegisterRenderTypes(TypeRegistry::Instance());
  const Shader* shader = Shader::Declare("test/clone", false);
  auto material = Material::Make(shader, "Body");
  GameObject* go = Make("Prop");
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(material);
  renderer->sortingOrder = 4;
  auto* line = go->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 2, 3}});

  GameObject* clone = Instantiate(*go);
  ASSERT_NE(clone, nullptr);
  auto* r = clone->GetComponent<MeshRenderer>();
  // This must come before the GetMaterial call below, which puts the clone's own copy in place of
  // the shared material.
  EXPECT_EQ(r->GetSharedMaterial(), material);
  EXPECT_EQ(r->sortingOrder, 4);
  EXPECT_NE(r->GetMaterial(), material) << "the clone makes its own copy when asked, like the original";
  EXPECT_EQ(renderer->GetSharedMaterial(), material) << "the original keeps its material";
  EXPECT_EQ(clone->GetComponent<LineRenderer>()->GetPositions(), (std::vector<Vector3>{{0, 0, 0}, {1, 2, 3}}));
}

}  // namespace
