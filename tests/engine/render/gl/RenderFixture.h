/*
 * Gives picture tests a fresh world with a renderer installed on it, and reads the drawn result
 * back as a texture. A test sets the screen size, builds objects with Make and MakeCamera, then
 * calls Screen, which runs one frame before reading. StartRenderer may be called again for other
 * options, but it replaces the world, so the scene has to be built anew afterwards.
 */
#pragma once
// A world and a drawing back end. Without an OpenGL ES context the test
// fails and says what is missing: pictures are never skipped silently.

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace picturetest {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override { StartRenderer({}); }
  void TearDown() override {
    renderer.reset();
    world.reset();
  }
  void StartRenderer(const engine::SceneRenderer::Options& options) {
    // Dropping the old pair first, renderer before world, means the old world is gone before a new
    // one is constructed and made current.
    renderer.reset();
    world.reset();
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    auto made = engine::SceneRenderer::Create(options);
    // A failure here leaves just this function, with renderer still null; gtest then skips the
    // test body when the call came from SetUp.
    ASSERT_TRUE(made) << "cannot draw pictures: " << made.Error() << " (scripts/setup.sh installs what drawing needs)";
    renderer = std::move(*made);
    renderer->Install();
  }
  void SetScreen(int width, int height) {
    engine::Camera::SetScreenSize(width, height);
    engine::UISystem::Current()->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  }
  engine::GameObject* Make(const std::string& name) { return world->CreateGameObject(name); }
  engine::Camera* MakeCamera(const engine::Vector3& position, const engine::Vector3& lookAt) {
    engine::GameObject* go = Make("Camera");
    go->SetTag("MainCamera");
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetForward(lookAt - position);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color(0.1f, 0.1f, 0.15f, 1.0f);
    return camera;
  }
  // One frame, then what the screen holds.
  std::shared_ptr<engine::Texture2D> Screen() {
    world->Frame(1.0f / 60.0f);
    return Read(engine::Graphics::Screen());
  }
  static std::shared_ptr<engine::Texture2D> Read(const engine::RenderTexture& target) {
    auto image = engine::Texture2D::Make(target.GetWidth(), target.GetHeight());
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(image->ReadPixels(target, 0, 0, target.GetWidth(), target.GetHeight(), 0, 0));
    return image;
  }
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::SceneRenderer> renderer;
};

}  // namespace picturetest
