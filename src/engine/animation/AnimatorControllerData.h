#pragma once
// The records an animator controller is made of: parameters, conditions,
// transitions, clip events, states and layers. Indices are resolved at load.

#include "engine/animation/RootMotionCurve.h"

#include <string>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  int parameterIndex = -1;
  float threshold = 0.0f;
};

struct AnimatorStateTransition {
  std::string destination;
  int destinationIndex = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  // Normalized time of the source state.
  float exitTime = 0.75f;
  // Seconds when fixed, else a fraction of the source state's length.
  bool hasFixedDuration = true;
  float duration = 0.25f;
  // Normalized time the destination starts at.
  float offset = 0.0f;
  // Any-state transitions only: may restart the state that is playing.
  bool canTransitionToSelf = true;
};

struct AnimationEventDefinition {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter;
};

struct AnimatorStateDefinition {
  std::string name;
  int nameHash = 0;
  int fullPathHash = 0;
  float length = 1.0f;  // clip seconds, > 0
  float speed = 1.0f;
  bool loop = true;
  std::string tag;
  int tagHash = 0;
  std::vector<AnimatorStateTransition> transitions;
  std::vector<AnimationEventDefinition> events;  // sorted by time
  std::vector<std::string> behaviours;           // StateMachineBehaviour type names
  RootMotionCurve rootMotion;                    // empty: the clip moves nothing
};

struct AnimatorLayerDefinition {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorStateDefinition> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;

  // -1 when the layer has no state of that hash.
  int FindState(int nameHash) const {
    for (size_t i = 0; i < states.size(); ++i) {
      if (states[i].nameHash == nameHash || states[i].fullPathHash == nameHash) return static_cast<int>(i);
    }
    return -1;
  }
};

}  // namespace engine
