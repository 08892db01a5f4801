#pragma once
// Runs an AnimatorController on one object: parameters, per-layer state
// machine with exit-time and conditional transitions, cross-fades, clip
// events and state hooks. Stepped by AnimationSystem after Update (and the
// routines) with the scaled frame delta, or unscaled in UnscaledTime mode.
//
// Anything asked of a state or parameter that does not exist logs one warning
// per name and does nothing; nothing here throws.

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  static void Describe(TypeBuilder<Animator>& type);
  Animator() = default;
  ~Animator() override;

  // FNV-1a of the name (see AnimatorHash.h); also remembered so warnings
  // about an id can name it.
  static int StringToHash(std::string_view name);

  void OnEnable() override;
  void OnDisable() override;

  // The controller. Setting one (or another) rebuilds the parameters from its
  // defaults and puts every layer in its default state at time 0.
  AnimatorController* GetRuntimeAnimatorController() const { return controller_.Get(); }
  void SetRuntimeAnimatorController(AnimatorController* controller);

  // Parameters, by name or by StringToHash id.
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  // Moves toward `value` by a critically damped step of deltaTime, reaching
  // it in about dampTime; repeated calls converge without overshoot.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloat(StringToHash(name), value, dampTime, deltaTime);
  }
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) { return GetFloat(StringToHash(name)); }
  float GetFloat(int id);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) { return GetInteger(StringToHash(name)); }
  int GetInteger(int id);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) { return GetBool(StringToHash(name)); }
  bool GetBool(int id);
  // A trigger stays set until a transition that tests it fires, or ResetTrigger.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  bool HasParameter(int id) const;

  // Switches to a state at once (no blend). layer -1: the first layer that
  // has the state. normalizedTime -inf: restart unless the state is already
  // playing (then nothing happens).
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime) {
    Play(StringToHash(state), layer, normalizedTime);
  }
  void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
  // Blends into a state over a fraction of the current state's length / over seconds.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.0f) {
    CrossFade(StringToHash(state), normalizedDuration, layer, normalizedTimeOffset);
  }
  void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.0f);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedTimeOffset = 0.0f) {
    CrossFadeInFixedTime(StringToHash(state), seconds, layer, normalizedTimeOffset);
  }
  void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float normalizedTimeOffset = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // Invalid (valid == false) when the layer is not in a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // 0..1 through the running transition of the layer; 0 when none.
  float GetTransitionProgress(int layer) const;
  bool HasState(int layer, int stateHash) const;
  int GetLayerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // State hooks attached in code to a state by name, in every layer (or one).
  void AddStateBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour, int layer = -1);
  // The first hook of type T, from code or from the controller data.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& a : behaviours_) {
      if (auto* t = dynamic_cast<T*>(a.behaviour.get())) return t;
    }
    return nullptr;
  }

  // Clip events. Receivers registered here run first, then every component
  // of this object that implements IAnimationEventReceiver, then (when
  // nothing took it) the resolver the type registry installs. An event
  // nobody takes warns once per operation name.
  using EventReceiver = std::function<void(const AnimationEvent&)>;
  void AddEventReceiver(const std::string& functionName, EventReceiver receiver);
  void RemoveEventReceivers(const std::string& functionName);
  using EventResolver = std::function<bool(GameObject& target, const AnimationEvent& event)>;
  static void SetEventResolver(EventResolver resolver);

  // Advances every layer by deltaTime (before `speed`). Public so a system,
  // a tool or a test can step one animator on its own.
  void Step(float deltaTime);

  // Root motion of the last step, in world space: add the position, and
  // apply the rotation as `delta * rotation`. Zero / identity when the
  // playing states carry no root curve. Computed whether or not
  // applyRootMotion is on; only with it on does anything move.
  const Vector3& GetDeltaPosition() const { return deltaPosition_; }
  const Quaternion& GetDeltaRotation() const { return deltaRotation_; }

  // On: each step the base layer's root motion moves this object (or goes to
  // the IAnimatorMoveHandler components on it). Off: the object stays put.
  bool applyRootMotion = false;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // When false (the default) re-enabling puts states and parameters back to the defaults.
  bool keepAnimatorStateOnDisable = false;

 private:
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
    float velocity = 0.0f;
  };
  struct LayerState {
    int current = 0;
    float currentTime = 0.0f;
    bool inTransition = false;
    int next = -1;
    float nextTime = 0.0f;
    float transitionElapsed = 0.0f;
    float transitionDuration = 0.0f;
    float weight = 1.0f;
    unsigned generation = 0;  // rises on every change of the playing states
  };
  struct BehaviourAttachment {
    int stateHash = 0;
    int layer = -1;
    bool fromController = false;
    std::shared_ptr<StateMachineBehaviour> behaviour;
  };
  enum class Hook { Enter, Update, Exit };

  bool EnsureBound();
  void Bind();
  const AnimatorStateDefinition* StateDef(int layer, int state) const;
  AnimatorStateInfo MakeInfo(int layer, int state, float time) const;
  ParameterValue* FindValue(int id, AnimatorControllerParameterType type, const char* operation);
  bool ResolveState(int stateHash, int& layer, int& state, const char* operation);
  void BeginTransition(int layer, int destination, float durationSeconds, float offset);
  void FinishTransition(int layer);
  void StepLayer(int layer, float deltaTime);
  // Advances a state's time and fires its events; false when a callback changed the layer.
  // `motion` (when given) receives the root motion of the advance.
  bool AdvanceState(int layer, int state, float& time, float deltaTime, unsigned generation,
                    RootMotionDelta* motion = nullptr);
  void ApplyRootMotion();
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  bool ExitTimeReached(const AnimatorStateTransition& t, const AnimatorStateDefinition& s, float before,
                       float after) const;
  void ConsumeTriggers(const AnimatorStateTransition& t);
  void CallHooks(Hook hook, int layer, int state, float time);
  void FireEvent(int layer, const AnimatorStateDefinition& state, const AnimationEventDefinition& event);
  bool Alive(unsigned bindRevision, int layer, unsigned generation) const;
  void WarnOnce(const std::string& key, const std::string& text);
  std::string Describe() const;
  static std::string NameOf(int hash);

  Ref<AnimatorController> controller_;
  bool hadController_ = false;
  const AnimatorController* boundController_ = nullptr;
  unsigned boundRevision_ = 0;
  unsigned bindCount_ = 0;  // rises on every rebind, so callbacks can tell
  std::vector<ParameterValue> parameters_;
  std::vector<LayerState> layers_;
  std::vector<BehaviourAttachment> behaviours_;
  std::unordered_map<std::string, std::vector<EventReceiver>> receivers_;
  std::unordered_set<std::string> warned_;
  bool registered_ = false;
  bool wasBound_ = false;
  RootMotionDelta stepMotion_;  // base layer, in the object's frame at the step's start
  Vector3 deltaPosition_;
  Quaternion deltaRotation_ = Quaternion::identity;
};

}  // namespace engine
