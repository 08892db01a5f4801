/*
 * Turns a key press into a PNG on disk. Update starts a coroutine that waits for the end of the
 * frame, renders the camera into a temporary target, reads the pixels back, restores the camera
 * and then writes the file. Each failure logs a message and ends the routine, leaving the camera
 * with the target it had before.
 */
#include "_GameManagers/TopdownCamera.h"

#include "engine/core/AppPaths.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace game {
namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so a failure at that point, such as a full disk, sets the
  // stream's error state and shows up in the returned value.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

void TopdownCamera::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::P)) StartCoroutine(CaptureScreenshot());
}

std::string TopdownCamera::ScreenshotPath() const {
  // The path operator inserts the separator. An absolute screenshotFileName would replace the data
  // folder instead of being appended to it.
  return (std::filesystem::path(engine::Application::PersistentDataPath()) / screenshotFileName).string();
}

engine::Routine TopdownCamera::CaptureScreenshot() {
  co_await engine::WaitForEndOfFrame();

  const std::string& owner = GetGameObject().GetName();
  engine::Camera* camera = topDownCamera.Get();
  if (!camera) {
    engine::Log::Warning("TopdownCamera '{}': field 'topDownCamera' is not set; no screenshot", owner);
    co_return;
  }
  const int width = superResolutionWidth;
  const int height = superResolutionHeight;
  auto target = engine::RenderTexture::Make(width, height, 24);
  // Creation is checked before the camera is touched, so this exit has nothing to restore. The
  // default 7680 x 4320 target holds 33,177,600 pixels.
  if (!target->Create()) {
    engine::Log::Error("TopdownCamera '{}': cannot make a {} x {} render target; no screenshot", owner, width, height);
    co_return;
  }

  // The camera draws into the off-screen target for this one render only.
  std::shared_ptr<engine::RenderTexture> previousTarget = camera->targetTexture;
  camera->targetTexture = target;
  camera->Render();
  engine::Texture2D image(width, height);
  // Copies the pixels into the image while the target still exists; Release comes only after this
  // and after the camera has let go of the target.
  image.ReadPixels(*target, 0, 0, width, height, 0, 0);
  image.Apply();
  camera->targetTexture = previousTarget;
  target->Release();

  const std::vector<std::uint8_t> png = image.EncodeToPNG();
  const std::string path = ScreenshotPath();
  std::string folderError;
  if (!engine::AppPaths::EnsureDataFolder(folderError)) {
    engine::Log::Error("TopdownCamera '{}': cannot write screenshot to {}: {}", owner, path, folderError);
    co_return;
  }
  // An empty result means encoding failed. It is tested first so that WriteFile, which truncates,
  // does not wipe an earlier screenshot.
  if (png.empty() || !WriteFile(path, png)) {
    engine::Log::Error("TopdownCamera '{}': cannot write screenshot to {}", owner, path);
    co_return;
  }
  engine::Log::Info("Screenshot saved to: {}", path);
}

void TopdownCamera::Describe(engine::TypeBuilder<TopdownCamera>& type) {
  type.Field("topDownCamera", &TopdownCamera::topDownCamera)
      .Field("screenshotFileName", &TopdownCamera::screenshotFileName)
      .Field("superResolutionWidth", &TopdownCamera::superResolutionWidth)
      .Field("superResolutionHeight", &TopdownCamera::superResolutionHeight);
}

}  // namespace game
