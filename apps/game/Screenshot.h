#pragma once
// The runner's screenshot: the drawing back end is made and installed just
// before the frame that reaches the asked game time, so every frame before it
// runs headless as usual; after that frame the screen's picture (the 3D view of
// the cameras drawing to the screen with the overlay UI on top, as the window
// shows it) is written as PNG.

#include <memory>
#include <string>

namespace engine {
class SceneRenderer;
}

class Screenshot {
 public:
  Screenshot(std::string path, double atSeconds, int width, int height);
  ~Screenshot();

  // The frame (counted from 1) whose end reaches the time, at the given step.
  long CaptureFrame(double step) const;
  // Sets the screen and UI size; call before the first frame.
  void SetScreenSize() const;
  // Makes the back end; false with `error` naming what is missing.
  bool BeforeCaptureFrame(std::string& error);
  // Writes the picture; false with `error` (no main camera, the file cannot be written).
  bool AfterCaptureFrame(std::string& error);

 private:
  std::string path_;
  double at_;
  int width_;
  int height_;
  std::unique_ptr<engine::SceneRenderer> renderer_;
};
