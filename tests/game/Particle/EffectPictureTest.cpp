// The blur effects and the depth capture as the drawing back end draws them:
// pictures compared with references (PictureCheck's tolerance), the blur
// kinds against each other, depth values read back from a fixed scene, and
// the water's shore band drawn from that depth.

#include "ParticleTestFixture.h"

#include "engine/render/gl/PictureCheck.h"

#include "Particle/CameraBlur.h"
#include "Particle/CameraDepthCapture.h"
#include "Particle/GaussianBlur.h"
#include "Particle/KawaseBlur.h"

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/render/Graphics.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

using namespace game;
using engine::Color;
using engine::Vector3;
using picturetest::ExpectMatchesReference;
using picturetest::OffShare;

namespace {

// Draws small scenes with the real renderer and checks the pixels and depth values that come back.
// A camera object is built held, given its effects, then released; Screen runs one frame and
// copies the result into a texture to compare. The blur tests first draw the same scene without an
// effect as the measure for sharpness and colour. The depth tests compare values read from the
// target with ones computed from the camera's matrices, and the water tests build on them by
// drawing a sea over a captured shore.
constexpr int kDepthLayer = 8;

// A new material for each call, with no shader of its own, so colouring one box leaves the others
// as they are.
std::shared_ptr<engine::Material> Colored(const Color& c) {
  auto m = engine::Material::Make(nullptr, "test");
  m->SetMainColor(c);
  return m;
}

// Sum of the differences between neighbouring pixels: lower is smoother.
double Roughness(const engine::Texture2D& image) {
  // Each pixel is compared with its right and upper neighbour, so the last column and row serve
  // only as neighbours. A black pixel beside a white one adds 3 x 255 = 765. The sum grows with
  // the picture's size, so only pictures of equal size can be compared.
  double sum = 0.0;
  for (int y = 0; y + 1 < image.GetHeight(); ++y) {
    for (int x = 0; x + 1 < image.GetWidth(); ++x) {
      const engine::Color32 p = image.GetPixel(x, y), r = image.GetPixel(x + 1, y), u = image.GetPixel(x, y + 1);
      sum += std::abs(p.r - r.r) + std::abs(p.g - r.g) + std::abs(p.b - r.b) + std::abs(p.r - u.r) +
             std::abs(p.g - u.g) + std::abs(p.b - u.b);
    }
  }
  return sum;
}

// Each channel is judged alone and alpha is ignored: with the default tolerance 100 matches 124
// but not 125.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 24) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Show(engine::Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Gives each test a fresh renderer and a small screen. The pictures are real drawings, so a
// machine that cannot draw fails in SetUp with a message and does not run the test body.
class EffectPictureTest : public particletest::ParticleTestFixture {
 protected:
  void SetUp() override {
    ParticleTestFixture::SetUp();
    // Saved before the renderer is made, because a failed ASSERT below leaves SetUp early and
    // TearDown still runs and puts this name back.
    savedLayerName = engine::ProjectSettings::Get().LayerName(kDepthLayer);
    engine::ProjectSettings::Get().SetLayerName(kDepthLayer, "Depth");
    auto made = engine::SceneRenderer::Create();
    ASSERT_TRUE(made) << "cannot draw pictures: " << made.Error() << " (scripts/setup.sh installs what drawing needs)";
    renderer = std::move(*made);
    renderer->Install();
    // The picture size the references and the fixed pixel positions below rely on; tests needing
    // another size set it before they wake their cameras.
    engine::Camera::SetScreenSize(160, 120);
  }
  void TearDown() override {
    // After a failed SetUp there is no renderer, and resetting the empty pointer does nothing.
    renderer.reset();
    ParticleTestFixture::TearDown();
    engine::ProjectSettings::Get().SetLayerName(kDepthLayer, savedLayerName);
  }

