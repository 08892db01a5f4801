// Time to draw one frame at 1280 x 720 with Mesa's software driver, split so
// the report can say where it goes: the whole frame (cameras and overlays),
// the 3D part alone (and its fill and per-draw parts), the UI alone, an empty
// frame, reading the picture back, and encoding it.

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

using namespace engine;

namespace {

// The camera, the UI system and the readbacks all take their size from these two. The benchmark
// names spell the numbers out as text, so a change here has to be made there too.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// An island-sized view: ground, 300 props (boxes and a 2k-triangle mesh), 12 characters,
// 3 effects of 80 particles, trails and lines, and a HUD of 30 images and 12 texts.
struct Scene {
  World world;
  std::unique_ptr<SceneRenderer> renderer;
  // Scene owns the mesh and the rock MeshFilters get just its raw pointer, so it must stay alive
  // while frames are drawn. It remains null when props are left out.
  std::unique_ptr<MeshAsset> rock;
  Camera* camera = nullptr;
  GameObject* hud = nullptr;

  // If no renderer can be made, the constructor prints the error and returns early with renderer
  // null and no camera or content. Callers must test renderer before they draw.
  Scene(bool withWorld, bool withUi, bool withGround = true, bool withProps = true) {
    // UISystem::Current() and RectTransform::Create() take no world argument, so this world has to
    // be current before either is called.
    world.MakeCurrent();
    Camera::SetScreenSize(kWidth, kHeight);
    UISystem::Current()->SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    auto made = SceneRenderer::Create();
    if (!made) {
      std::fprintf(stderr, "bench_render: %s\n", made.Error().c_str());
      return;
    }
    renderer = std::move(*made);
    renderer->Install();
    GameObject* cam = world.CreateGameObject("Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 12, -30});
    cam->GetTransform().SetForward(Vector3(0, -0.35f, 1));
    camera = cam->AddComponent<Camera>();
    world.CreateGameObject("Sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({50, 30, 0});
    if (withWorld) BuildWorld(withGround, withProps);
    if (withUi) BuildUi();
  }

  void BuildWorld(bool withGround, bool withProps) {
    auto material = [](float r, float g, float b, float a = 1.0f) {
      auto m = Material::Make(nullptr);
      m->SetMainColor(Color(r, g, b, a));
      if (a < 1.0f) m->EnableKeyword("_ALPHABLEND_ON");
      return m;
    };
    // The size goes into the local scale; no MeshFilter is added, unlike for the rocks. The
    // material is shared, so all the wooden boxes below use one object.
    auto box = [&](Vector3 at, Vector3 size, std::shared_ptr<Material> m) {
      GameObject* go = world.CreateGameObject("Box");
      go->GetTransform().SetPosition(at);
      go->GetTransform().SetLocalScale(size);
      go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(m));
      return go;
    };
    if (withGround) box({0, -0.5f, 30}, {200, 1, 200}, material(0.3f, 0.5f, 0.25f));
    if (!withProps) return;
    // A sphere-ish rock: 32 x 32 quads.
    rock = std::make_unique<MeshAsset>();
    MeshGeometry g;
    const int n = 32;
    for (int i = 0; i <= n; ++i) {
      for (int j = 0; j <= n; ++j) {
        // t runs from pole to pole and p once around, both ends included, which gives 33 x 33 =
        // 1089 vertices. The column j = 32 lies on top of j = 0 (nearly, as pi is rounded), so the
        // index loop needs no wrap-around.
        const float t = 3.14159f * static_cast<float>(i) / n, p = 6.28318f * static_cast<float>(j) / n;
        g.vertices.push_back({std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)});
      }
    }
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        // Rows are n + 1 = 33 vertices long, so c sits one row below a. For i = 1, j = 2: a = 35,
        // b = 36, c = 68, d = 69, giving triangles (35, 68, 36) and (36, 68, 69). In total 32 * 32
        // * 2 = 2048 triangles.
        const auto a = static_cast<uint32_t>(i * (n + 1) + j), b = a + 1, c = a + n + 1, d = c + 1;
        g.indices.insert(g.indices.end(), {a, c, b, b, c, d});
      }
    }
    rock->SetGeometry(std::move(g));
    auto stone = material(0.55f, 0.5f, 0.45f);
    auto wood = material(0.6f, 0.4f, 0.2f);
    for (int i = 0; i < 300; ++i) {
      // Scatters props without a random generator, so every run draws the same view: x is -30 to
      // 29, z is 0 to 69. For i = 5, 185 % 60 - 30 = -25 and 265 % 70 = 55. The pairs repeat only
      // after 420 steps, so no two of the 300 props share a spot.
      const float x = static_cast<float>((i * 37) % 60 - 30), z = static_cast<float>((i * 53) % 70);
      if (i % 3 == 0) {
        GameObject* go = world.CreateGameObject("Rock");
        go->GetTransform().SetPosition({x, 0.5f, z});
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(stone);
        go->AddComponent<MeshFilter>()->SetSharedMesh(rock.get());
      } else {
        box({x, 0.75f, z}, {1, 1.5f, 1}, wood);
      }
    }
    for (int i = 0; i < 12; ++i) {
      GameObject* go = world.CreateGameObject("Character");
      go->GetTransform().SetPosition({static_cast<float>(i * 3 - 18), 1, 5});
      auto* body = go->AddComponent<SkinnedMeshRenderer>();
      body->localBounds = Bounds({0, 0, 0}, {0.8f, 2, 0.8f});
      // Each character gets a material of its own, whereas the rocks share stone and the boxes
      // share wood.
      body->SetSharedMaterial(material(0.2f, 0.3f, 0.8f));
    }
    for (int i = 0; i < 3; ++i) {
      GameObject* go = world.CreateGameObject("Effect");
      go->GetTransform().SetPosition({static_cast<float>(i * 8 - 8), 0, 8});
      auto* p = go->AddComponent<ParticleSystem>();
      p->playOnAwake = false;
      p->emissionRate = 0;
      // With automatic play off and the emission rate at zero, this burst is the only source of
      // particles, which keeps the load independent of how many frames are run.
      p->Emit(80);
      auto* trail = world.CreateGameObject("Trail")->AddComponent<TrailRenderer>();
      trail->emitting = false;
      for (int k = 0; k < 20; ++k) trail->AddPosition({static_cast<float>(i * 8 - 10 + k * 0.2f), 1.0f + 0.1f * k, 3});
      auto* line = world.CreateGameObject("Line")->AddComponent<LineRenderer>();
      line->SetPositions({{-10, 3, 10.0f + i}, {0, 5, 10.0f + i}, {10, 3, 10.0f + i}});
      line->startWidth = line->endWidth = 0.2f;
    }
    // The one material with alpha below 1, so the only one to get the blend keyword. It also
    // completes the draw count without ground: 300 props + 12 characters + 1 = 313.
    box({0, 2, 2}, {6, 4, 0.2f}, material(0.6f, 0.8f, 1.0f, 0.4f));
  }

  void BuildUi() {
    RectTransform* canvasRect = RectTransform::Create("HUD");
    canvasRect->GetGameObject().AddComponent<Canvas>();
    UISystem::Current()->RefreshCanvases();
    for (int i = 0; i < 30; ++i) {
      RectTransform* r = RectTransform::Create("Icon", canvasRect);
      r->SetAnchors({0, 1}, {0, 1});
      r->SetSizeDelta({64, 64});
      // Two rows of 15, stepping 72 for icons 64 wide, which leaves gaps of 8. The row comes from
      // integer division: i = 17 is column 2, row 1, at (184, -112). Offsets are negative because
      // the anchor is at the top edge.
      r->SetAnchoredPosition({40.0f + static_cast<float>(i % 15) * 72.0f, -40.0f - static_cast<float>(i / 15) * 72.0f});
      auto* image = r->GetGameObject().AddComponent<Image>();
      image->SetColor(Color(0.2f, 0.2f, 0.25f, 0.8f));
      if (i % 5 == 0) {
        image->SetType(ImageType::Filled);
        image->SetFillAmount(0.6f);
      }
    }
    for (int i = 0; i < 12; ++i) {
      RectTransform* r = RectTransform::Create("Label", canvasRect);
      r->SetAnchors({0, 0}, {0, 0});
      r->SetSizeDelta({400, 40});
      r->SetAnchoredPosition({220.0f, 30.0f + static_cast<float>(i) * 44.0f});
      auto* text = r->GetGameObject().AddComponent<Text>();
      text->SetText("Quest " + std::to_string(i) + ": gather 12 stones");
      text->SetFontSize(28);
    }
  }
};

