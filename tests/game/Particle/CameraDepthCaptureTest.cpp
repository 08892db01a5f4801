// The depth-capture camera: its target and camera set-up, the registered
// objects on the "Depth" layer only while it renders, destroyed objects and
// removals of objects it does not hold, and what it lets go of when destroyed.

#include "ParticleTestFixture.h"

#include "Particle/CameraDepthCapture.h"

#include "engine/camera/Camera.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/render/Graphics.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace game;

namespace {

// Checks a camera that moves its registered objects to one layer for the length of a render and
// then gives each its own layer back. MakeBody creates objects, MakeCapture wakes a depth camera
// with a probe in its effect chain, and Watch hands the probe the objects made before it existed,
// in that order. The probe records the layers in the middle of a render, while the tests read them
// again afterwards; the two views together show both the move and the return. The tests also keep
// the capture's objects and layers lists equal in length through additions, removals and
// destruction.
constexpr int kDepthLayer = 8;
constexpr int kPlayerLayer = 6;

// Sits in the depth camera's effect chain, so it sees the layers while the camera draws.
struct LayerProbe : engine::Component, engine::IImageEffect {
  // References rather than raw pointers, so an object destroyed during a test reads as null
  // instead of dangling.
  std::vector<engine::Ref<engine::GameObject>> watched;
  // One row for each render, with a layer for each watched object in the order of watched; a
  // destroyed object gives -1.
  std::vector<std::vector<int>> seen;
  // Optional hook that changes the capture in the middle of a render. It runs before the layers
  // are read, so the row shows the state after its changes.
  std::function<void()> duringRender;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override {
    if (duringRender) duringRender();
    std::vector<int> now;
    for (const auto& ref : watched) now.push_back(ref ? ref->GetLayer() : -1);
    seen.push_back(now);
    // The probe is part of the chain, so it must hand the picture on or the camera's target would
    // not receive it.
    engine::Graphics::Blit(&source, &destination);
  }
};

class CameraDepthCaptureTest : public particletest::ParticleTestFixture {
 protected:
  void SetUp() override {
    ParticleTestFixture::SetUp();
    // The project settings are shared by the whole process, so the old name is kept here and put
    // back in TearDown; otherwise later tests would find a "Depth" layer.
    savedName = engine::ProjectSettings::Get().LayerName(kDepthLayer);
    engine::ProjectSettings::Get().SetLayerName(kDepthLayer, "Depth");
  }
  void TearDown() override {
    ParticleTestFixture::TearDown();
    engine::ProjectSettings::Get().SetLayerName(kDepthLayer, savedName);
  }
  // The depth camera as a scene holds it: set up in data, then woken.
  CameraDepthCapture* MakeCapture(const std::vector<engine::GameObject*>& registered = {}, int downSample = 2) {
    // Held so that the divisor and the object list are in place before the capture wakes and
    // builds its target from them.
    engine::GameObject* object = world->CreateHeldGameObject("Depth Camera");
    camera = object->AddComponent<engine::Camera>();
    capture = object->AddComponent<CameraDepthCapture>();
    capture->resolutionDownSample = downSample;
    for (engine::GameObject* g : registered) capture->objects.emplace_back(g);
    // Each call replaces camera, capture and probe, so after two calls the members refer only to
    // the newer depth camera.
    probe = object->AddComponent<LayerProbe>();
    world->ReleaseHeld(*object, world->CreateScene("Depth"));
    return capture;
  }
  engine::GameObject* MakeBody(const std::string& name, int layer = kPlayerLayer) {
    engine::GameObject* body = Make(name);
    body->SetLayer(layer);
    // Bodies are usually needed before the capture that registers them, when there is no probe
    // yet; those wait in pending until Watch. Once a probe exists the body goes straight to it.
    probe ? probe->watched.emplace_back(body) : pending.emplace_back(body);
    return body;
  }
  // Needs a probe, so it comes after MakeCapture. It keeps creation order, which fixes the columns
  // of each row in seen.
  void Watch() {
    for (const auto& ref : pending) probe->watched.push_back(ref);
    pending.clear();
  }
  std::string savedName;
  engine::Camera* camera = nullptr;
  CameraDepthCapture* capture = nullptr;
  LayerProbe* probe = nullptr;
  std::vector<engine::Ref<engine::GameObject>> pending;
};

TEST_F(CameraDepthCaptureTest, CreationSetsUpTheTargetTheCameraAndTheMaterials) {
  // Odd sizes show the rounding: 1001 / 2 = 500.5 gives 500 and 601 / 2 = 300.5 gives 300.
  engine::Camera::SetScreenSize(1001, 601);
  auto* water = engine::AssetDatabase::Current().Create<engine::MaterialAsset>("test/Water");
  engine::GameObject* object = world->CreateHeldGameObject("Depth Camera");
  auto* cam = object->AddComponent<engine::Camera>();
  auto* c = object->AddComponent<CameraDepthCapture>();
  c->resolutionDownSample = 2;
  // The null entry checks that an empty slot in the scene's data is passed over while the real
  // material still gets its texture.
  c->registerMaterials = {water, nullptr};
  c->objects = {Make("Rock"), Make("Boat")};
  world->ReleaseHeld(*object, world->CreateScene("Depth"));

  EXPECT_EQ(CameraDepthCapture::Current(), c);
  EXPECT_EQ(c->layer, kDepthLayer);
  ASSERT_TRUE(c->depthTexture);
  EXPECT_EQ(c->depthTexture->GetWidth(), 500);
  EXPECT_EQ(c->depthTexture->GetHeight(), 300);
  EXPECT_EQ(c->depthTexture->GetDepth(), 24);
  EXPECT_EQ(c->depthTexture->GetFormat(), engine::RenderTextureFormat::Depth);
  EXPECT_TRUE(c->depthTexture->IsCreated());
  EXPECT_EQ(water->GetSharedMaterial()->GetTexture("_CameraDepthTexture"), c->depthTexture);
  // The mask holds the depth layer alone, which is why an object has to be moved there to be drawn
  // at all.
  EXPECT_EQ(cam->cullingMask, engine::LayerMask::FromLayer(kDepthLayer));
  EXPECT_EQ(cam->GetReplacementShader(), engine::Shader::Find(CameraDepthCapture::kDefaultShader));
  EXPECT_EQ(cam->GetReplacementTag(), "RenderType");
  EXPECT_EQ(cam->targetTexture, c->depthTexture);
  // The objects were put into the list directly, not through Add, so waking has to make a layer
  // slot for each of them.
  EXPECT_EQ(c->layers, (std::vector<int>{0, 0}));
}

TEST_F(CameraDepthCaptureTest, RegisteredObjectsAreOnTheDepthLayerOnlyWhileItRenders) {
  engine::GameObject* body = MakeBody("Player Body");
  engine::GameObject* prop = MakeBody("Prop", 0);
  MakeCapture({body});
  Watch();
  // One object is registered in the scene data and the other at run time, so both ways in are
  // covered by the same render.
  capture->Add(prop);
  camera->Render();
  ASSERT_EQ(probe->seen.size(), 1u);
  EXPECT_EQ(probe->seen[0], (std::vector<int>{kDepthLayer, kDepthLayer}));
  EXPECT_EQ(body->GetLayer(), kPlayerLayer);
  EXPECT_EQ(prop->GetLayer(), 0);
  // A layer changed between renders is the one put back after the next.
  body->SetLayer(3);
  Step();  // the frame's own render pass
  ASSERT_EQ(probe->seen.size(), 2u);
  EXPECT_EQ(probe->seen.back(), (std::vector<int>{kDepthLayer, kDepthLayer}));
  EXPECT_EQ(body->GetLayer(), 3);
}

TEST_F(CameraDepthCaptureTest, DestroyedObjectsAreSkippedAndDroppedWithOrWithoutCheckNull) {
  for (bool checkNull : {false, true}) {
    SCOPED_TRACE(checkNull ? "checkNull set" : "checkNull clear");
    // The previous round destroyed its camera together with the probe. Without this reset MakeBody
    // would write to that dead probe instead of queueing in pending.
    probe = nullptr;
    engine::GameObject* a = MakeBody("A");
    engine::GameObject* gone = MakeBody("Gone");
    engine::GameObject* b = MakeBody("B", 2);
    MakeCapture({a, gone, b});
    Watch();
    capture->checkNull = checkNull;
    engine::DestroyImmediate(gone);
    camera->Render();
    // The third column matters most: a loop that stopped at the destroyed entry would leave B on
    // layer 2 here.
    EXPECT_EQ(probe->seen.back(), (std::vector<int>{kDepthLayer, -1, kDepthLayer}))
        << "the objects after the destroyed one are drawn in the same frame";
    EXPECT_EQ(a->GetLayer(), kPlayerLayer);
    EXPECT_EQ(b->GetLayer(), 2);
    EXPECT_EQ(capture->objects.size(), 2u);
    // The lists pair up by position. If only objects shrank, B would move to index 1 and meet the
    // layer saved for Gone, 6 instead of 2.
    EXPECT_EQ(capture->layers.size(), capture->objects.size());
    engine::DestroyImmediate(&capture->GetGameObject());
  }
}

TEST_F(CameraDepthCaptureTest, RemovingAnObjectItDoesNotHoldChangesNothing) {
  engine::GameObject* a = MakeBody("A");
  engine::GameObject* b = MakeBody("B", 2);
  engine::GameObject* stranger = MakeBody("Stranger", 4);
  MakeCapture({a, b});
  Watch();
  capture->Remove(stranger);
  capture->Remove(nullptr);
  EXPECT_EQ(capture->objects.size(), 2u);
  EXPECT_EQ(capture->layers.size(), 2u);
  camera->Render();
  // The stranger keeps layer 4 in the middle of the render, so the failed Remove did not register
  // it either.
  EXPECT_EQ(probe->seen.back(), (std::vector<int>{kDepthLayer, kDepthLayer, 4}));
  EXPECT_EQ(a->GetLayer(), kPlayerLayer);
  EXPECT_EQ(b->GetLayer(), 2);

  capture->Remove(a);
  EXPECT_EQ(capture->objects.size(), 1u);
  EXPECT_EQ(capture->layers.size(), 1u);
  EXPECT_FALSE(capture->Contains(a));
  camera->Render();
  EXPECT_EQ(probe->seen.back(), (std::vector<int>{kPlayerLayer, kDepthLayer, 4}));
  EXPECT_EQ(b->GetLayer(), 2);
}

TEST_F(CameraDepthCaptureTest, AnObjectAddedTwiceIsRegisteredOnceAndGetsItsOwnLayerBack) {
  engine::GameObject* body = MakeBody("Player Body");
  MakeCapture();
  Watch();
  capture->Add(body);  // into the water
  capture->Add(body);  // and in again before leaving
  // The list form of Add must apply the same checks to each entry: this one holds a duplicate and
  // a null, and neither adds a slot.
  capture->Add({engine::Ref<engine::GameObject>(body), nullptr});
  EXPECT_EQ(capture->objects.size(), 1u);
  EXPECT_EQ(capture->layers.size(), 1u);
  camera->Render();
  EXPECT_EQ(body->GetLayer(), kPlayerLayer) << "a second entry would have saved the Depth layer and put it back";
  capture->Remove(body);  // out of the water
  EXPECT_FALSE(capture->Contains(body));
  camera->Render();
  EXPECT_EQ(probe->seen.back(), (std::vector<int>{kPlayerLayer}));
}

TEST_F(CameraDepthCaptureTest, ChangesWhileItDrawsLeaveNoObjectOnTheDepthLayer) {
  engine::GameObject* leaving = MakeBody("Leaving");
  engine::GameObject* staying = MakeBody("Staying", 2);
  engine::GameObject* gone = MakeBody("Gone");
  engine::GameObject* joining = MakeBody("Joining", 5);
  MakeCapture({leaving, gone, staying});
  // By the end of the hook the list has gone from leaving, gone, staying to staying, joining.
  // Putting layers back by the positions held at the start would hand them to the wrong objects,
  // and the differing layers 6, 2 and 5 would show it.
  probe->duringRender = [&] {
    capture->Remove(leaving);
    engine::DestroyImmediate(gone);
    capture->CleanDeadObjects();
    capture->Add(joining);
  };
  camera->Render();
  EXPECT_EQ(leaving->GetLayer(), kPlayerLayer);
  EXPECT_EQ(staying->GetLayer(), 2) << "a clean-up mid-render keeps the saved layers";
  EXPECT_EQ(joining->GetLayer(), 5) << "an object that joined mid-render keeps its own layer";

  // Switched off (or destroyed) between cull and the end of the render, it still puts them back.
  probe->duringRender = [&] { capture->SetEnabled(false); };
  camera->Render();
  // Both were registered by now, so both were on the depth layer at the moment the component was
  // switched off.
  EXPECT_EQ(staying->GetLayer(), 2);
  EXPECT_EQ(joining->GetLayer(), 5);
}

TEST_F(CameraDepthCaptureTest, CleanDeadObjectsKeepsTheLivingInOrder) {
  engine::GameObject* a = MakeBody("A");
  engine::GameObject* gone = MakeBody("Gone");
  engine::GameObject* b = MakeBody("B");
  MakeCapture({a, gone, b});
  engine::DestroyImmediate(gone);
  // No render comes between the destruction and this call, so the clean-up is shown to work by
  // itself rather than as part of drawing.
  capture->CleanDeadObjects();
  ASSERT_EQ(capture->objects.size(), 2u);
  EXPECT_EQ(capture->objects[0].Get(), a);
  EXPECT_EQ(capture->objects[1].Get(), b);
  EXPECT_EQ(capture->layers.size(), 2u);
  camera->Render();
  EXPECT_EQ(a->GetLayer(), kPlayerLayer);
  EXPECT_EQ(b->GetLayer(), kPlayerLayer);
}

TEST_F(CameraDepthCaptureTest, CurrentIsTheLastCreatedAndFallsBackToOneInTheScenes) {
  EXPECT_EQ(CameraDepthCapture::Current(), nullptr);
  CameraDepthCapture* first = MakeCapture();
  CameraDepthCapture* second = MakeCapture();
  EXPECT_EQ(CameraDepthCapture::Current(), second);
  // Destroyed at once, so the next line already has to find the older capture, which is still in
  // its scene.
  engine::DestroyImmediate(&second->GetGameObject());
  EXPECT_EQ(CameraDepthCapture::Current(), first);
}

TEST_F(CameraDepthCaptureTest, DestroyedItReleasesItsTargetAndLetsGoOfMaterialsAndCamera) {
  auto* water = engine::AssetDatabase::Current().Create<engine::MaterialAsset>("test/Water");
  engine::GameObject* body = MakeBody("Player Body");
  engine::GameObject* object = world->CreateHeldGameObject("Depth Camera");
  auto* cam = object->AddComponent<engine::Camera>();
  auto* c = object->AddComponent<CameraDepthCapture>();
  c->registerMaterials = {water};
  world->ReleaseHeld(*object, world->CreateScene("Depth"));
  c->Add(body);
  // Keeps the target alive past its owner, so its release can be checked and its remaining holders
  // counted.
  const std::shared_ptr<engine::RenderTexture> target = c->depthTexture;
  cam->Render();
  // Only the capture component goes; the camera stays, so what the component undid on it can be
  // read.
  engine::DestroyImmediate(c);
  EXPECT_FALSE(target->IsCreated());
  EXPECT_EQ(water->GetSharedMaterial()->GetTexture("_CameraDepthTexture"), nullptr);
  EXPECT_EQ(cam->targetTexture, nullptr);
  EXPECT_FALSE(cam->IsEnabled()) << "a depth camera without its target would draw over the screen";
  // Just this test's copy is left, so neither the camera nor the material still shares the
  // texture.
  EXPECT_EQ(target.use_count(), 1);
  EXPECT_EQ(CameraDepthCapture::Current(), nullptr);
  EXPECT_EQ(body->GetLayer(), kPlayerLayer);
}

TEST_F(CameraDepthCaptureTest, WithoutADepthLayerItReportsOnceAndLeavesLayersAlone) {
  // Undoes the name given in SetUp before the capture wakes and looks it up. TearDown still
  // restores the name saved before either change.
  engine::ProjectSettings::Get().SetLayerName(kDepthLayer, "");
  engine::GameObject* body = MakeBody("Player Body");
  engine::LogCapture log;
  MakeCapture({body}, 0);
  EXPECT_TRUE(log.Contains("no layer named 'Depth'", engine::LogLevel::Error));
  EXPECT_EQ(capture->depthTexture->GetWidth(), 1920) << "a divisor of 0 is read as 1";
  camera->Render();
  EXPECT_EQ(body->GetLayer(), kPlayerLayer);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "no layer -1 is ever set";
}

}  // namespace