  // The size is the full extent, placed around the centre: a box at z = 5 with depth 1 has its
  // front face at z = 4.5, which the depth tests rely on.
  engine::GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, const Color& color) {
    engine::GameObject* go = Make(name);
    go->GetTransform().SetPosition(at);
    go->GetTransform().SetLocalScale(size);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Colored(color));
    return go;
  }

  // Hard edges for the blurs to soften: bright boxes and a thin bar on a dark ground.
  void BuildEdges() {
    // The ground's centre is half its thickness below zero, so its top is at y = 0 and the white
    // and red boxes stand on it.
    Box("Ground", {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, Color(0.1f, 0.1f, 0.12f));
    Box("White", {-1.2f, 0.6f, 0.0f}, {1.0f, 1.2f, 1.0f}, Color(1.0f, 1.0f, 1.0f));
    Box("Red", {1.1f, 0.5f, 0.3f}, {1.2f, 1.0f, 1.2f}, Color(0.95f, 0.1f, 0.05f));
    Box("Bar", {0.0f, 1.6f, 0.0f}, {4.0f, 0.08f, 0.08f}, Color(0.2f, 0.9f, 0.3f));
  }

  // Returns the object still held, so the caller can add effects and set their fields before
  // anything wakes. The position and lookAt must differ, since the view direction is the
  // difference between them.
  engine::GameObject* MakeCameraObject(const std::string& name, const Vector3& position, const Vector3& lookAt) {
    engine::GameObject* go = world->CreateHeldGameObject(name);
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetForward(lookAt - position);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->backgroundColor = Color(0.05f, 0.05f, 0.08f, 1.0f);
    return go;
  }
  // Wakes the held object in a scene of its own; effects added before this call are in the
  // camera's chain from its first frame.
  engine::Camera* ViewCamera(engine::GameObject* held) {
    world->ReleaseHeld(*held, world->CreateScene("View"));
    return held->GetComponent<engine::Camera>();
  }

  std::shared_ptr<engine::Texture2D> Screen() {
    // The frame is drawn first, so a field changed just before calling Screen already shows in the
    // returned picture.
    Step();
    return Read(engine::Graphics::Screen());
  }
  // Copies the pixels out, so the returned picture keeps its content when later frames draw over
  // the target.
  static std::shared_ptr<engine::Texture2D> Read(const engine::RenderTexture& target) {
    auto image = engine::Texture2D::Make(target.GetWidth(), target.GetHeight());
    EXPECT_TRUE(image->ReadPixels(target, 0, 0, target.GetWidth(), target.GetHeight(), 0, 0));
    return image;
  }
  // The scene with no effect on the camera.
  std::shared_ptr<engine::Texture2D> Plain() {
    // The boxes stay in the world after this returns; only the camera is removed. A caller then
    // adds its own camera at the same pose and gets a picture that differs only by the effect.
    BuildEdges();
    engine::GameObject* held = MakeCameraObject("Main Camera", {0.0f, 2.2f, -5.0f}, {0.0f, 0.7f, 0.0f});
    ViewCamera(held);
    auto picture = Screen();
    engine::Destroy(held);
    // Lets the removal happen before the caller adds its camera, so the two do not both draw to
    // the screen.
    Step();
    return picture;
  }

  std::string savedLayerName;
  std::unique_ptr<engine::SceneRenderer> renderer;
};

TEST_F(EffectPictureTest, CameraBlurMatchesItsReferenceAndSwitchedOffLeavesThePictureAsDrawn) {
  const auto plain = Plain();
  engine::GameObject* held = MakeCameraObject("Main Camera", {0.0f, 2.2f, -5.0f}, {0.0f, 0.7f, 0.0f});
  auto* blur = held->AddComponent<CameraBlur>();
  ViewCamera(held);
  ASSERT_TRUE(blur->material) << "the effect shaders are declared";
  // 160 / 4 = 40 and 120 / 4 = 30, with the divisor left at the component's default.
  EXPECT_EQ(blur->downScaleTexture->GetWidth(), 40);
  EXPECT_EQ(blur->downScaleTexture->GetHeight(), 30);

  const auto off = Screen();
  // An exact match is asked for, not a close one: the switched-off effect must not cost even a
  // rounding step in the picture.
  EXPECT_EQ(OffShare(*off, *plain), 0.0) << "a blur that is not active copies the picture unchanged";

  blur->IsActive = true;
  const auto blurred = Screen();
  ExpectMatchesReference(*blurred, "camera_blur");
  EXPECT_GT(OffShare(*blurred, *plain), 0.1) << "the edges are softened";
  // A second measure beside the changed share: a picture that was merely shifted or tinted would
  // differ from the plain one without getting smoother.
  EXPECT_LT(Roughness(*blurred), Roughness(*plain) * 0.6);
  // Far from any edge the colour stays: the ground left of the boxes, low in the picture.
  EXPECT_TRUE(Near(blurred->GetPixel(8, 8), plain->GetPixel(8, 8)))
      << Show(blurred->GetPixel(8, 8)) << " vs " << Show(plain->GetPixel(8, 8));

  blur->IsActive = false;
  EXPECT_EQ(OffShare(*Screen(), *plain), 0.0) << "the backdrop closed: the picture is sharp again";
}

