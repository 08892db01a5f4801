#pragma once
// Snapshot of one playing state of an animator layer.

#include "engine/animation/AnimatorHash.h"

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
  // Hash of "<layer name>.<state name>" and of the state name alone.
  int fullPathHash = 0;
  int shortNameHash = 0;
  int tagHash = 0;
  // Not wrapped: 2.25 on a looping state is a quarter into its third loop.
  float normalizedTime = 0.0f;
  // Clip length in seconds.
  float length = 0.0f;
  // The state's own speed times the animator's speed.
  float speed = 1.0f;
  bool loop = false;
  // False for an empty snapshot (no controller, or no next state).
  bool valid = false;

  // True for the state's short name or its full path "<layer>.<state>".
  bool IsName(std::string_view name) const {
    const int hash = AnimatorHash::StringToHash(name);
    return valid && (hash == shortNameHash || hash == fullPathHash);
  }
  bool IsTag(std::string_view tag) const { return valid && AnimatorHash::StringToHash(tag) == tagHash; }
};

}  // namespace engine