// Scene building and one warm-up frame stay outside the timed loop. The benchmark library may call
// this several times while it settles on an iteration count, and each call builds a fresh Scene.
void Frame(benchmark::State& state, bool withWorld, bool withUi, bool withGround = true, bool withProps = true) {
  Scene scene(withWorld, withUi, withGround, withProps);
  if (!scene.renderer) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  scene.world.Frame(1.0f / 60.0f);  // warm: uploads, glyphs
  // Drops the warm-up frame's draws. The totals are divided by the number of timed iterations
  // below, so counting that extra frame would raise the averages.
  scene.renderer->ResetCounters();
  Texture2D probe(1, 1);
  for (auto _ : state) {
    scene.world.Frame(1.0f / 60.0f);
    // Reading one pixel waits for the driver to finish the frame.
    probe.ReadPixels(Graphics::Screen(), 0, 0, 1, 1, 0, 0);
  }
  const SceneRenderer::Counters c = scene.renderer->GetCounters();
  const double frames = static_cast<double>(state.iterations());
  state.counters["mesh_draws"] = c.meshDraws / frames;
  state.counters["batch_draws"] = c.batchDraws / frames;
  state.counters["culled"] = c.culled / frames;
}

void BM_DrawFrame_1280x720(benchmark::State& state) { Frame(state, true, true); }
void BM_DrawWorldOnly_1280x720(benchmark::State& state) { Frame(state, true, false); }
void BM_DrawUiOnly_1280x720(benchmark::State& state) { Frame(state, false, true); }
// The world's two costs apart: filling the screen with one lit surface, and 313 draws without it.
void BM_DrawGroundOnly_1280x720(benchmark::State& state) { Frame(state, true, false, true, false); }
void BM_DrawPropsOnly_1280x720(benchmark::State& state) { Frame(state, true, false, false, true); }
// Clearing and finishing a frame with nothing in it: the floor under every figure above.
void BM_DrawEmpty_1280x720(benchmark::State& state) { Frame(state, false, false); }

// The world is drawn once, before the loop, so each pass copies the same full picture and no
// drawing is repeated in the timing.
void BM_ReadBack_1280x720(benchmark::State& state) {
  Scene scene(true, false);
  if (!scene.renderer) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  scene.world.Frame(1.0f / 60.0f);
  Texture2D picture(kWidth, kHeight);
  for (auto _ : state) picture.ReadPixels(Graphics::Screen(), 0, 0, kWidth, kHeight, 0, 0);
}

void BM_EncodePng_1280x720(benchmark::State& state) {
  Scene scene(true, true);
  if (!scene.renderer) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  scene.world.Frame(1.0f / 60.0f);
  Texture2D picture(kWidth, kHeight);
  picture.ReadPixels(Graphics::Screen(), 0, 0, kWidth, kHeight, 0, 0);
  size_t bytes = 0;
  // Only the encoding is timed, as the pixels were read back beforehand. The picture never changes
  // between passes, so the size from the last one stands for all.
  for (auto _ : state) bytes = picture.EncodeToPNG().size();
  state.counters["png_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_DrawFrame_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWorldOnly_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawUiOnly_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGroundOnly_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPropsOnly_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawEmpty_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBack_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePng_1280x720)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to the program's main function, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
