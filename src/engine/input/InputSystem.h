#pragma once
// The input state of one world: touches, keys and the mouse. Injected events
// (InputDriver, a replayed InputScript, later the platform) queue up and are
// applied at the next frame start, before any other system, so every reader
// in a frame sees the same state.
//
// Per frame: touches that ended or were cancelled last frame are dropped,
// the rest turn Stationary with zero delta; then queued events apply in
// order. A finger pressed this frame keeps Began: its move or release waits
// for the next frame, and so does a key or button released in the frame it
// went down, so no phase is ever skipped.

#include "engine/core/WorldSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/Touch.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class World;

class InputSystem final : public WorldSystem {
 public:
  explicit InputSystem(World& world);

  static constexpr int kOrder = -1000;
  int Order() const override { return kOrder; }
  void OnFrameStart() override;

  // The system of the current world (created on first use); null without a world.
  static InputSystem* Current();

  void Queue(const InputEvent& event) { pending_.push_back(event); }
  // Replays `script` from now on; replaces a script that was playing.
  void PlayScript(InputScript script);
  bool IsScriptFinished() const;

  const std::vector<Touch>& Touches() const { return touches_; }
  bool GetKey(KeyCode key) const { return Key(key).held; }
  bool GetKeyDown(KeyCode key) const { return Key(key).down; }
  bool GetKeyUp(KeyCode key) const { return Key(key).up; }
  bool AnyKey() const;
  bool AnyKeyDown() const;

  Vector2 MousePosition() const { return mousePosition_; }
  Vector2 MouseDelta() const { return mouseDelta_; }
  bool MousePresent() const { return mousePresent_; }
  bool GetMouseButton(int button) const { return Button(button).held; }
  bool GetMouseButtonDown(int button) const { return Button(button).down; }
  bool GetMouseButtonUp(int button) const { return Button(button).up; }

  // With multi-touch off only the first finger down is seen; later fingers
  // are ignored until every finger is up.
  bool MultiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

  // Two taps within this time (unscaled seconds) and distance (pixels) count as a multi-tap.
  static constexpr double kMultiTapTime = 0.5;
  static constexpr float kMultiTapDistance = 40.0f;

 private:
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  const ButtonState& Key(KeyCode key) const;
  const ButtonState& Button(int button) const;
  Touch* FindTouch(int fingerId);
  // False when the event must wait for the next frame.
  bool Apply(const InputEvent& event);
  bool ApplyButton(ButtonState& state, bool down);
  void FeedScript();

  World& world_;
  std::vector<Touch> touches_;
  std::vector<int> ignoredFingers_;
  std::array<ButtonState, kKeyCodeCount> keys_{};
  std::array<ButtonState, 3> mouseButtons_{};
  Vector2 mousePosition_;
  Vector2 mouseDelta_;
  bool mousePresent_ = false;
  bool multiTouch_ = true;
  std::vector<InputEvent> pending_;

  InputScript script_;
  size_t frameCursor_ = 0;
  size_t timeCursor_ = 0;
  std::vector<size_t> frameEntries_;
  std::vector<size_t> timeEntries_;

  double lastTapTime_ = -1.0;
  Vector2 lastTapPosition_;
  int lastTapCount_ = 0;
};

}  // namespace engine
