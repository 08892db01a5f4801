// The three blur image effects on a camera, run through the camera's effect
// chain; headless targets record the passes the picture went through.

#include "ParticleTestFixture.h"

#include "Particle/CameraBlur.h"
#include "Particle/GaussianBlur.h"
#include "Particle/KawaseBlur.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;
using Passes = std::vector<std::string>;

namespace {

// Drives the three camera blurs without a drawing back end: the tests put effects on a camera with
// a texture target, render, and compare the passes and colour the target recorded. A blit carries
// the source's pass list along and a material pass adds its own entry, so the list shows the whole
// chain in order, and an empty list means the picture was only drawn or copied. Where fields must
// be in place before a component wakes, they are set on a held object that is then released; on
// the live camera object a later change of algorithm goes through Rebuild.
class BlurTest : public particletest::ParticleTestFixture {
 protected:
  void SetUp() override {
    ParticleTestFixture::SetUp();
    cameraObject = Make("Main Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    // A colour that is neither black nor white, so the colour checks can tell the camera's picture
    // from a target nothing drew into.
    camera->backgroundColor = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    camera->targetTexture = engine::RenderTexture::Make(320, 180, 24);
  }
  const Passes& Output() const { return camera->targetTexture->GetContentPasses(); }
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(BlurTest, CameraBlurTexturesAreTheScreenDividedByDownScaleTruncated) {
  struct Case {
    int screenW, screenH;
    float downScale;
    int w, h;
  };
  // Worked sizes: 1000 / 3 = 333.3 gives 333 and 601 / 3 = 200.3 gives 200, so the fraction is
  // dropped. 640 / 1000 = 0.64 would drop to 0 and is raised to 1.
  const Case cases[] = {
      {1920, 1080, 4.0f, 480, 270}, {1000, 601, 3.0f, 333, 200},
      {2400, 1080, 2.5f, 960, 432}, {640, 360, 1000.0f, 1, 1},  // never a target of no pixels
      {640, 360, 0.0f, 640, 360},                               // a scale below 1 from code does not divide by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenW << "x" << c.screenH << " / " << c.downScale);
    // The textures exist as soon as the object is released, so the screen size and downScale must
    // both be set before that.
    engine::Camera::SetScreenSize(c.screenW, c.screenH);
    engine::GameObject* object = world->CreateHeldGameObject("Blur Camera");
    auto* blur = object->AddComponent<CameraBlur>();
    blur->downScale = c.downScale;
    world->ReleaseHeld(*object, *cameraObject->GetScene());
    // Both textures share one size and have no depth buffer, since they only hold full-picture
    // passes.
    for (const auto& texture : {blur->downScaleTexture, blur->horizontalBlurTexture}) {
      ASSERT_TRUE(texture);
      EXPECT_EQ(texture->GetWidth(), c.w);
      EXPECT_EQ(texture->GetHeight(), c.h);
      EXPECT_EQ(texture->GetDepth(), 0);
      EXPECT_EQ(texture->GetFormat(), engine::RenderTextureFormat::ARGB32);
      EXPECT_TRUE(texture->IsCreated());
    }
    ASSERT_TRUE(blur->material);
    // The texel size comes from the truncated size: for 1000 / 3 it is 1/333, not 3/1000, so one
    // step in the shader is exactly one texel.
    EXPECT_EQ(blur->material->GetVector("_TexelSize"), engine::Vector4(1.0f / c.w, 1.0f / c.h, 0, 0));
  }
}

TEST_F(BlurTest, CameraBlurSwitchedOffLeavesThePictureUnchangedAndOnBlursItInTwoPasses) {
  auto* blur = cameraObject->AddComponent<CameraBlur>();
  camera->Render();
  EXPECT_TRUE(Output().empty());
  EXPECT_EQ(camera->targetTexture->GetContentColor(), camera->backgroundColor);
  EXPECT_EQ(engine::RenderTexture::PooledTemporaryCount(), 0u)
      << "switched off the blur is left out of the chain: the view is not drawn into a picture and copied";

  blur->IsActive = true;
  camera->Render();
  // Pass 0 fills the horizontal texture and pass 1 reads it, so the final picture lists both while
  // the horizontal texture lists only the first.
  EXPECT_EQ(Output(), (Passes{"hidden/camera_blur#0", "hidden/camera_blur#1"}));
  EXPECT_EQ(camera->targetTexture->GetContentColor(), camera->backgroundColor);
  EXPECT_EQ(blur->horizontalBlurTexture->GetContentPasses(), (Passes{"hidden/camera_blur#0"}));
  EXPECT_TRUE(blur->downScaleTexture->GetContentPasses().empty()) << "the down-scaled copy is a plain copy";

  blur->IsActive = false;
  camera->Render();
  EXPECT_TRUE(Output().empty()) << "the backdrop closed: the picture is clear again";
}

TEST_F(BlurTest, CameraBlurWithAnUnknownShaderWarnsAndPassesThePictureOn) {
  engine::GameObject* object = world->CreateHeldGameObject("Blur Camera");
  auto* blur = object->AddComponent<CameraBlur>();
  blur->shader = "hidden/no_such_blur";
  // Opened before the release, because the shader name is looked up when the held component wakes
  // and the warning is logged there.
  engine::LogCapture capture;
  world->ReleaseHeld(*object, *cameraObject->GetScene());
  EXPECT_TRUE(capture.Contains("field 'shader': no shader named 'hidden/no_such_blur'"));
  auto* effectCamera = object->AddComponent<engine::Camera>();
  effectCamera->targetTexture = engine::RenderTexture::Make(64, 64, 24);
  blur->IsActive = true;
  effectCamera->Render();
  EXPECT_TRUE(effectCamera->targetTexture->GetContentPasses().empty());
}

TEST_F(BlurTest, CameraBlurReleasesBothTexturesAndItsMaterialWhenDestroyed) {
  auto* blur = cameraObject->AddComponent<CameraBlur>();
  blur->IsActive = true;
  camera->Render();
  // Strong copies keep the textures readable after the component is gone, so IsCreated can show
  // that they were released and not merely dropped.
  const std::shared_ptr<engine::RenderTexture> down = blur->downScaleTexture;
  const std::shared_ptr<engine::RenderTexture> horizontal = blur->horizontalBlurTexture;
  const std::weak_ptr<engine::RenderTexture> downAlive = down;
  const std::weak_ptr<engine::RenderTexture> horizontalAlive = horizontal;
  // Held weakly, unlike the textures, because a strong copy here would keep the material alive and
  // the expiry check could not pass.
  const std::weak_ptr<engine::Material> materialAlive = blur->material;
  engine::Destroy(blur);
  // Destroy leaves the removal to the frame, so the checks wait for one Step.
  Step();
  EXPECT_FALSE(down->IsCreated());
  EXPECT_FALSE(horizontal->IsCreated());
  EXPECT_TRUE(materialAlive.expired()) << "nothing else holds the material, so it is freed";
  EXPECT_EQ(downAlive.use_count(), 1) << "only this test still holds the texture";
  EXPECT_EQ(horizontalAlive.use_count(), 1);
  camera->Render();
  EXPECT_TRUE(Output().empty());
}

TEST_F(BlurTest, KawaseBlurDrawsThroughItsShaderOrSwitchesOffWhereItIsNotSupported) {
  auto* kawase = cameraObject->AddComponent<KawaseBlur>();
  ASSERT_TRUE(kawase->IsEnabled());
  ASSERT_TRUE(kawase->m_Material);
  EXPECT_EQ(kawase->m_Material->GetShader(), kawase->m_Shader);
  camera->Render();
  EXPECT_EQ(Output(), (Passes{"hidden/kawase_blur"}));
  engine::Destroy(kawase);
  Step();

  // Support is switched off before the second component is added, because the component checks it
  // on waking and disables itself.
  particletest::ShaderSupport unsupported(KawaseBlur::kShader, false);
  engine::LogCapture capture;
  auto* off = cameraObject->AddComponent<KawaseBlur>();
  EXPECT_FALSE(off->IsEnabled());
  EXPECT_TRUE(capture.Contains("Shader not supported"));
  camera->Render();
  EXPECT_TRUE(Output().empty());
}

TEST_F(BlurTest, GaussianBlurChoosesItsShaderByAlgorithmAndItsKernelByQuality) {
  using Algo = GaussianBlur::Algo;
  using Quality = GaussianBlur::Quality;
  struct Case {
    Algo algo;
    Quality quality;
    const char* keyword;
    Passes passes;
    bool warned;
  };
  // The second and third rows belong together: BIG_KERNEL drops to MEDIUM_KERNEL with a warning
  // only for NAIVE, while TWO_PASS keeps it and stays silent.
  const Case cases[] = {
      {Algo::NAIVE, Quality::LITTLE_KERNEL, "LITTLE_KERNEL", {"hidden/naive_gaussian_blur"}, false},
      {Algo::NAIVE, Quality::BIG_KERNEL, "MEDIUM_KERNEL", {"hidden/naive_gaussian_blur"}, true},
      {Algo::TWO_PASS,
       Quality::BIG_KERNEL,
       "BIG_KERNEL",
       {"hidden/two_pass_gaussian_blur#0", "hidden/two_pass_gaussian_blur#1"},
       false},
      {Algo::TWO_PASS_LINEAR_SAMPLING,
       Quality::MEDIUM_KERNEL,
       "MEDIUM_KERNEL",
       {"hidden/two_pass_linear_sampling_gaussian_blur#0", "hidden/two_pass_linear_sampling_gaussian_blur#1"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    engine::GameObject* object = world->CreateHeldGameObject("Gauss Camera");
    auto* gauss = object->AddComponent<GaussianBlur>();
    gauss->algo = c.algo;
    gauss->quality = c.quality;
    gauss->sigma = 3.5f;
    auto* effectCamera = object->AddComponent<engine::Camera>();
    effectCamera->targetTexture = engine::RenderTexture::Make(64, 32, 24);
    engine::LogCapture capture;
    world->ReleaseHeld(*object, *cameraObject->GetScene());
    // Compared with the flag rather than just expected, so the rows without a warning also prove
    // that none was logged.
    EXPECT_EQ(capture.Contains("Some graphic's driver crash with Algo.NAIVE and Quality.BIG_KERNEL !"), c.warned);
    ASSERT_TRUE(gauss->m_Material);
    // The whole keyword list is compared, so a second kernel keyword left enabled beside the right
    // one would fail.
    EXPECT_EQ(gauss->m_Material->GetShaderKeywords(), (Passes{c.keyword}));
    effectCamera->Render();
    EXPECT_EQ(effectCamera->targetTexture->GetContentPasses(), c.passes);
    EXPECT_EQ(gauss->m_Material->GetFloat("_Sigma"), 3.5f);
  }
}

TEST_F(BlurTest, GaussianBlurRebuildsAfterASwitchAndTurnsOffWithoutItsShader) {
  auto* gauss = cameraObject->AddComponent<GaussianBlur>();
  gauss->algo = GaussianBlur::Algo::NAIVE;
  // The component woke with its default algorithm when it was added, so the new choice has to be
  // applied by hand.
  gauss->Rebuild();
  camera->Render();
  EXPECT_EQ(Output(), (Passes{"hidden/naive_gaussian_blur"}));

  // Only the TWO_PASS shader loses support; the naive one that just drew still has it. The empty
  // output below therefore shows that a failed rebuild does not go on drawing with the previous
  // material.
  particletest::ShaderSupport unsupported(GaussianBlur::ShaderName(GaussianBlur::Algo::TWO_PASS), false);
  engine::LogCapture capture;
  gauss->algo = GaussianBlur::Algo::TWO_PASS;
  gauss->Rebuild();
  EXPECT_FALSE(gauss->IsEnabled());
  EXPECT_TRUE(capture.Contains("Shader not supported"));
  camera->Render();
  EXPECT_TRUE(Output().empty());
}

TEST_F(BlurTest, BlursInOneChainRunInComponentOrderAndGiveTheirTemporariesBack) {
  auto* blur = cameraObject->AddComponent<CameraBlur>();
  blur->IsActive = true;
  cameraObject->AddComponent<KawaseBlur>();
  cameraObject->AddComponent<GaussianBlur>()->algo = GaussianBlur::Algo::NAIVE;
  cameraObject->GetComponent<GaussianBlur>()->Rebuild();
  camera->Render();
  // Each effect takes the previous one's picture, so the list follows the order in which the
  // components were added.
  EXPECT_EQ(Output(), (Passes{"hidden/camera_blur#0", "hidden/camera_blur#1", "hidden/kawase_blur",
                              "hidden/naive_gaussian_blur"}));
  // The first render may add targets to the pool, so the baseline is taken after it; two more
  // renders must then leave the count where it was.
  const size_t pooled = engine::RenderTexture::PooledTemporaryCount();
  camera->Render();
  camera->Render();
  EXPECT_EQ(engine::RenderTexture::PooledTemporaryCount(), pooled);
}

}  // namespace
