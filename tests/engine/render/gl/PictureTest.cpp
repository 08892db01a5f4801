#include "PictureCheck.h"
#include "RenderFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>

using namespace engine;
using picturetest::ExpectMatchesReference;
using picturetest::RenderFixture;

namespace {

std::shared_ptr<Material> Colored(const Color& c, bool transparent = false) {
  auto m = Material::Make(nullptr, "test");
  m->SetMainColor(c);
  if (transparent) m->EnableKeyword("_ALPHABLEND_ON");
  return m;
}

Color32 At(const Texture2D& image, float u, float v) {
  return image.GetPixel(static_cast<int>(u * static_cast<float>(image.GetWidth())),
                        static_cast<int>(v * static_cast<float>(image.GetHeight())));
}

bool Near(Color32 a, Color32 b, int tolerance = 24) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class PictureTest : public RenderFixture {
 protected:
  MeshRenderer* Box(const std::string& name, const Vector3& at, const Vector3& size, const Color& color,
                    bool transparent = false) {
    GameObject* go = Make(name);
    go->GetTransform().SetPosition(at);
    go->GetTransform().SetLocalScale(size);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Colored(color, transparent));
    return r;
  }

  // Everything the world pass draws, in one small scene.
  void BuildWorldScene() {
    SetScreen(160, 120);
    MakeCamera({0.0f, 2.5f, -6.0f}, {0.0f, 0.5f, 0.0f});
    GameObject* sun = Make("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun->AddComponent<Light>();
    Box("Ground", {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, Color(0.35f, 0.55f, 0.3f));
    Box("Red", {-1.6f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color(0.9f, 0.15f, 0.1f));
    // A mesh asset: a four-sided pyramid.
    mesh = std::make_unique<MeshAsset>();
    MeshGeometry g;
    g.vertices = {{-0.6f, 0, -0.6f}, {0.6f, 0, -0.6f}, {0.6f, 0, 0.6f}, {-0.6f, 0, 0.6f}, {0, 1.4f, 0}};
    g.indices = {0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0, 0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(mesh->SetGeometry(std::move(g)));
    GameObject* pyramid = Make("Pyramid");
    pyramid->GetTransform().SetPosition({0.2f, 0.0f, 0.5f});
    pyramid->AddComponent<MeshRenderer>()->SetSharedMaterial(Colored(Color(0.2f, 0.5f, 0.95f)));
    pyramid->AddComponent<MeshFilter>()->SetSharedMesh(mesh.get());
    GameObject* skinned = Make("Skinned");
    skinned->GetTransform().SetPosition({1.8f, 0.8f, 0.3f});
    auto* body = skinned->AddComponent<SkinnedMeshRenderer>();
    body->localBounds = Bounds({0, 0, 0}, {0.8f, 1.6f, 0.8f});
    body->SetSharedMaterial(Colored(Color(0.95f, 0.8f, 0.2f)));
    Box("Glass", {-0.4f, 0.6f, -1.6f}, {1.2f, 1.2f, 0.2f}, Color(1.0f, 1.0f, 1.0f, 0.4f), true);
    GameObject* lineObject = Make("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetPositions({{-3.0f, 2.2f, 1.0f}, {0.0f, 2.8f, 1.0f}, {3.0f, 2.2f, 1.0f}});
    line->startWidth = line->endWidth = 0.15f;
    line->startColor = Color(1.0f, 0.3f, 0.9f);
    line->endColor = Color(0.3f, 1.0f, 1.0f);
    GameObject* trailObject = Make("Trail");
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    trail->emitting = false;
    for (int i = 0; i < 6; ++i) trail->AddPosition({-2.5f + 0.4f * i, 0.2f + 0.15f * i, -2.0f});
    trail->startWidth = 0.3f;
    trail->endWidth = 0.05f;
    GameObject* sparks = Make("Sparks");
    sparks->GetTransform().SetPosition({2.6f, 0.1f, -1.5f});
    auto* system = sparks->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->emissionRate = 0.0f;
    system->Emit(12);
  }
  std::unique_ptr<MeshAsset> mesh;
};

TEST_F(PictureTest, WorldSceneMatchesItsReference) {
  BuildWorldScene();
  const auto picture = Screen();
  ExpectMatchesReference(*picture, "world_scene");
  // Independent of the reference: the top corner is background, the ground below is green.
  EXPECT_TRUE(Near(At(*picture, 0.02f, 0.98f), {26, 26, 38, 255}));
  const Color32 ground = At(*picture, 0.5f, 0.05f);
  EXPECT_GT(ground.g, ground.r);
  EXPECT_GT(ground.g, ground.b);
}

TEST_F(PictureTest, TiledDrawingMatchesDrawingInOnePiece) {
  BuildWorldScene();
  const auto whole = Screen();
  EXPECT_EQ(renderer->GetCounters().tiles, 1);
  // Again with a driver limit far below the target: 3 x 2 tiles of at most 64 px.
  mesh.reset();
  StartRenderer({.fontPath = {}, .maxTargetSize = 64});
  if (HasFatalFailure()) return;
  BuildWorldScene();
  renderer->ResetCounters();
  const auto tiled = Screen();
  EXPECT_EQ(renderer->GetCounters().tiles, 6);
  EXPECT_LE(picturetest::OffShare(*whole, *tiled), 0.005);
}

TEST_F(PictureTest, CullingMaskLayersAndTargetsFollowTheCameras) {
  SetScreen(64, 64);
  Camera* main = MakeCamera({0, 0, -5}, {0, 0, 0});
  Box("Hidden", {0, 0, 0}, {2, 2, 2}, Color(1, 0, 0))->GetGameObject().SetLayer(8);
  main->cullingMask = LayerMask(static_cast<int32_t>(~(1u << 8)));
  // A second camera with a target of its own sees layer 8 and nothing reaches the screen from it.
  Camera* side = MakeCamera({0, 0, -5}, {0, 0, 0});
  side->GetGameObject().SetTag("Untagged");
  side->backgroundColor = Color(0, 0, 1, 1);
  side->targetTexture = RenderTexture::Make(32, 32, 24);
  const auto screen = Screen();
  EXPECT_TRUE(Near(At(*screen, 0.5f, 0.5f), {26, 26, 38, 255})) << "layer 8 is culled by the main camera";
  const auto target = Read(*side->targetTexture);
  EXPECT_GT(At(*target, 0.5f, 0.5f).r, 100) << "the side camera draws layer 8 into its own target";
  EXPECT_TRUE(Near(At(*target, 0.05f, 0.05f), {0, 0, 255, 255}));
}

TEST_F(PictureTest, OpaqueDrawsInDepthOrderAndTransparentBlendsOver) {
  SetScreen(64, 64);
  MakeCamera({0, 0, -5}, {0, 0, 0});
  // Made far-first and near-last, then the other way: the near one wins either way.
  Box("Near", {0, 0, -1}, {1, 1, 0.1f}, Color(0, 1, 0));
  Box("Far", {0, 0, 1}, {3, 3, 0.1f}, Color(1, 0, 0));
  Box("Veil", {0, 0, -2}, {0.4f, 0.4f, 0.1f}, Color(0, 0, 1, 0.5f), true);
  const auto picture = Screen();
  const Color32 centre = At(*picture, 0.5f, 0.5f);
  EXPECT_GT(centre.b, 60) << "the veil blends over";
  EXPECT_GT(centre.g, 20) << "the near green shows through the veil";
  EXPECT_LT(centre.r, 40);
  const Color32 nearEdge = At(*picture, 0.5f, 0.6f);
  EXPECT_GT(nearEdge.g, 60);
  EXPECT_LT(nearEdge.r, 40) << "the far box is hidden behind the near one";
}

TEST_F(PictureTest, MaterialsTextureAndCutOut) {
  SetScreen(64, 64);
  MakeCamera({0, 0, -5}, {0, 0, 0});
  // Left half of the texture red, right half blue; the box faces the camera with its -Z side.
  auto checker = Texture2D::Make(2, 1);
  checker->SetPixel(0, 0, {255, 0, 0, 255});
  checker->SetPixel(1, 0, {0, 0, 255, 255});
  MeshRenderer* textured = Box("Textured", {0, 0.8f, 0}, {3, 1.2f, 0.1f}, Color(1, 1, 1));
  textured->GetSharedMaterial()->SetMainTexture(checker);
  // Alpha under the cut-off: not drawn at all.
  MeshRenderer* cut = Box("Cut", {0, -0.9f, 0}, {3, 1.2f, 0.1f}, Color(1, 1, 1, 0.3f));
  cut->GetSharedMaterial()->EnableKeyword("_ALPHATEST_ON");
  cut->GetSharedMaterial()->SetFloat("_Cutoff", 0.5f);
  const auto picture = Screen();
  const Color32 left = At(*picture, 0.3f, 0.62f), right = At(*picture, 0.7f, 0.62f);
  EXPECT_GT(left.r, left.b) << "the texture's left texel";
  EXPECT_GT(right.b, right.r) << "the texture's right texel";
  EXPECT_TRUE(Near(At(*picture, 0.5f, 0.32f), {26, 26, 38, 255})) << "cut out";
  // Raised above the cut-off, the same box draws.
  cut->GetSharedMaterial()->SetMainColor(Color(1, 1, 1, 0.8f));
  EXPECT_GT(At(*Screen(), 0.5f, 0.32f).r, 100);
}

TEST_F(PictureTest, UiPanelWithTextMatchesItsReference) {
  SetScreen(200, 150);
  MakeCamera({0, 0, -5}, {0, 0, 0});
  RectTransform* canvasRect = RectTransform::Create("Canvas");
  canvasRect->GetGameObject().AddComponent<Canvas>();
  UISystem::Current()->RefreshCanvases();
  auto rect = [&](const std::string& name, RectTransform* parent, Vector2 position, Vector2 size) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
  };
  RectTransform* panel = rect("Panel", canvasRect, {0, 0}, {180, 130});
  panel->GetGameObject().AddComponent<Image>()->SetColor(Color(0.15f, 0.2f, 0.3f, 1.0f));
  panel->GetGameObject().AddComponent<RectMask2D>();
  // A bar sticking out of the panel is clipped at its edge.
  rect("Bar", panel, {60, -45}, {120, 20})->GetGameObject().AddComponent<Image>()->SetColor(Color(0.9f, 0.5f, 0.1f));
  auto* dial = rect("Dial", panel, {-55, -25}, {50, 50})->GetGameObject().AddComponent<Image>();
  dial->SetType(ImageType::Filled);
  dial->SetFillMethod(FillMethod::Radial360);
  dial->SetFillAmount(0.7f);
  dial->SetColor(Color(0.3f, 0.9f, 0.4f));
  RectTransform* faded = rect("Faded", panel, {30, -10}, {70, 30});
  faded->GetGameObject().AddComponent<Image>()->SetColor(Color(1, 1, 1, 1));
  faded->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* label = rect("Label", panel, {0, 40}, {170, 40})->GetGameObject().AddComponent<Text>();
  label->SetText("Score 42");
  label->SetFontSize(24);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color(1.0f, 0.95f, 0.6f));
  const auto picture = Screen();
  ExpectMatchesReference(*picture, "ui_panel");
  // Half alpha over the panel: half way between white and the panel's colour.
  const Color32 half = At(*picture, (100.0f + 30.0f) / 200.0f, (75.0f - 10.0f) / 150.0f);
  EXPECT_NEAR(half.r, (255 + 38) / 2, 12);
  // The bar ends at the panel's right edge (x = 190); beyond it is the background.
  EXPECT_GT(At(*picture, 185.0f / 200.0f, 30.0f / 150.0f).r, 180);
  EXPECT_TRUE(Near(At(*picture, 195.0f / 200.0f, 30.0f / 150.0f), {26, 26, 38, 255}));
  // Some of the text's pixels are bright yellow over the dark panel.
  int lit = 0;
  for (int x = 40; x < 160; ++x) lit += picture->GetPixel(x, 75 + 40).r > 200 ? 1 : 0;
  EXPECT_GT(lit, 5);
}

// A phone's combat HUD: an overlay canvas laid out for 1920 x 1080 and scaled to
// a small landscape screen, its stick pad and button pad spriteless images with
// alpha colours, over the 3D view of a main camera drawing to the screen. The
// screen's picture (what the screenshot and the window show) has the 3D view and
// the pads blended over it at their scaled places; the 3D view alone has neither.
TEST_F(PictureTest, OverlayHudScaledFromItsReferenceLiesOverTheView) {
  SetScreen(320, 180);
  MakeCamera({0.0f, 3.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
  Box("Ground", {0.0f, -0.05f, 0.0f}, {40.0f, 0.1f, 40.0f}, Color(0.3f, 0.55f, 0.25f));
  RectTransform* canvasRect = RectTransform::Create("Combat HUD");
  auto* canvas = canvasRect->GetGameObject().AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  auto* scaler = canvasRect->GetGameObject().AddComponent<CanvasScaler>();
  scaler->SetScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920.0f, 1080.0f});
  scaler->SetMatchWidthOrHeight(0.5f);
  auto pad = [&](const std::string& name, Vector2 anchor, Vector2 position, float size, float alpha) {
    RectTransform* r = RectTransform::Create(name, canvasRect);
    r->SetAnchors(anchor, anchor);
    r->SetPivot({0.5f, 0.5f});
    r->SetSizeDelta({size, size});
    r->SetAnchoredPosition(position);
    r->GetGameObject().AddComponent<Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, alpha));
    return r;
  };
  pad("Move Stick Pad", {0.0f, 0.0f}, {260.0f, 260.0f}, 288.0f, 0.35f);
  pad("Attack Button Pad", {1.0f, 0.0f}, {-230.0f, 230.0f}, 234.0f, 0.35f);

  const auto withHud = Screen();
  ASSERT_EQ(withHud->GetWidth(), 320);
  ASSERT_EQ(withHud->GetHeight(), 180);
  ExpectMatchesReference(*withHud, "hud_overlay");
  canvas->SetEnabled(false);
  const auto viewOnly = Screen();

  // 1920 x 1080 onto 320 x 180: a sixth. Pixel (x, y) from the bottom left.
  struct Spot {
    const char* what;
    int x, y;
    bool covered;
  };
  const Spot spots[] = {
      {"the move stick pad's centre", 43, 43, true},
      {"inside the move stick pad's edge", 43 + 20, 43 - 20, true},
      {"the attack button pad's centre", 320 - 38, 38, true},
      {"inside the attack button pad's edge", 320 - 38 - 16, 38 + 16, true},
      {"the middle of the view", 160, 90, false},
      {"beside the move stick pad (portrait layout would put it here)", 43, 120, false},
  };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.what);
    const Color32 scene = viewOnly->GetPixel(spot.x, spot.y);
    const Color32 shown = withHud->GetPixel(spot.x, spot.y);
    EXPECT_GT(scene.g, scene.r + 20) << "the ground is behind it";
    if (spot.covered) {
      // White at 0.35 over the ground: every channel a third of the way to white.
      EXPECT_NEAR(shown.r, scene.r + (255 - scene.r) * 0.35f, 12);
      EXPECT_NEAR(shown.b, scene.b + (255 - scene.b) * 0.35f, 12);
    } else {
      EXPECT_TRUE(Near(shown, scene, 2)) << "the HUD leaves this pixel alone";
    }
  }
}