TEST_F(EffectPictureTest, EachBlurKindMatchesItsReferenceAndSoftensTheEdges) {
  using Algo = GaussianBlur::Algo;
  using Quality = GaussianBlur::Quality;
  const auto plain = Plain();
  const double plainRoughness = Roughness(*plain);
  struct Case {
    const char* reference;
    bool kawase;
    Algo algo;
    Quality quality;
  };
  // The first row is the Kawase blur, where the algorithm and quality are not read. The two medium
  // kernels after the naive one exist to be compared with it once the loop is done.
  const Case cases[] = {
      {"blur_kawase", true, Algo::NAIVE, Quality::LITTLE_KERNEL},
      {"blur_gaussian_naive_little", false, Algo::NAIVE, Quality::LITTLE_KERNEL},
      {"blur_gaussian_naive_medium", false, Algo::NAIVE, Quality::MEDIUM_KERNEL},
      {"blur_gaussian_two_pass_little", false, Algo::TWO_PASS, Quality::LITTLE_KERNEL},
      {"blur_gaussian_two_pass_medium", false, Algo::TWO_PASS, Quality::MEDIUM_KERNEL},
      {"blur_gaussian_two_pass_big", false, Algo::TWO_PASS, Quality::BIG_KERNEL},
      {"blur_gaussian_linear_medium", false, Algo::TWO_PASS_LINEAR_SAMPLING, Quality::MEDIUM_KERNEL},
  };
  // Keeps each picture for the comparisons after the loop. Looking up a name that is not in the
  // table would insert a null pointer, so the names used below must match the rows exactly.
  std::map<std::string, std::shared_ptr<engine::Texture2D>> drawn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    engine::GameObject* held = MakeCameraObject("Main Camera", {0.0f, 2.2f, -5.0f}, {0.0f, 0.7f, 0.0f});
    if (c.kawase) {
      held->AddComponent<KawaseBlur>();
    } else {
      auto* gaussian = held->AddComponent<GaussianBlur>();
      gaussian->algo = c.algo;
      gaussian->quality = c.quality;
      gaussian->sigma = 3.0f;
      // Applies the three fields set just above, before the camera is released and draws.
      gaussian->Rebuild();
    }
    ViewCamera(held);
    const auto picture = Screen();
    ExpectMatchesReference(*picture, c.reference);
    EXPECT_LT(Roughness(*picture), plainRoughness * 0.8);
    drawn[c.reference] = picture;
    // The next round's camera must be alone on the screen, so this one is destroyed and given a
    // frame to go.
    engine::Destroy(held);
    Step();
  }
  // One kernel three ways: a square kernel, two passes, and two passes reading pairs of texels between them.
  EXPECT_LE(OffShare(*drawn["blur_gaussian_two_pass_medium"], *drawn["blur_gaussian_naive_medium"]), 0.01);
  // The linear variant reads between two texels so that one sample stands for both; its result may
  // differ from the plain two passes by rounding, hence a small share instead of zero.
  EXPECT_LE(OffShare(*drawn["blur_gaussian_linear_medium"], *drawn["blur_gaussian_two_pass_medium"]), 0.01);
  // A wider kernel at the same sigma reaches further.
  EXPECT_LT(Roughness(*drawn["blur_gaussian_two_pass_medium"]), Roughness(*drawn["blur_gaussian_two_pass_little"]));
  // All of these use sigma 3, so the width of the kernel is the only thing that changes from
  // little to medium to big.
  EXPECT_LT(Roughness(*drawn["blur_gaussian_two_pass_big"]), Roughness(*drawn["blur_gaussian_two_pass_medium"]));
}

