#pragma once
// One clip event as delivered to its receivers: the operation name, its
// optional arguments and where it came from.

#include <string>

namespace engine {

class Animator;

struct AnimationEvent {
  std::string functionName;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter;
  // Seconds into the clip.
  float time = 0.0f;
  std::string stateName;
  int layer = 0;
  Animator* animator = nullptr;  // valid only during the call
};

}  // namespace engine
