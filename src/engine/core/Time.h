#pragma once
// Game clocks, all driven by World::Frame: nothing here reads the wall clock,
// so a test steps time exactly and a headless run is reproducible.

#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0.0f;  // scaled; equals fixedDeltaTime inside a fixed step
  float unscaledDeltaTime = 0.0f;
  float frameDeltaTime = 0.0f;  // scaled delta of the frame, also inside fixed steps
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped (game time lags)
  float timeScale = 1.0f;
  double time = 0.0;  // scaled seconds since the world started
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double realtimeSinceStartup = 0.0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  bool inFrame = false;  // between the start and the end of World::Frame
  double fixedAccumulator = 0.0;
};

// Read-only view of the current world's clocks, plus the time-scale setter.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative values are clamped to 0
  static double GameTime();               // scaled seconds since start
  static double UnscaledTime();
  static double FixedTime();
  static double RealtimeSinceStartup();
  static uint64_t FrameCount();
  static bool InFixedStep();
};

}  // namespace engine