TEST_F(PictureTest, LargeCaptureBeyondTheDriverLimitComesOutWhole) {
  StartRenderer({.fontPath = {}, .maxTargetSize = 128});
  if (HasFatalFailure()) return;
  SetScreen(64, 64);
  Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0});
  Box("Box", {0, 0, 0}, {2, 2, 2}, Color(1, 1, 1));
  // As the developer screenshot camera does: one render into a target larger than the limit.
  auto big = RenderTexture::Make(300, 200, 24);
  ASSERT_TRUE(big->Create());
  camera->targetTexture = big;
  renderer->ResetCounters();
  camera->Render();
  EXPECT_EQ(renderer->GetCounters().tiles, 6);
  const auto picture = Read(*big);
  EXPECT_GT(At(*picture, 0.5f, 0.5f).r, 100) << "the box in the middle";
  EXPECT_TRUE(Near(At(*picture, 0.02f, 0.5f), {26, 26, 38, 255})) << "background at the side";
  EXPECT_TRUE(Near(At(*picture, 0.98f, 0.98f), {26, 26, 38, 255}));
}

TEST_F(PictureTest, WithoutTheBackEndCamerasKeepStateOnly) {
  renderer->Uninstall();
  SetScreen(32, 32);
  MakeCamera({0, 0, -5}, {0, 0, 0})->backgroundColor = Color(0, 1, 0, 1);
  Box("Box", {0, 0, 0}, {2, 2, 2}, Color(1, 0, 0));
  const auto picture = Screen();
  EXPECT_EQ(picture->GetPixel(16, 16), Color32(0, 255, 0, 255)) << "the headless content colour, nothing drawn";
}

}  // namespace