TEST_F(EffectPictureTest, BlitsFromTargetsNothingDrewGiveTheirColourAndUnknownShadersCopy) {
  const auto plain = Plain();
  // A pooled target keeps its old pixels on the GPU; handed out again it must read as what it now holds.
  auto temporary = engine::RenderTexture::GetTemporary(160, 120);
  // Fills the target with the screen's pixels before it goes back to the pool, so the old content
  // would be visible if it leaked into the next use.
  engine::Graphics::Blit(&engine::Graphics::Screen(), temporary.get());
  engine::RenderTexture::ReleaseTemporary(temporary);
  auto again = engine::RenderTexture::GetTemporary(160, 120);
  ASSERT_EQ(again, temporary) << "the pool hands the same target out again";
  engine::Graphics::Blit(again.get(), &engine::Graphics::Screen());
  auto cleared = Read(engine::Graphics::Screen());
  EXPECT_EQ(cleared->GetPixel(80, 60), engine::Color32(0, 0, 0, 255)) << "a fresh temporary is black";

  // Sets the colour without drawing anything; the blit after it has to bring the pixels in line
  // with that recorded colour.
  again->SetContentColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
  engine::Graphics::Blit(again.get(), &engine::Graphics::Screen());
  EXPECT_EQ(Read(engine::Graphics::Screen())->GetPixel(5, 5), engine::Color32(255, 0, 0, 255));

  // A shader this renderer does not draw: warned once, and the pass is a copy.
  auto source = engine::RenderTexture::Make(160, 120, 0);
  // The screen is plain red by now, so the source is too, and an output left black or uncleared
  // would differ in every pixel.
  engine::Graphics::Blit(&engine::Graphics::Screen(), source.get());
  engine::LogCapture capture;
  const auto unknown = engine::Material::Make(engine::Shader::Declare("test/not_drawn"), "Unknown");
  auto out = engine::RenderTexture::Make(160, 120, 0);
  engine::Graphics::Blit(source.get(), out.get(), unknown.get(), 0);
  // A second blit with another pass number, to show that the warning is given once for the shader
  // and not for each pass.
  engine::Graphics::Blit(source.get(), out.get(), unknown.get(), 1);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains("shader 'test/not_drawn' is not drawn"));
  EXPECT_EQ(OffShare(*Read(*out), *Read(*source)), 0.0);
  engine::RenderTexture::ReleaseTemporary(again);
}

TEST_F(EffectPictureTest, PicturesBeyondTheDriverLimitGoThroughTheChainAsCopies) {
  const auto plain = Plain();
  // The plain picture was drawn under the normal limit. The old renderer is released before its
  // replacement is created and installed.
  renderer.reset();
  engine::SceneRenderer::Options small;
  small.maxTargetSize = 64;  // the 160 x 120 screen and the chain's picture are kept in memory, in tiles
  auto made = engine::SceneRenderer::Create(small);
  ASSERT_TRUE(made) << made.Error();
  renderer = std::move(*made);
  renderer->Install();
  engine::GameObject* held = MakeCameraObject("Main Camera", {0.0f, 2.2f, -5.0f}, {0.0f, 0.7f, 0.0f});
  held->AddComponent<CameraBlur>()->IsActive = true;
  ViewCamera(held);
  // The message comes while the frame is drawn, so the capture is opened before Screen and not
  // before the release.
  engine::LogCapture capture;
  const auto picture = Screen();
  EXPECT_TRUE(capture.Contains("beyond the driver's limit are plain copies"));
  // The passes between the two tiled ends still ran: the picture is the scene, softened, not lost.
  EXPECT_LT(Roughness(*picture), Roughness(*plain));
  // The same spot far from any edge as in the ordinary blur test: copying through tiles must not
  // change or displace a flat colour.
  EXPECT_TRUE(Near(picture->GetPixel(8, 8), plain->GetPixel(8, 8)));
  EXPECT_LT(OffShare(*picture, *plain), 0.6);
}

// A fixed scene for the depth camera: two registered boxes at known distances, one box it must not see.
class DepthPictureTest : public EffectPictureTest {
 protected:
  // Builds the depth camera held, so its objects, materials and divisor are all set before the
  // capture wakes. The default divisor of 1 keeps one depth texel for each screen pixel.
  CameraDepthCapture* MakeCapture(const Vector3& position, const Vector3& lookAt,
                                  const std::vector<engine::GameObject*>& registered,
                                  const std::vector<engine::MaterialAsset*>& materials = {}, int downSample = 1) {
    engine::GameObject* held = MakeCameraObject("Depth Camera", position, lookAt);
    held->GetComponent<engine::Camera>()->depth = -1.0f;  // drawn before the view that reads it
    auto* capture = held->AddComponent<CameraDepthCapture>();
    capture->resolutionDownSample = downSample;
    for (engine::GameObject* g : registered) capture->objects.emplace_back(g);
    for (engine::MaterialAsset* m : materials) capture->registerMaterials.emplace_back(m);
    world->ReleaseHeld(*held, world->CreateScene("Depth"));
    return capture;
  }
};

