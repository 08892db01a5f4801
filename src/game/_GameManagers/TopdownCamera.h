#pragma once
// Developer camera: key P writes a large top-down picture into the app's data folder.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>

namespace game {

class TopdownCamera final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TopdownCamera>& type);
  engine::Ref<engine::Camera> topDownCamera;
  std::string screenshotFileName = "TopDownScreenshot.png";
  int superResolutionWidth = 7680;
  int superResolutionHeight = 4320;

  void Update() override;

  // Renders the camera off-screen once the frame has ended and writes the PNG.
  engine::Routine CaptureScreenshot();
  // The file the screenshot goes to.
  std::string ScreenshotPath() const;
};

}  // namespace game