namespace {

// Which quarters of a filled image are painted: {bottom-left, top-left, top-right, bottom-right}.
struct FillCase {
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  std::array<bool, 4> painted;
};

class FillTest : public RenderFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, PaintsTheQuartersTheFillReaches) {
  const FillCase c = GetParam();
  SetScreen(64, 64);
  MakeCamera({0, 0, -5}, {0, 0, 0});
  RectTransform* canvasRect = RectTransform::Create("Canvas");
  canvasRect->GetGameObject().AddComponent<Canvas>();
  UISystem::Current()->RefreshCanvases();
  RectTransform* r = RectTransform::Create("Fill", canvasRect);
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  auto* image = r->GetGameObject().AddComponent<Image>();
  image->SetType(ImageType::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillClockwise(c.clockwise);
  image->SetFillAmount(c.amount);
  const auto picture = Screen();
  const float at[4][2] = {{0.3f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}, {0.7f, 0.3f}};
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(At(*picture, at[q][0], at[q][1]).r > 200, c.painted[q]) << "quarter " << q;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0, true, 0.5f, {true, true, false, false}},
                      FillCase{FillMethod::Horizontal, 1, true, 0.5f, {false, false, true, true}},
                      FillCase{FillMethod::Vertical, 0, true, 0.5f, {true, false, false, true}},
                      FillCase{FillMethod::Vertical, 1, true, 0.5f, {false, true, true, false}},
                      // From the bottom, clockwise: 6 o'clock to 9, then to 12.
                      FillCase{FillMethod::Radial360, 0, true, 0.25f, {true, false, false, false}},
                      FillCase{FillMethod::Radial360, 0, true, 0.5f, {true, true, false, false}},
                      FillCase{FillMethod::Radial360, 0, false, 0.25f, {false, false, false, true}},
                      // From the top, clockwise: 12 o'clock to 3, 6 and 9.
                      FillCase{FillMethod::Radial360, 2, true, 0.75f, {true, false, true, true}},
                      FillCase{FillMethod::Radial360, 0, true, 1.0f, {true, true, true, true}},
                      // From the bottom-left corner, clockwise from straight up: 27 degrees miss the diagonal.
                      FillCase{FillMethod::Radial90, 0, true, 0.3f, {false, true, false, false}},
                      FillCase{FillMethod::Radial90, 0, true, 0.6f, {true, true, true, false}},
                      FillCase{FillMethod::Radial180, 0, true, 0.5f, {true, true, false, false}}));

}  // namespace

