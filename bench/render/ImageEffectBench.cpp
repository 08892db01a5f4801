// What the image effects and the depth capture add to a drawn 1280 x 720
// frame on Mesa's software driver: the frame with no effect, with each blur
// kind, with the camera blur switched off (the chain's copy alone) and with a
// depth camera feeding the sea's water material; then the camera blur's three
// passes one by one, so the report can say where the chain's time goes.

#include "Particle/CameraBlur.h"
#include "Particle/CameraDepthCapture.h"
#include "Particle/GaussianBlur.h"
#include "Particle/KawaseBlur.h"
#include "Particle/ParticleTypes.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kDepthLayer = 8;

// Selects what Scene::Add puts on the cameras. Depth and DepthUnread attach the same capture; only
// Depth hands its texture to the water.
enum class Effect {
  None,
  CameraBlurOff,
  CameraBlur,
  Kawase,
  GaussianNaive,
  GaussianTwoPass,
  GaussianLinear,
  Depth,
  DepthUnread
};

// An island's shore: ground, 200 boxes, a sea of the water material; the main camera over it.
struct Scene {
  // Members are destroyed in reverse order, so the renderer goes before the world it draws. The
  // GameObject pointers here own nothing.
  World world;
  std::unique_ptr<SceneRenderer> renderer;
  std::vector<GameObject*> props;
  GameObject* camera = nullptr;
  std::shared_ptr<Material> water;

  Scene() {
    world.MakeCurrent();
    ProjectSettings::Get().SetLayerName(kDepthLayer, "Depth");
    game::DeclareEffectShaders();
    // Each benchmark call builds a new Scene in the same process, so the shader may already be
    // declared by an earlier one.
    if (!Shader::Find(MaterialAsset::kWaterShader)) Shader::Declare(MaterialAsset::kWaterShader, true);
    Camera::SetScreenSize(kWidth, kHeight);
    auto made = SceneRenderer::Create();
    // On failure the renderer stays null and the scene has no props or water. Callers must test
    // the renderer before calling Add, which uses both.
    if (!made) {
      std::fprintf(stderr, "bench_render_effects: %s\n", made.Error().c_str());
      return;
    }
    renderer = std::move(*made);
    renderer->Install();
    world.CreateGameObject("Sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({50, 30, 0});
    auto box = [&](Vector3 at, Vector3 size, const Color& c) {
      GameObject* go = world.CreateGameObject("Box");
      go->GetTransform().SetPosition(at);
      go->GetTransform().SetLocalScale(size);
      // Each box gets a material of its own, so the props don't share one.
      auto m = Material::Make(nullptr);
      m->SetMainColor(c);
      go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(m));
      return go;
    };
    props.push_back(box({0, -2, 30}, {40, 4, 40}, Color(0.3f, 0.5f, 0.25f)));
    for (int i = 0; i < 200; ++i) {
      // Scatters the boxes by arithmetic instead of a random source, so the picture is the same in
      // each run. The remainders keep x in -18..17 and z in 12..47, inside the 40 m ground; box 1
      // gets x = 1 - 18 = -17 and z = 17 + 12 = 29.
      const float x = static_cast<float>((i * 37) % 36 - 18), z = static_cast<float>((i * 53) % 36 + 12);
      props.push_back(box({x, 0.75f, z}, {1, 1.5f, 1}, Color(0.6f, 0.4f, 0.2f)));
    }
    // The sea is left out of props, so the depth capture, whose texture the water reads, isn't
    // given the water itself. Its top lies at -3.25 + 2.75 = -0.5, half a metre below the ground's
    // top at 0. The material set by box() is replaced below.
    GameObject* sea = box({0, -3.25f, 30}, {400, 5.5f, 400}, Color::white);
    water = Material::Make(Shader::Find(MaterialAsset::kWaterShader), "Sea");
    water->SetMainColor(Color(0.3f, 0.7f, 0.85f, 0.55f));
    water->EnableKeyword("_ALPHABLEND_ON");
    sea->GetComponent<MeshRenderer>()->SetSharedMaterial(water);
  }