TEST_F(DepthPictureTest, TheDepthTextureHoldsTheRegisteredObjectsAtTheirDistances) {
  // Set before the capture is made, because its target is sized from it: 64 x 48 with a divisor of
  // 2 gives 32 x 24.
  engine::Camera::SetScreenSize(64, 48);
  engine::GameObject* nearBox = Box("Near", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, Color::white);
  engine::GameObject* farBox = Box("Far", {6.0f, 0.0f, 20.0f}, {4.0f, 4.0f, 1.0f}, Color::white);
  engine::GameObject* unseen = Box("Unregistered", {-3.0f, 0.0f, 8.0f}, {2.0f, 2.0f, 1.0f}, Color::white);
  // A layer other than 0, so that being put back can be told apart from being reset to the
  // default.
  const int nearLayer = 3;
  nearBox->SetLayer(nearLayer);
  CameraDepthCapture* capture = MakeCapture({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {nearBox, farBox}, {}, 2);
  engine::Camera* camera = capture->GetGameObject().GetComponent<engine::Camera>();
  // Changed after the camera woke but before its first frame; expected reads the matrices later,
  // so both sides use these planes.
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 50.0f;
  Step();

  ASSERT_EQ(capture->depthTexture->GetWidth(), 32);
  ASSERT_EQ(capture->depthTexture->GetHeight(), 24);
  const std::vector<float> depth = renderer->ReadDepth(*capture->depthTexture);
  ASSERT_EQ(depth.size(), 32u * 24u);
  // Computes the stored depth by hand: the divided clip z runs from -1 to 1 and is mapped to 0 to
  // 1. With planes at 0.5 and 50, the face at distance 4.5 gives 50 x 4 / (4.5 x 49.5), about
  // 0.898, and the one at 19.5 about 0.984. Only the distance along the view axis counts, so the
  // far box's x of 6 does not matter.
  auto expected = [camera](const Vector3& world) {
    const engine::Vector4 clip = camera->GetProjectionMatrix() * camera->GetWorldToCameraMatrix() *
                                 engine::Vector4(world.x, world.y, world.z, 1.0f);
    return clip.z / clip.w * 0.5f + 0.5f;
  };
  // Scales the viewport position to a texel and drops the fraction: the centre 0.5, 0.5 becomes
  // column 16, row 12, which is index 12 x 32 + 16 = 400. The point must be inside the view, or
  // the index leaves the array.
  auto at = [&](const Vector3& world) {
    const Vector3 p = camera->WorldToViewportPoint(world);
    const int x = static_cast<int>(p.x * 32.0f), y = static_cast<int>(p.y * 24.0f);
    return depth[static_cast<size_t>(y) * 32u + static_cast<size_t>(x)];
  };
  const float nearFace = at({0.0f, 0.0f, 4.5f}), farFace = at({6.0f, 0.0f, 19.5f});
  EXPECT_NEAR(nearFace, expected({0.0f, 0.0f, 4.5f}), 2e-4);
  EXPECT_NEAR(farFace, expected({6.0f, 0.0f, 19.5f}), 2e-4);
  EXPECT_LT(nearFace, farFace);
  // Reads the spot where the unregistered box's front face would be, 8 - 0.5 = 7.5, so a missing
  // layer filter would give a value below 1.
  EXPECT_EQ(at({-3.0f, 0.0f, 7.5f}), 1.0f) << "an object that is not registered leaves no depth";
  EXPECT_EQ(depth.front(), 1.0f) << "where nothing stands the depth is the far plane";
  EXPECT_EQ(nearBox->GetLayer(), nearLayer) << "back on its own layer once the depth camera drew";
  (void)unseen;

  // As a picture the depth reads as grey: near dark, far light.
  const auto grey = Read(*capture->depthTexture);
  const Vector3 centre = camera->WorldToViewportPoint({0.0f, 0.0f, 4.5f});
  const engine::Color32 g = grey->GetPixel(static_cast<int>(centre.x * 32.0f), static_cast<int>(centre.y * 24.0f));
  // About 0.898 x 255 = 229; the tolerance covers rounding to whole colour steps.
  EXPECT_NEAR(g.r, nearFace * 255.0f, 1.5f);
  EXPECT_EQ(grey->GetPixel(0, 0), engine::Color32(255, 255, 255, 255));

  // Unregistered, the box is gone from the next capture.
  capture->Remove(nearBox);
  Step();
  // The same texel that held the near face now holds the far plane, so the target is cleared for
  // each capture and keeps nothing of the last one.
  EXPECT_EQ(
      renderer->ReadDepth(
          *capture->depthTexture)[static_cast<size_t>(centre.y * 24.0f) * 32u + static_cast<size_t>(centre.x * 32.0f)],
      1.0f);
}

// Hands the picture on as it is: an effect in the depth camera's chain.
struct CopyEffect : engine::Component, engine::IImageEffect {
  // With an effect on the camera the depth is drawn into an intermediate picture first, so this
  // plain blit has to carry depth values and not just colour.
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override {
    engine::Graphics::Blit(&source, &destination);
  }
};

TEST_F(DepthPictureTest, AnEffectOnTheDepthCameraHandsTheDepthOn) {
  engine::Camera::SetScreenSize(64, 48);
  engine::GameObject* box = Box("Near", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, Color::white);
  engine::GameObject* held = MakeCameraObject("Depth Camera", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  auto* capture = held->AddComponent<CameraDepthCapture>();
  // Registered by writing to the list while the object is held; the divisor keeps its default, so
  // the target is the full 64 x 48.
  capture->objects.emplace_back(box);
  held->AddComponent<CopyEffect>();
  world->ReleaseHeld(*held, world->CreateScene("Depth"));
  engine::Camera* camera = held->GetComponent<engine::Camera>();
  Step();
  const std::vector<float> depth = renderer->ReadDepth(*capture->depthTexture);
  ASSERT_EQ(depth.size(), 64u * 48u);
  const engine::Vector4 clip =
      camera->GetProjectionMatrix() * camera->GetWorldToCameraMatrix() * engine::Vector4(0.0f, 0.0f, 4.5f, 1.0f);
  // Row 24, column 32 is the middle of the 64 x 48 target, where the box's front face at z = 4.5
  // lies straight ahead.
  EXPECT_NEAR(depth[24u * 64u + 32u], clip.z / clip.w * 0.5f + 0.5f, 2e-4);
  EXPECT_EQ(depth.front(), 1.0f);
}

class WaterPictureTest : public DepthPictureTest {
 protected:
  // A sea whose surface is y = 0 and a shore that slopes up out of it through x = 0.
  void BuildShore() {
    // The test keeps the asset in water, because the capture must be given this same asset for the
    // sea's material to receive the depth texture.
    water = engine::AssetDatabase::Current().Create<engine::MaterialAsset>("test/ShoreWater");
    water->shader = engine::MaterialAsset::kWaterShader;
    water->color = Color(0.2f, 0.7f, 0.8f, 1.0f);
    water->deepColor = Color(0.0f, 0.1f, 0.4f, 1.0f);
    water->foamColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Both distances are chosen to fall between the points the shore test samples: foam ends
    // before the shallow point, and the full deep colour is reached before the deep one.
    water->foamDistance = 0.3f;
    water->depthRange = 1.5f;
    // Its centre is half its height below zero, so the top face is the surface at y = 0.
    sea = Box("Sea", {0.0f, -2.5f, 0.0f}, {24.0f, 5.0f, 24.0f}, Color::white);
    // Replaces the white material Box gave it with the water's shared one, which is also what the
    // capture writes its texture to.
    sea->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(water->GetSharedMaterial());
    // Its top passes through y = 0 at the middle before it is tilted, so the waterline stays close
    // to x = 0 afterwards. It is 6 wide in z and ends at z = 3 and z = -3.
    shore = Box("Shore", {0.0f, -0.1f, 0.0f}, {20.0f, 0.2f, 6.0f}, Color(0.8f, 0.7f, 0.45f));
    shore->GetTransform().SetEulerAngles({0.0f, 0.0f, 12.0f});  // rises toward +x
  }
  // Where a point on the water's surface lands in the view.
  engine::Color32 SurfaceAt(const engine::Texture2D& picture, float x, float z) const {
    // Uses the view camera, so a test must set view first, and the picture must have the size of
    // the screen.
    const Vector3 p = view->WorldToScreenPoint({x, 0.0f, z});
    return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // A colour as the default light shows an upward face.
  static engine::Color32 Lit(const Color& c) {
    // The light direction has length 1.118, so facing is 1 / 1.118 = 0.894 and the factor below is
    // about 0.931. White foam is therefore expected near 237, not 255.
    const float facing = Vector3::Dot(Vector3::up, Vector3(-0.3f, 1.0f, -0.4f).Normalized());
    const float f = 0.35f + 0.65f * facing;
    return engine::Color32::FromColor(Color(c.r * f, c.g * f, c.b * f, 1.0f));
  }
  engine::MaterialAsset* water = nullptr;
  engine::GameObject* sea = nullptr;
  engine::GameObject* shore = nullptr;
  engine::Camera* view = nullptr;
};

TEST_F(WaterPictureTest, TheShoreBandFoamsWhereTheWaterMeetsTheCapturedGroundAndDeepensAwayFromIt) {
  BuildShore();
  const Vector3 eye(0.0f, 9.0f, -9.0f), lookAt(0.0f, 0.0f, 0.0f);
  // The depth camera gets exactly the main camera's pose, so a depth texel and a screen pixel lie
  // on the same ray. Only the shore is registered: with the sea in the capture, the depth would be
  // the water's own surface and not the ground beneath it.
  MakeCapture(eye, lookAt, {shore}, {water});
  view = ViewCamera(MakeCameraObject("Main Camera", eye, lookAt));
  const auto picture = Screen();
  ExpectMatchesReference(*picture, "water_shore");

  // The shore crosses the surface at x = 0; at x = -s it lies s·tan 12° below it.
  const engine::Color32 line = SurfaceAt(*picture, -0.05f, 0.0f);
  // At 2.5 from the waterline the ground is 2.5 x 0.2126 = 0.53 down, past the foam's 0.3 but
  // short of the 1.5 range, so a mix of the two water colours is expected.
  const engine::Color32 shallow = SurfaceAt(*picture, -2.5f, 0.0f);
  // Here the ground is 9 x 0.2126 = 1.91 down, beyond the 1.5 range, and the tilted shore still
  // reaches this far, to about x = -9.8.
  const engine::Color32 deep = SurfaceAt(*picture, -9.0f, 0.0f);
  const engine::Color32 beyond = SurfaceAt(*picture, -2.5f, 6.0f);  // past the shore's side: nothing under it
  EXPECT_TRUE(Near(line, Lit(water->foamColor), 30)) << Show(line);
  EXPECT_TRUE(Near(deep, Lit(water->deepColor))) << Show(deep);
  EXPECT_TRUE(Near(beyond, Lit(water->deepColor))) << Show(beyond);
  // Part way down, between the surface colour and the deep one.
  EXPECT_GT(shallow.g, deep.g + 30) << Show(shallow);
  // Green separates the two water colours best: lit, the surface colour has about 166 and the deep
  // one about 24, and the shallow point must lie clearly inside that range.
  EXPECT_LT(shallow.g, Lit(water->color).g - 10) << Show(shallow);
  // Red shows the foam, since the lit water colours have at most about 47 of it while foam has
  // about 237.
  EXPECT_GT(line.r, shallow.r + 60);
}

TEST_F(WaterPictureTest, WithoutADepthCaptureTheWaterIsItsOwnColour) {
  BuildShore();
  view = ViewCamera(MakeCameraObject("Main Camera", {0.0f, 9.0f, -9.0f}, {0.0f, 0.0f, 0.0f}));
  const auto picture = Screen();
  // The same three points that show foam, shallow and deep water when a capture exists. Without
  // one they must all give a single colour, so the shore's position has no effect.
  for (float x : {-0.05f, -2.5f, -9.0f}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(Near(SurfaceAt(*picture, x, 0.0f), Lit(water->color))) << Show(SurfaceAt(*picture, x, 0.0f));
  }
}

}  // namespace