namespace {

class TextTest : public RenderFixture {
 protected:
  // Rows (of the picture) holding bright text pixels, for a text in a 120 x 120 rect.
  int LitRows(const std::string& words, bool wrap, TextOverflow overflow = TextOverflow::Overflow) {
    StartRenderer({});  // a fresh world each time
    if (HasFatalFailure()) return 0;
    SetScreen(160, 160);
    MakeCamera({0, 0, -5}, {0, 0, 0});
    RectTransform* canvasRect = RectTransform::Create("Canvas");
    canvasRect->GetGameObject().AddComponent<Canvas>();
    UISystem::Current()->RefreshCanvases();
    RectTransform* r = RectTransform::Create("Label", canvasRect);
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetSizeDelta({120, 120});
    auto* text = r->GetGameObject().AddComponent<Text>();
    text->SetText(words);
    text->SetFontSize(16);
    text->SetWordWrap(wrap);
    text->SetOverflow(overflow);
    const auto picture = Screen();
    int rows = 0;
    for (int y = 0; y < 160; ++y) {
      bool lit = false;
      for (int x = 0; x < 160 && !lit; ++x) lit = picture->GetPixel(x, y).r > 150;
      rows += lit ? 1 : 0;
    }
    return rows;
  }
};

TEST_F(TextTest, WrapsAtTheRectAndTruncatesToWhatFits) {
  const std::string words = "one two three four five six seven eight nine ten eleven twelve";
  const int unwrapped = LitRows(words, false);
  const int wrapped = LitRows(words, true);
  EXPECT_GT(unwrapped, 5) << "one line is drawn";
  EXPECT_GE(wrapped, unwrapped * 3) << "wrapped into several lines";
  const std::string many = "a\nb\nc\nd\ne\nf\ng\nh\ni\nj";  // ten lines of 20 px in a 120 px rect
  EXPECT_LT(LitRows(many, true, TextOverflow::Truncate), LitRows(many, true, TextOverflow::Overflow));
  // Rich-text tags are not drawn; broken UTF-8 does not stop the rest.
  EXPECT_EQ(LitRows("<b>bold</b>", false), LitRows("bold", false));
  EXPECT_GT(LitRows("ok \xC3 ok", false), 5);
}

}  // namespace