  // The main camera (held until its effect is on it, as a scene would load it).
  GameObject* MakeCamera(const char* name, float depth) {
    GameObject* go = world.CreateHeldGameObject(name);
    go->GetTransform().SetPosition({0, 12, -10});
    // Looks down at the shore: the view axis drops 0.45 m per metre forward, so from 12 m up it
    // meets y = 0 about 26.7 m ahead, near z = 16.7. The main and depth cameras share this pose,
    // so a pixel in one matches the same pixel in the other.
    go->GetTransform().SetForward(Vector3(0, -0.45f, 1));
    go->AddComponent<Camera>()->depth = depth;
    return go;
  }

  // Call once per Scene, after checking the renderer. It creates the camera, attaches the effect
  // while the object is still held, then releases it into a scene; the depth kinds go on to add a
  // second camera.
  void Add(Effect effect) {
    camera = MakeCamera("Main Camera", 0.0f);
    switch (effect) {
      case Effect::None:
      case Effect::Depth:
      case Effect::DepthUnread:
        break;
      case Effect::CameraBlurOff:
        // IsActive is left at its default here, and the CameraBlur case differs only by setting
        // it.
        camera->AddComponent<game::CameraBlur>();
        break;
      case Effect::CameraBlur:
        camera->AddComponent<game::CameraBlur>()->IsActive = true;
        break;
      case Effect::Kawase:
        camera->AddComponent<game::KawaseBlur>();
        break;
      case Effect::GaussianNaive:
      case Effect::GaussianTwoPass:
      case Effect::GaussianLinear: {
        auto* g = camera->AddComponent<game::GaussianBlur>();
        // One component serves three cases that differ only in the algorithm, so their times
        // compare at equal kernel quality. Both settings are made before Rebuild, so it works from
        // the final values.
        g->algo = effect == Effect::GaussianNaive     ? game::GaussianBlur::Algo::NAIVE
                  : effect == Effect::GaussianTwoPass ? game::GaussianBlur::Algo::TWO_PASS
                                                      : game::GaussianBlur::Algo::TWO_PASS_LINEAR_SAMPLING;
        g->quality = game::GaussianBlur::Quality::MEDIUM_KERNEL;
        g->Rebuild();
        break;
      }
    }
    world.ReleaseHeld(*camera, world.CreateScene("Bench"));
    // The blur cases and the plain frame end here with a single camera.
    if (effect != Effect::Depth && effect != Effect::DepthUnread) return;
    GameObject* depth = MakeCamera("Depth Camera", -1.0f);
    auto* capture = depth->AddComponent<game::CameraDepthCapture>();
    // Gives the capture the ground and the 200 boxes. The list is filled before the release, so
    // the camera never goes live with it empty.
    for (GameObject* p : props) capture->objects.emplace_back(p);
    world.ReleaseHeld(*depth, world.CreateScene("Depth"));
    // Skipping this for DepthUnread leaves the capture running with nothing reading it; the gap
    // between the two results is the cost of the water's use of the texture.
    if (effect == Effect::Depth) water->SetTexture("_CameraDepthTexture", capture->depthTexture);
  }
};

// Sets up a whole scene per call, outside the timed loop, and then times one world frame plus the
// one-pixel read per iteration.
void Frame(benchmark::State& state, Effect effect) {
  Scene scene;
  if (!scene.renderer) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  scene.Add(effect);
  scene.world.Frame(1.0f / 60.0f);  // warm: uploads, programs, pooled targets
  // A single pixel keeps the copy itself small beside the frame being timed.
  Texture2D probe(1, 1);
  for (auto _ : state) {
    scene.world.Frame(1.0f / 60.0f);
    // Reading one pixel waits for the driver to finish the frame.
    probe.ReadPixels(Graphics::Screen(), 0, 0, 1, 1, 0, 0);
  }
}

