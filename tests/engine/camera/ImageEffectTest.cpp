// The image-effect chain of a camera: each effect reads the picture so far
// and writes the next target; headless, targets carry the passes the picture
// went through, so the chain is checked without pixels.

#include "support/WorldFixture.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using enginetest::WorldFixture;

namespace {

// Two-pass blur at a quarter of the size, as the modal backdrop's blur does.
struct TwoPassBlur : Component, IImageEffect {
  // Blits with a pass index are recorded as shader name and index, so one run of this effect
  // leaves hidden/blur#0 and hidden/blur#1.
  std::shared_ptr<Material> material = Material::Make(Shader::Declare("hidden/blur"), "Blur");
  // Stays 0 until the effect runs, so it also tells whether it was skipped.
  int seenWidth = 0;
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
    seenWidth = source.GetWidth();
    // For the 64 by 32 target used here this is 16 by 8. The temporary goes back to the pool after
    // the second blit, its last reader; releasing it earlier would let someone else take it while
    // its picture is still needed.
    auto small = RenderTexture::GetTemporary(source.GetWidth() / 4, source.GetHeight() / 4);
    Graphics::Blit(&source, small.get(), material.get(), 0);
    Graphics::Blit(small.get(), &destination, material.get(), 1);
    RenderTexture::ReleaseTemporary(small);
  }
};

// Captures depth into a target of its own and passes the picture on.
struct DepthCapture : Component, IImageEffect {
  // Blitted without a pass index, so its entry is plain hidden/depth with no number.
  std::shared_ptr<Material> material = Material::Make(Shader::Declare("hidden/depth"), "Depth");
  std::shared_ptr<RenderTexture> depth = RenderTexture::Make(64, 32, 24, RenderTextureFormat::Depth);
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
    Graphics::Blit(&source, depth.get(), material.get());
    // Without a material the blit copies the picture and adds no pass, so the next effect sees it
    // as if this one were not there.
    Graphics::Blit(&source, &destination);
  }
};

// Leaves the destination unwritten, the case in which the chain itself has to pass the picture on.
struct DoesNothing : Component, IImageEffect {
  void OnRenderImage(RenderTexture&, RenderTexture&) override {}
};

class ImageEffectTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The pool is shared by the whole process, so leftovers of another test would distort the
    // count of pooled temporaries.
    RenderTexture::ClearTemporaryPool();
    camera = Make("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
    camera->targetTexture = RenderTexture::Make(64, 32, 24);
  }
  void TearDown() override {
    // The world goes first, so temporaries given back while it shuts down are cleared as well.
    WorldFixture::TearDown();
    RenderTexture::ClearTemporaryPool();
  }
  Camera* camera = nullptr;
};

TEST_F(ImageEffectTest, EffectsRunInComponentOrderFromThePictureToTheTarget) {
  // The order of these two calls is the order of the chain: depth capture reads the camera's
  // picture, the blur reads what it passed on.
  auto* depth = camera->GetGameObject().AddComponent<DepthCapture>();
  auto* blur = camera->GetGameObject().AddComponent<TwoPassBlur>();
  camera->Render();
  const RenderTexture& target = *camera->targetTexture;
  EXPECT_EQ(target.GetContentPasses(), (std::vector<std::string>{"hidden/blur#0", "hidden/blur#1"}));
  EXPECT_EQ(target.GetContentColor(), camera->backgroundColor);
  // The capture ran before the blur, so no blur pass may show up here, just as hidden/depth may
  // not show up in the camera's target.
  EXPECT_EQ(depth->depth->GetContentPasses(), (std::vector<std::string>{"hidden/depth"}));
  EXPECT_EQ(depth->depth->GetContentColor(), camera->backgroundColor);
  EXPECT_EQ(blur->seenWidth, 64);
  // Every temporary went back to the pool and is reused the next frame.
  const size_t pooled = RenderTexture::PooledTemporaryCount();
  EXPECT_GE(pooled, 2u);
  camera->Render();
  camera->Render();
  // Two more frames leave the count unchanged. A temporary that was not released, or not reused,
  // would make it drift.
  EXPECT_EQ(RenderTexture::PooledTemporaryCount(), pooled);
}

TEST_F(ImageEffectTest, DisabledEffectIsSkippedAndWithoutEffectsTheTargetIsJustCleared) {
  auto* blur = camera->GetGameObject().AddComponent<TwoPassBlur>();
  blur->SetEnabled(false);
  camera->Render();
  EXPECT_TRUE(camera->targetTexture->GetContentPasses().empty());
  EXPECT_EQ(camera->targetTexture->GetContentColor(), camera->backgroundColor);
  // Zero means OnRenderImage was not called at all, rather than called with its result dropped.
  EXPECT_EQ(blur->seenWidth, 0);
}

TEST_F(ImageEffectTest, EffectThatWritesNothingPassesThePictureOnWithOneWarning) {
  // Placed first, so the blur behind it gets a proper picture only if the chain fills the gap.
  camera->GetGameObject().AddComponent<DoesNothing>();
  camera->GetGameObject().AddComponent<TwoPassBlur>();
  LogCapture capture;
  camera->Render();
  camera->Render();
  // Two frames, one warning: an effect that stays silent must not flood the log at every render.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains("wrote nothing"));
  EXPECT_EQ(camera->targetTexture->GetContentPasses(), (std::vector<std::string>{"hidden/blur#0", "hidden/blur#1"}));
  EXPECT_EQ(camera->targetTexture->GetContentColor(), camera->backgroundColor);
}

TEST_F(ImageEffectTest, CameraWithoutTargetWritesTheScreen) {
  // With no target texture the end of the chain is Graphics::Screen(), which takes its size from
  // the static screen size set next.
  camera->targetTexture.reset();
  Camera::SetScreenSize(320, 200);
  camera->GetGameObject().AddComponent<TwoPassBlur>();
  camera->Render();
  EXPECT_EQ(Graphics::Screen().GetWidth(), 320);
  EXPECT_EQ(Graphics::Screen().GetContentPasses(), (std::vector<std::string>{"hidden/blur#0", "hidden/blur#1"}));
  EXPECT_EQ(Graphics::Screen().GetContentColor(), camera->backgroundColor);
  // The size is static and would otherwise carry over into later tests.
  Camera::SetScreenSize(1920, 1080);
}

TEST(RenderTextureContentTest, BlitCarriesPassesAndAClearDropsThem) {
  auto a = RenderTexture::Make(8, 8, 0);
  auto b = RenderTexture::Make(8, 8, 0);
  ASSERT_TRUE(a->Create());
  a->SetContentColor(Color::red);
  // With no shader to name the pass, the record falls back to the material's name: pass 2 reads as
  // Tint#2.
  auto plain = Material::Make(nullptr, "Tint");
  // b was not created beforehand; being the destination of a blit is enough.
  Graphics::Blit(a, b, plain.get(), 2);
  EXPECT_TRUE(b->IsCreated());
  EXPECT_EQ(b->GetContentColor(), Color::red);
  EXPECT_EQ(b->GetContentPasses(), (std::vector<std::string>{"Tint#2"}));
  // Setting the content colour stands for a clear, so the passes recorded before it no longer
  // describe the picture.
  b->SetContentColor(Color::black);
  EXPECT_TRUE(b->GetContentPasses().empty());
  // A source that was never created reads as black.
  auto never = RenderTexture::Make(8, 8, 0);
  // a still held red, so black proves the blit overwrote it instead of leaving it alone for want
  // of a source.
  Graphics::Blit(never, a);
  EXPECT_EQ(a->GetContentColor(), Color::black);
}

}  // namespace