// One function per effect gives each its own line in the report. Subtract this one's time from the
// others to get what an effect adds.
void BM_Frame_NoEffect_1280x720(benchmark::State& state) { Frame(state, Effect::None); }
void BM_Frame_CameraBlurOff_1280x720(benchmark::State& state) { Frame(state, Effect::CameraBlurOff); }
void BM_Frame_CameraBlur_1280x720(benchmark::State& state) { Frame(state, Effect::CameraBlur); }
void BM_Frame_KawaseBlur_1280x720(benchmark::State& state) { Frame(state, Effect::Kawase); }
void BM_Frame_GaussianNaiveMedium_1280x720(benchmark::State& state) { Frame(state, Effect::GaussianNaive); }
void BM_Frame_GaussianTwoPassMedium_1280x720(benchmark::State& state) { Frame(state, Effect::GaussianTwoPass); }
void BM_Frame_GaussianLinearMedium_1280x720(benchmark::State& state) { Frame(state, Effect::GaussianLinear); }
// A full-size depth camera over the 201 props, and the sea reading it.
void BM_Frame_DepthCapture_1280x720(benchmark::State& state) { Frame(state, Effect::Depth); }
// The same depth camera with the sea drawn as an ordinary material: the capture's own cost.
void BM_Frame_DepthCaptureUnread_1280x720(benchmark::State& state) { Frame(state, Effect::DepthUnread); }

// The camera blur's passes alone, on a drawn picture: 1280 x 720 down to 320 x 180, across, then up and down.
void Pass(benchmark::State& state, int pass) {
  // Values of pass: -1 is the plain downscale, a copy without a material; 0 and 1 are the
  // material's pass numbers for the horizontal and the vertical blur.
  Scene scene;
  if (!scene.renderer) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  scene.Add(Effect::None);
  // Draws one frame without any effect, so the screen holds a real picture to blur.
  scene.world.Frame(1.0f / 60.0f);
  // Added only to borrow its textures and material. No world frame runs after this, so the
  // component never blurs on its own during the timing.
  auto* blur = scene.camera->AddComponent<game::CameraBlur>();
  RenderTexture& picture = Graphics::Screen();
  auto out = RenderTexture::Make(kWidth, kHeight, 0);
  // Fills both intermediate textures once. The loop runs a single pass, so passes 0 and 1 would
  // otherwise read an input that nothing had drawn.
  Graphics::Blit(&picture, blur->downScaleTexture.get());
  Graphics::Blit(blur->downScaleTexture.get(), blur->horizontalBlurTexture.get(), blur->material.get(), 0);
  Texture2D probe(1, 1);
  for (auto _ : state) {
    // Each branch reads a pixel back from the target it has just written, so the wait covers that
    // blit.
    if (pass < 0) {
      Graphics::Blit(&picture, blur->downScaleTexture.get());
      probe.ReadPixels(*blur->downScaleTexture, 0, 0, 1, 1, 0, 0);
    } else if (pass == 0) {
      Graphics::Blit(blur->downScaleTexture.get(), blur->horizontalBlurTexture.get(), blur->material.get(), 0);
      probe.ReadPixels(*blur->horizontalBlurTexture, 0, 0, 1, 1, 0, 0);
    } else {
      // Writes to a separate full-size target, so the timed upscale leaves the screen picture
      // untouched.
      Graphics::Blit(blur->horizontalBlurTexture.get(), out.get(), blur->material.get(), 1);
      probe.ReadPixels(*out, 0, 0, 1, 1, 0, 0);
    }
  }
}

void BM_CameraBlurPass_DownScale(benchmark::State& state) { Pass(state, -1); }
void BM_CameraBlurPass_Horizontal(benchmark::State& state) { Pass(state, 0); }
void BM_CameraBlurPass_VerticalUp(benchmark::State& state) { Pass(state, 1); }

BENCHMARK(BM_Frame_NoEffect_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_CameraBlurOff_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_CameraBlur_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_KawaseBlur_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_GaussianNaiveMedium_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_GaussianTwoPassMedium_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_GaussianLinearMedium_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_DepthCapture_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_DepthCaptureUnread_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CameraBlurPass_DownScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CameraBlurPass_Horizontal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CameraBlurPass_VerticalUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
