/*
 * Plays a controller's state machines layer by layer, then applies the base layer's root motion.
 * The controller holds the definitions; parameters_ and layers_ hold this animator's values at the
 * same indices and are rebuilt by Bind when the controller or its revision changes. Hooks and
 * event receivers run game code in the middle of a step and may play states or swap the
 * controller. So bindCount_ and a layer's generation are noted before such calls and compared
 * afterwards, and references into layers_ are fetched again.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/animation/IAnimatorMoveHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"

#include <array>
#include <cmath>
#include <span>

namespace engine {

namespace {

std::unordered_map<int, std::string>& KnownNames() {
  static std::unordered_map<int, std::string> names;
  return names;
}

// One resolver serves all animators. It is empty until SetEventResolver is called, which FireEvent
// tests for.
Animator::EventResolver& Resolver() {
  static Animator::EventResolver resolver;
  return resolver;
}

const char* TypeName(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float:
      return "float";
    case AnimatorControllerParameterType::Int:
      return "int";
    case AnimatorControllerParameterType::Bool:
      return "bool";
    case AnimatorControllerParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// Largest number of loops whose events one step fires; a huge step on a
// short clip must not stall the frame.
constexpr int kMaxLoopsPerStep = 64;

}  // namespace

Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
  const int hash = AnimatorHash::StringToHash(name);
  auto& names = KnownNames();
  // Names are kept only to make messages readable. Past the cap the hash is still returned, but
  // messages show its number instead; emplace keeps the first name when two share a hash.
  if (names.size() < 100000) names.emplace(hash, std::string(name));
  return hash;
}

std::string Animator::NameOf(int hash) {
  auto it = KnownNames().find(hash);
  if (it != KnownNames().end()) return it->second;
  // An unrecorded hash of 42 is shown as "#42".
  std::string text = std::to_string(hash);
  text.insert(text.begin(), '#');
  return text;
}

void Animator::SetEventResolver(EventResolver resolver) { Resolver() = std::move(resolver); }

std::string Animator::Describe() const {
  std::string text = "Animator on '" + GetGameObject().GetName() + "'";
  if (const AnimatorController* c = controller_.Get()) text += " (controller '" + c->GetName() + "')";
  return text;
}

void Animator::WarnOnce(const std::string& key, const std::string& text) {
  // insert tells whether the key is new, so a problem that recurs every frame is logged the first
  // time only. Callers prefix their keys ("param:", "state:") so that equal hashes of different
  // things do not silence each other.
  if (warned_.insert(key).second) Log::Warning("{}", text);
}

void Animator::OnEnable() {
  // A controller given in scene data binds at the first step like one set from code.
  if (controller_.Get()) hadController_ = true;
  // The system keeps the entry while the animator is disabled and merely skips it. Registering
  // again on a later enable would step the animator twice per frame.
  if (!registered_) {
    World::Current().GetOrAddSystem<AnimationSystem>().Register(*this);
    registered_ = true;
  }
  // Enabling again restarts parameters and states from their defaults unless the flag keeps them.
  // An animator that was never bound is left to EnsureBound.
  if (wasBound_ && !keepAnimatorStateOnDisable) Bind();
}

void Animator::OnDisable() {}

void Animator::SetRuntimeAnimatorController(AnimatorController* controller) {
  controller_ = controller;
  // Records whether a controller is expected, so that EnsureBound can tell a destroyed controller
  // from one deliberately set to null.
  hadController_ = controller != nullptr;
  // Binds even when the same controller is passed again, so this call also restarts the layers.
  Bind();
}

bool Animator::EnsureBound() {
  const AnimatorController* c = controller_.Get();
  if (!c) {
    if (hadController_) {
      WarnOnce("controller-destroyed", Describe() + ": its controller was destroyed; the animator stops");
      // Cleared so that the loss is handled once; Bind then finds no controller and empties the
      // parameters and layers.
      hadController_ = false;
      Bind();
    }
    return false;
  }
  // The revision is compared as well as the pointer, because a controller edited in place may have
  // moved the indices that parameters_ and layers_ rely on.
  if (c != boundController_ || c->Revision() != boundRevision_) Bind();
  return true;
}

void Animator::Bind() {
  // Raised before anything is torn down: a step or Play further up the call stack compares this
  // count after its callback and learns that its layer is gone.
  ++bindCount_;
  parameters_.clear();
  layers_.clear();
  // Hooks built from the previous controller's data go; hooks added in code stay.
  std::erase_if(behaviours_, [](const BehaviourAttachment& a) { return a.fromController; });
  const AnimatorController* c = controller_.Get();
  boundController_ = c;
  boundRevision_ = c ? c->Revision() : 0;
  wasBound_ = c != nullptr;
  if (!c) return;
  // Each value takes all three defaults, and the parameter's type decides which one is read. The
  // order must follow the controller's list, since FindValue and ConditionsHold index both with
  // the same number.
  for (const auto& p : c->Parameters()) {
    ParameterValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    parameters_.push_back(v);
  }
  const auto& layers = c->Layers();
  for (size_t li = 0; li < layers.size(); ++li) {
    LayerState state;
    state.current = layers[li].defaultState;
    // The base layer starts at full weight whatever its data says.
    state.weight = li == 0 ? 1.0f : layers[li].weight;
    layers_.push_back(state);
    for (const auto& s : layers[li].states) {
      for (const auto& typeName : s.behaviours) {
        auto behaviour = StateMachineBehaviour::Create(typeName);
        // An unknown hook type costs only that hook; the state itself still plays.
        if (!behaviour) {
          WarnOnce("behaviour:" + typeName,
                   Describe() + ": state '" + s.name + "' names unknown state hook type '" + typeName + "'");
          continue;
        }
        // The `true` marks the hook as coming from the controller, so the next Bind removes it.
        behaviours_.push_back(
            {s.nameHash, static_cast<int>(li), true, std::shared_ptr<StateMachineBehaviour>(std::move(behaviour))});
      }
    }
  }
  // Default states are entered like any other, so their hooks see the enter.
  const unsigned bind = bindCount_;
  // An Enter hook may swap the controller and so run a nested Bind, which enters its own default
  // states. The count then differs, and this loop must stop before it enters the new layers a
  // second time.
  for (size_t li = 0; li < layers_.size() && bind == bindCount_; ++li) {
    CallHooks(Hook::Enter, static_cast<int>(li), layers_[li].current, 0.0f);
  }
}

const AnimatorStateDefinition* Animator::StateDef(int layer, int state) const {
  const AnimatorController* c = boundController_;
  // boundController_ is a raw pointer, so the handle is asked whether the controller still exists
  // before the pointer is followed. Callers must expect null, both for this and for indices out of
  // range.
  if (!c || !controller_.Get() || layer < 0 || static_cast<size_t>(layer) >= c->Layers().size()) return nullptr;
  const auto& states = c->Layers()[static_cast<size_t>(layer)].states;
  if (state < 0 || static_cast<size_t>(state) >= states.size()) return nullptr;
  return &states[static_cast<size_t>(state)];
}

AnimatorStateInfo Animator::MakeInfo(int layer, int state, float time) const {
  AnimatorStateInfo info;
  const AnimatorStateDefinition* s = StateDef(layer, state);
  if (!s) return info;
  info.valid = true;
  info.fullPathHash = s->fullPathHash;
  info.shortNameHash = s->nameHash;
  info.tagHash = s->tagHash;
  info.normalizedTime = time;
  info.length = s->length;
  // The state's speed is scaled by the animator's: a state at 0.5 on an animator at 2 reports 1.
  info.speed = s->speed * speed;
  info.loop = s->loop;
  return info;
}

// ---- parameters ----------------------------------------------------------

Animator::ParameterValue* Animator::FindValue(int id, AnimatorControllerParameterType type, const char* operation) {
  // Bound first so that the index found below fits parameters_; after a controller change the old
  // array could be shorter.
  EnsureBound();
  const AnimatorController* c = controller_.Get();
  if (!c) {
    WarnOnce("no-controller", Describe() + ": " + operation + " '" + NameOf(id) + "' without a controller");
    return nullptr;
  }
  const int index = c->FindParameter(id);
  if (index < 0) {
    WarnOnce("param:" + std::to_string(id), Describe() + ": " + operation + ": no parameter '" + NameOf(id) + "'");
    return nullptr;
  }
  const auto actual = c->Parameters()[static_cast<size_t>(index)].type;
  const bool boolLike =
      type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
  const bool actualBoolLike =
      actual == AnimatorControllerParameterType::Bool || actual == AnimatorControllerParameterType::Trigger;
  // A Bool request also accepts a Trigger, so SetBool and GetBool work on triggers. The reverse is
  // refused: SetTrigger on a plain Bool warns and changes nothing. Float and Int do not stand in
  // for each other.
  if (actual != type && !(boolLike && actualBoolLike && type == AnimatorControllerParameterType::Bool)) {
    WarnOnce("paramtype:" + std::to_string(id), Describe() + ": " + operation + ": parameter '" + NameOf(id) +
                                                    "' is a " + TypeName(actual) + ", not a " + TypeName(type));
    return nullptr;
  }
  return &parameters_[static_cast<size_t>(index)];
}

void Animator::SetFloat(int id, float value) {
  if (ParameterValue* v = FindValue(id, AnimatorControllerParameterType::Float, "SetFloat")) {
    v->f = value;
    // The velocity belongs to the damped overload; clearing it keeps later damping from starting
    // with a stale rate.
    v->velocity = 0.0f;
  }
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  ParameterValue* v = FindValue(id, AnimatorControllerParameterType::Float, "SetFloat");
  if (!v) return;
  if (dampTime <= 0.0f) {
    v->f = value;
    v->velocity = 0.0f;
    return;
  }
  // Each call covers part of the way and leaves its rate in the parameter's velocity for the next,
  // so the caller repeats it frame by frame until the value arrives.
  v->f = Mathf::SmoothDamp(v->f, value, v->velocity, dampTime, Mathf::Infinity, deltaTime);
}

// The getters are not const because the lookup may bind. A missing or wrongly typed parameter
// reads as zero or false after the warning.
float Animator::GetFloat(int id) {
  const ParameterValue* v = FindValue(id, AnimatorControllerParameterType::Float, "GetFloat");
  return v ? v->f : 0.0f;
}

void Animator::SetInteger(int id, int value) {
  if (ParameterValue* v = FindValue(id, AnimatorControllerParameterType::Int, "SetInteger")) v->i = value;
}

int Animator::GetInteger(int id) {
  const ParameterValue* v = FindValue(id, AnimatorControllerParameterType::Int, "GetInteger");
  return v ? v->i : 0;
}

void Animator::SetBool(int id, bool value) {
  if (ParameterValue* v = FindValue(id, AnimatorControllerParameterType::Bool, "SetBool")) v->b = value;
}

bool Animator::GetBool(int id) {
  const ParameterValue* v = FindValue(id, AnimatorControllerParameterType::Bool, "GetBool");
  return v ? v->b : false;
}

void Animator::SetTrigger(int id) {
  // A trigger is stored as a bool and stays set across steps until a transition that tests it is
  // taken or it is reset.
  if (ParameterValue* v = FindValue(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) v->b = true;
}

void Animator::ResetTrigger(int id) {
  if (ParameterValue* v = FindValue(id, AnimatorControllerParameterType::Trigger, "ResetTrigger")) v->b = false;
}

bool Animator::HasParameter(int id) const {
  // Asks the controller directly, so it neither binds nor warns and suits a test before a set.
  const AnimatorController* c = controller_.Get();
  return c && c->FindParameter(id) >= 0;
}

// ---- states --------------------------------------------------------------

bool Animator::ResolveState(int stateHash, int& layer, int& state, const char* operation) {
  EnsureBound();
  const AnimatorController* c = controller_.Get();
  if (!c) {
    WarnOnce("no-controller", Describe() + ": " + operation + " '" + NameOf(stateHash) + "' without a controller");
    return false;
  }
  const auto& layers = c->Layers();
  if (layer >= static_cast<int>(layers.size())) {
    WarnOnce("layer:" + std::to_string(layer), Describe() + ": " + operation + ": no layer " + std::to_string(layer));
    return false;
  }
  // A negative layer searches all layers from 0 and the first match wins, its index being written
  // back to `layer`. With no layers, `last` is -1 and the loop does not run.
  const int first = layer < 0 ? 0 : layer;
  const int last = layer < 0 ? static_cast<int>(layers.size()) - 1 : layer;
  for (int li = first; li <= last; ++li) {
    const int si = layers[static_cast<size_t>(li)].FindState(stateHash);
    if (si >= 0) {
      layer = li;
      state = si;
      return true;
    }
  }
  WarnOnce("state:" + std::to_string(stateHash),
           Describe() + ": " + operation + ": no state '" + NameOf(stateHash) + "'");
  return false;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  int li = layer;
  int si = -1;
  if (!ResolveState(stateHash, li, si, "Play")) return;
  LayerState& l = layers_[static_cast<size_t>(li)];
  // Negative infinity stands for "no start time given": a state already playing without a blend is
  // then left alone, and another one starts at 0. An explicit time restarts even the current
  // state.
  const bool keep = std::isinf(normalizedTime) && normalizedTime < 0.0f;
  if (keep && !l.inTransition && l.current == si) return;
  const float time = keep ? 0.0f : normalizedTime;
  const unsigned bind = bindCount_;
  // Saved before the overwrite, because the Exit hooks report the states and times being left.
  const int oldCurrent = l.current;
  const float oldTime = l.currentTime;
  const bool hadNext = l.inTransition;
  const int oldNext = l.next;
  const float oldNextTime = l.nextTime;
  // The layer is fully switched before the first hook runs, so hooks that query the animator see
  // the new state and a Play made by a hook is not overwritten afterwards.
  l.current = si;
  l.currentTime = time;
  l.inTransition = false;
  l.next = -1;
  // Makes an outer step on this layer stop, and lets the checks below notice when an Exit hook
  // changes the layer again; the remaining hooks are then skipped.
  ++l.generation;
  const unsigned generation = l.generation;
  CallHooks(Hook::Exit, li, oldCurrent, oldTime);
  if (hadNext && Alive(bind, li, generation)) CallHooks(Hook::Exit, li, oldNext, oldNextTime);
  if (Alive(bind, li, generation)) CallHooks(Hook::Enter, li, si, time);
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedTimeOffset) {
  int li = layer;
  int si = -1;
  if (!ResolveState(stateHash, li, si, "CrossFade")) return;
  const LayerState& l = layers_[static_cast<size_t>(li)];
  // During a blend the destination counts as the source, because BeginTransition first ends the
  // running blend there.
  const int source = l.inTransition ? l.next : l.current;
  const AnimatorStateDefinition* s = StateDef(li, source);
  const float stateSpeed = s ? Mathf::Abs(s->speed) : 1.0f;
  // The duration is a fraction of the source's playing time: 0.25 of a 2 s state at speed 2 is
  // 0.25 * 2 / 2 = 0.25 s. A source at speed 0 has no playing time, so the switch is immediate.
  const float seconds = s && stateSpeed > 0.0f ? normalizedDuration * s->length / stateSpeed : 0.0f;
  BeginTransition(li, si, seconds, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float normalizedTimeOffset) {
  int li = layer;
  int si = -1;
  if (!ResolveState(stateHash, li, si, "CrossFadeInFixedTime")) return;
  BeginTransition(li, si, seconds, normalizedTimeOffset);
}

void Animator::BeginTransition(int layer, int destination, float durationSeconds, float offset) {
  const unsigned bind = bindCount_;
  LayerState& l = layers_[static_cast<size_t>(layer)];
  // A blend asked for during another ends the running one at its destination.
  if (l.inTransition) {
    FinishTransition(layer);
    // An Exit hook that rebinds makes `destination` an index into the wrong controller, so the
    // request is dropped.
    if (bind != bindCount_) return;
  }
  // Fetched anew, since the Exit hooks above may have changed layers_.
  LayerState& fresh = layers_[static_cast<size_t>(layer)];
  fresh.inTransition = true;
  fresh.next = destination;
  fresh.nextTime = offset;
  fresh.transitionElapsed = 0.0f;
  fresh.transitionDuration = Mathf::Max(0.0f, durationSeconds);
  ++fresh.generation;
  const unsigned generation = fresh.generation;
  CallHooks(Hook::Enter, layer, destination, offset);
  // If the Enter hook started something else on this layer, that newer change stands and must not
  // be finished from here.
  if (!Alive(bind, layer, generation)) return;
  // A zero duration completes at once, but still after the Enter hook: here the destination's
  // Enter comes before the source's Exit, the opposite of Play.
  if (layers_[static_cast<size_t>(layer)].transitionDuration <= 0.0f) FinishTransition(layer);
}

void Animator::FinishTransition(int layer) {
  LayerState& l = layers_[static_cast<size_t>(layer)];
  if (!l.inTransition) return;
  const int old = l.current;
  const float oldTime = l.currentTime;
  // The destination takes over with the time it reached during the blend. Its Enter hook already
  // ran in BeginTransition, so only the old state's Exit follows.
  l.current = l.next;
  l.currentTime = l.nextTime;
  l.inTransition = false;
  l.next = -1;
  ++l.generation;
  // Last on purpose: the layer is consistent by now, and after the hook `l` may no longer be
  // valid.
  CallHooks(Hook::Exit, layer, old, oldTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  // These queries do not bind. They report layers_ as it stands, so a layer that does not exist
  // yet gives an empty info.
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return {};
  const LayerState& l = layers_[static_cast<size_t>(layer)];
  return MakeInfo(layer, l.current, l.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return {};
  const LayerState& l = layers_[static_cast<size_t>(layer)];
  if (!l.inTransition) return {};
  return MakeInfo(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && static_cast<size_t>(layer) < layers_.size() && layers_[static_cast<size_t>(layer)].inTransition;
}

float Animator::GetTransitionProgress(int layer) const {
  if (!IsInTransition(layer)) return 0.0f;
  const LayerState& l = layers_[static_cast<size_t>(layer)];
  // A blend without duration counts as complete; an Enter hook can see this just before
  // FinishTransition runs.
  return l.transitionDuration > 0.0f ? Mathf::Clamp01(l.transitionElapsed / l.transitionDuration) : 1.0f;
}

bool Animator::HasState(int layer, int stateHash) const {
  const AnimatorController* c = controller_.Get();
  // Looks at the controller rather than layers_, so the answer does not depend on having been
  // bound.
  if (!c || layer < 0 || static_cast<size_t>(layer) >= c->Layers().size()) return false;
  return c->Layers()[static_cast<size_t>(layer)].FindState(stateHash) >= 0;
}

std::string Animator::GetLayerName(int layer) const {
  const AnimatorController* c = controller_.Get();
  if (!c || layer < 0 || static_cast<size_t>(layer) >= c->Layers().size()) return {};
  return c->Layers()[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
  const AnimatorController* c = controller_.Get();
  if (!c) return -1;
  for (size_t i = 0; i < c->Layers().size(); ++i) {
    if (c->Layers()[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0.0f;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) {
    WarnOnce("layer:" + std::to_string(layer), Describe() + ": SetLayerWeight: no layer " + std::to_string(layer));
    return;
  }
  // Holds until the next Bind, which sets the weights afresh.
  layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// ---- hooks and events ----------------------------------------------------

void Animator::AddStateBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour,
                                 int layer) {
  if (!behaviour) return;
  // The name is only hashed, not looked up, so hooks may be added before a controller is set.
  // `false` keeps the hook through Bind, and a negative layer makes it match the state name on any
  // layer.
  behaviours_.push_back({StringToHash(stateName), layer, false, std::move(behaviour)});
}

void Animator::CallHooks(Hook hook, int layer, int state, float time) {
  const AnimatorStateDefinition* s = StateDef(layer, state);
  if (!s || behaviours_.empty()) return;
  // Copied: a hook may add hooks, play states or swap the controller. A state
  // rarely has more than a few behaviours, and this runs for every animator
  // every frame, so the copy lives on the stack unless there are more.
  constexpr size_t kInline = 4;
  std::array<std::shared_ptr<StateMachineBehaviour>, kInline> inlineTargets;
  std::vector<std::shared_ptr<StateMachineBehaviour>> moreTargets;
  size_t count = 0;
  for (const auto& a : behaviours_) {
    if (a.stateHash != s->nameHash || (a.layer >= 0 && a.layer != layer)) continue;
    if (count < kInline) {
      inlineTargets[count] = a.behaviour;
    } else {
      // On the fifth match the four inline entries are copied over first, so that moreTargets
      // holds the whole list in order and the span below can use it alone.
      if (moreTargets.empty()) moreTargets.assign(inlineTargets.begin(), inlineTargets.end());
      moreTargets.push_back(a.behaviour);
    }
    ++count;
  }
  if (count == 0) return;
  const std::span<const std::shared_ptr<StateMachineBehaviour>> targets =
      moreTargets.empty() ? std::span<const std::shared_ptr<StateMachineBehaviour>>(inlineTargets.data(), count)
                          : std::span<const std::shared_ptr<StateMachineBehaviour>>(moreTargets);
  // Built once before the calls, so each hook gets the same snapshot even if an earlier one
  // changes the animator.
  const AnimatorStateInfo info = MakeInfo(layer, state, time);
  for (const auto& b : targets) {
    switch (hook) {
      case Hook::Enter:
        b->OnStateEnter(*this, info, layer);
        break;
      case Hook::Update:
        b->OnStateUpdate(*this, info, layer);
        break;
      case Hook::Exit:
        b->OnStateExit(*this, info, layer);
        break;
    }
  }
}

void Animator::AddEventReceiver(const std::string& functionName, EventReceiver receiver) {
  // An empty function is ignored, as calling it later would throw.
  if (receiver) receivers_[functionName].push_back(std::move(receiver));
}

void Animator::RemoveEventReceivers(const std::string& functionName) { receivers_.erase(functionName); }

// Offers the event to receivers registered by name, then to components with the receiver
// interface, and to the shared resolver only if nobody handled it. A registered receiver counts as
// handling by being called, whereas a component has to return true.
void Animator::FireEvent(int layer, const AnimatorStateDefinition& state, const AnimationEventDefinition& def) {
  AnimationEvent event;
  event.functionName = def.functionName;
  event.floatParameter = def.floatParameter;
  event.intParameter = def.intParameter;
  event.stringParameter = def.stringParameter;
  event.time = def.time;
  event.stateName = state.name;
  event.layer = layer;
  event.animator = this;
  bool handled = false;
  if (auto it = receivers_.find(def.functionName); it != receivers_.end()) {
    // Copied because a receiver may add or remove receivers, which could invalidate `it` and the
    // vector during the loop.
    const std::vector<EventReceiver> copy = it->second;
    for (const auto& receiver : copy) receiver(event);
    handled = !copy.empty();
  }
  std::vector<IAnimationEventReceiver*> components;
  GetGameObject().GetComponents(components);
  // Held by handle: a receiver may destroy a component later in the list, whose handle then reads
  // null and is skipped.
  std::vector<Ref<Component>> targets;
  for (IAnimationEventReceiver* r : components) targets.emplace_back(dynamic_cast<Component*>(r));
  for (const auto& ref : targets) {
    Component* c = ref.Get();
    if (!c) continue;
    if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c); r && r->OnAnimationEvent(event)) handled = true;
  }
  if (!handled && Resolver()) handled = Resolver()(GetGameObject(), event);
  if (!handled) {
    WarnOnce("event:" + def.functionName, Describe() + ": nothing receives animation event '" + def.functionName +
                                              "' of state '" + state.name + "'");
  }
}

// ---- stepping ------------------------------------------------------------

bool Animator::Alive(unsigned bindRevision, int layer, unsigned generation) const {
  // Play, BeginTransition and FinishTransition raise the generation, and Bind raises the count.
  // False therefore tells the caller that the states and times it remembers are out of date and
  // must not be written back.
  return bindRevision == bindCount_ && static_cast<size_t>(layer) < layers_.size() &&
         layers_[static_cast<size_t>(layer)].generation == generation;
}

// Moves `time`, counted in passes of the clip, and fires the events it crosses. False means that
// the state is missing or that an event callback changed the layer. StepLayer passes a local copy
// and stores it only on true, so a Play made by a callback keeps its own time.
bool Animator::AdvanceState(int layer, int state, float& time, float deltaTime, unsigned generation,
                            RootMotionDelta* motion) {
  const AnimatorStateDefinition* s = StateDef(layer, state);
  if (!s) return false;
  const float before = time;
  // Seconds become passes through the clip's length: from 0.5, a 0.1 s step at speed 2 on a 2 s
  // clip gives 0.5 + 0.1 * 2 / 2 = 0.6. A looping state keeps counting, so 2.25 is a quarter into
  // its third pass.
  float after = before + deltaTime * s->speed / s->length;
  // A time within rounding of a whole pass is that pass's end: steps that
  // should land on a loop point or a clip's end (0.1 s steps of a 0.5 s
  // clip) land on it exactly, so exit times and events there agree.
  const float whole = std::round(after);
  // A result of 0.999999 is 1e-6 from 1, within 4e-6, and becomes 1. The tolerance grows with the
  // pass count because floats get coarser there. Zero is left out, so a tiny first step is not
  // swallowed.
  if (whole != 0.0f && Mathf::Abs(after - whole) <= 4e-6f * Mathf::Max(1.0f, Mathf::Abs(whole))) after = whole;
  time = after;
  // Worked out before the events, so the motion is available even when a callback makes this
  // function return false.
  if (motion) *motion = s->rootMotion.Over(before * s->length, after * s->length, s->length, s->loop, kMaxLoopsPerStep);
  // Standing still or playing backwards fires no events.
  if (s->events.empty() || !(after > before)) return true;
  // Events fire once per crossing of their time, on [before, after) in clip
  // seconds; consecutive steps share their bounds, so every crossing falls in
  // exactly one step whatever the frame length. A looping state has each
  // event once per loop: an event at the clip's length fires at each loop's
  // end, one at 0 at each loop's start. A state that does not loop fires an
  // event at (or past) its end in the step that reaches the end, even when
  // that same step leaves the state.
  const unsigned bind = bindCount_;
  const float length = s->length;
  const float a = before * length;
  const float b = after * length;
  const AnimatorStateDefinition* def = s;
  const bool loop = def->loop;
  // One loop either side: the loop index of a bound may round either way.
  const int loopFirst = loop ? Mathf::Max(0, static_cast<int>(std::floor(a / length)) - 1) : 0;
  // On a 0.5 s clip stepping from 0.9 to 1.1 passes, a is 0.45 and b is 0.55, and loops 0 to 2 are
  // tried. An event at 0.5 fires for k = 0 (at 0.5), while k = 1 puts it at 1.0, outside the
  // range.
  const int loopLast = loop ? static_cast<int>(std::floor(b / length)) + 1 : 0;
  for (int k = loopFirst; k <= loopLast && k - loopFirst < kMaxLoopsPerStep + 2; ++k) {
    for (size_t e = 0; e < def->events.size(); ++e) {
      const float eventTime = Mathf::Clamp(def->events[e].time, 0.0f, length);
      bool fires = false;
      if (loop) {
        const float at = static_cast<float>(k) * length + eventTime;
        fires = at >= a && at < b;
      } else if (eventTime >= length) {
        // Fires once, in the step that arrives at the end; later steps begin with a >= length.
        fires = a < length && b >= length;
      } else {
        fires = eventTime >= a && eventTime < b;
      }
      if (!fires) continue;
      // The event is copied and `def` looked up again after the call, because a callback may
      // change the controller that owns both.
      const AnimationEventDefinition event = def->events[e];
      const AnimatorStateDefinition& owner = *def;
      FireEvent(layer, owner, event);
      if (!Alive(bind, layer, generation)) return false;
      def = StateDef(layer, state);
      if (!def) return false;
    }
  }
  return true;
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  for (const auto& c : t.conditions) {
    // A condition on an unknown parameter blocks its transition. An empty list passes, so callers
    // decide what a transition without conditions means.
    if (c.parameterIndex < 0 || static_cast<size_t>(c.parameterIndex) >= parameters_.size()) return false;
    const ParameterValue& v = parameters_[static_cast<size_t>(c.parameterIndex)];
    const auto type = boundController_->Parameters()[static_cast<size_t>(c.parameterIndex)].type;
    // Greater and Less compare an Int as a float, but Equals and NotEqual read the int value and
    // cut the threshold to a whole number, so 2.7 is compared as 2.
    const float number = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v.i == static_cast<int>(c.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v.i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, const AnimatorStateDefinition& s, float before,
                               float after) const {
  if (!t.hasExitTime) return true;
  // Here the exit time counts total passes and stays open once reached: 2.5 on a looping state
  // opens halfway through its third pass.
  if (!s.loop || t.exitTime >= 1.0f) return after >= t.exitTime;
  // Looping with an exit time inside the loop: open from that point to the
  // loop's end, in every loop (also when one step jumped over the point).
  const float fraction = after - std::floor(after);
  // With exit time 0.75 and a step from 1.7 to 2.1, the fraction 0.1 is too small, but floor(1.35)
  // = 1 exceeds floor(0.95) = 0, so the point that was jumped over still counts.
  return fraction >= t.exitTime || std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
}

// Clears only the triggers that the taken transition tests; others stay set for a later step, and
// plain bools are left as they are.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
  for (const auto& c : t.conditions) {
    if (c.parameterIndex < 0) continue;
    if (boundController_->Parameters()[static_cast<size_t>(c.parameterIndex)].type ==
        AnimatorControllerParameterType::Trigger) {
      parameters_[static_cast<size_t>(c.parameterIndex)].b = false;
    }
  }
}

// A callback that rebinds the animator ends the step at once, and so does an event callback that
// changes this layer, since the old state and times no longer apply.
void Animator::StepLayer(int layer, float deltaTime) {
  const unsigned bind = bindCount_;
  unsigned generation = layers_[static_cast<size_t>(layer)].generation;
  // Captures `generation` by reference, so the refreshes below keep the layer changes made by this
  // step itself from looking like outside ones.
  auto alive = [&] { return Alive(bind, layer, generation); };

  // 1. Times and clip events of the playing states.
  LayerState* l = &layers_[static_cast<size_t>(layer)];
  const int current = l->current;
  const float before = l->currentTime;
  float time = before;
  // The base layer's root motion: during a blend both states' motions mixed
  // by the blend weight at the middle of the step, which sums to the same
  // whatever the frame length while the motions are steady.
  const bool root = layer == 0;
  // With 0.2 s of a 0.5 s blend elapsed, a 0.1 s step mixes at (0.2 + 0.05) / 0.5 = 0.5.
  const float blendWeight =
      !l->inTransition ? 0.0f
      : l->transitionDuration > 0.0f
          ? Mathf::Clamp01((l->transitionElapsed + 0.5f * Mathf::Abs(deltaTime)) / l->transitionDuration)
          : 1.0f;
  RootMotionDelta currentMotion;
  RootMotionDelta nextMotion;
  auto mixMotion = [&] {
    stepMotion_.position = Vector3::LerpUnclamped(currentMotion.position, nextMotion.position, blendWeight);
    stepMotion_.rotation = Quaternion::Slerp(currentMotion.rotation, nextMotion.rotation, blendWeight);
  };
  const bool ok = AdvanceState(layer, current, time, deltaTime, generation, root ? &currentMotion : nullptr);
  // Stored before the check, so the movement of this step still counts when an event callback cuts
  // it short.
  if (root) stepMotion_ = currentMotion;
  if (!ok) return;
  l = &layers_[static_cast<size_t>(layer)];
  l->currentTime = time;
  if (l->inTransition) {
    float nextTime = l->nextTime;
    const bool nextOk = AdvanceState(layer, l->next, nextTime, deltaTime, generation, root ? &nextMotion : nullptr);
    if (root) mixMotion();
    if (!nextOk) return;
    l = &layers_[static_cast<size_t>(layer)];
    l->nextTime = nextTime;
    // The absolute value lets a blend progress during reverse playback too. The animator's speed
    // is already in deltaTime, so a speed of 0 also holds the blend.
    l->transitionElapsed += Mathf::Abs(deltaTime);
  } else {
    // 2. One transition decision per step: any-state transitions first, then the state's own.
    const AnimatorLayerDefinition& def = boundController_->Layers()[static_cast<size_t>(layer)];
    const AnimatorStateDefinition& state = def.states[static_cast<size_t>(current)];
    const AnimatorStateTransition* chosen = nullptr;
    for (const auto& t : def.anyStateTransitions) {
      if (!t.canTransitionToSelf && t.destinationIndex == current) continue;
      // An any-state transition needs at least one condition; an exit time alone does not make it
      // eligible, unlike the state's own transitions below.
      if (!t.conditions.empty() && ConditionsHold(t) && ExitTimeReached(t, state, before, time)) {
        chosen = &t;
        break;
      }
    }
    if (!chosen) {
      for (const auto& t : state.transitions) {
        // With neither an exit time nor conditions it would hold on every step, so it is passed
        // over.
        if (!t.hasExitTime && t.conditions.empty()) continue;
        if (ConditionsHold(t) && ExitTimeReached(t, state, before, time)) {
          chosen = &t;
          break;
        }
      }
    }
    if (chosen) {
      // Copied because the hooks run by BeginTransition may change the controller that `chosen`
      // points into.
      const AnimatorStateTransition t = *chosen;
      // Done before the hooks run, so a trigger set again by a hook survives for the next
      // decision.
      ConsumeTriggers(t);
      const float stateSpeed = Mathf::Abs(state.speed);
      const float seconds =
          t.hasFixedDuration ? t.duration : (stateSpeed > 0.0f ? t.duration * state.length / stateSpeed : 0.0f);
      BeginTransition(layer, t.destinationIndex, seconds, t.offset);
      if (bind != bindCount_) return;
      // The transition raised the generation itself; without the new value the check before the
      // second Update hook would fail.
      generation = layers_[static_cast<size_t>(layer)].generation;
    }
  }
  // 3. A blend that has run its time ends: the source state is left.
  l = &layers_[static_cast<size_t>(layer)];
  // A blend begun in this step has no elapsed time yet, so one with a positive duration lasts at
  // least into the next step.
  if (l->inTransition && l->transitionElapsed >= l->transitionDuration) {
    FinishTransition(layer);
    if (bind != bindCount_) return;
    generation = layers_[static_cast<size_t>(layer)].generation;
  }
  // 4. Update hooks of what plays now: the current state, then the one blended in.
  l = &layers_[static_cast<size_t>(layer)];
  // Read into locals first, since the first Update hook may change the layer; alive() then keeps
  // the second one from running on old values.
  const int playing = l->current;
  const float playingTime = l->currentTime;
  const bool blending = l->inTransition;
  const int next = l->next;
  const float nextTime = l->nextTime;
  CallHooks(Hook::Update, layer, playing, playingTime);
  if (blending && alive()) CallHooks(Hook::Update, layer, next, nextTime);
}

void Animator::Step(float deltaTime) {
  // Cleared up front, so an animator without a controller reports no movement instead of repeating
  // its last step.
  stepMotion_ = {};
  deltaPosition_ = Vector3::zero;
  deltaRotation_ = Quaternion::identity;
  if (!EnsureBound()) return;
  const float dt = deltaTime * speed;
  const unsigned bind = bindCount_;
  for (size_t li = 0; li < layers_.size(); ++li) {
    StepLayer(static_cast<int>(li), dt);
    if (bind != bindCount_) break;  // a callback swapped the controller: the new one starts next step
  }
  // Reached after the break as well, so motion the base layer gathered before a swap is still
  // applied.
  ApplyRootMotion();
}

void Animator::ApplyRootMotion() {
  Transform& transform = GetTransform();
  const Quaternion rotation = transform.GetRotation();
  // The step's motion is relative to the object, so its current rotation turns it into a world
  // offset.
  deltaPosition_ = rotation * stepMotion_.position;
  // Expresses the local turn in world space: deltaRotation_ * rotation gives the same result as
  // rotation * stepMotion_.rotation.
  deltaRotation_ = Quaternion::Normalize(rotation * stepMotion_.rotation * Quaternion::Inverse(rotation));
  // The deltas above are filled in either way, so code can read them while the Transform is left
  // alone.
  if (!applyRootMotion) return;
  std::vector<IAnimatorMoveHandler*> handlers;
  GetGameObject().GetComponents(handlers);
  if (!handlers.empty()) {
    // Held by handle: a handler may destroy components (or this animator).
    std::vector<Ref<Component>> targets;
    for (IAnimatorMoveHandler* h : handlers) targets.emplace_back(dynamic_cast<Component*>(h));
    const Ref<Animator> self(this);
    for (const auto& ref : targets) {
      Component* c = ref.Get();
      // After a handler destroys this animator, the remaining handlers are skipped, because they
      // would be passed a dead object.
      if (!c || !self.Get()) continue;
      if (auto* h = dynamic_cast<IAnimatorMoveHandler*>(c)) h->OnAnimatorMove(*this);
    }
    // Handlers replace the default movement: as soon as one exists, the Transform is not moved
    // here.
    return;
  }
  const Vector3& p = stepMotion_.position;
  const Quaternion& q = stepMotion_.rotation;
  // Without motion the Transform is not written. q.w needs no test, because with x, y and z at
  // zero a unit quaternion is the identity or its negative, which is the same rotation.
  if (p.x == 0.0f && p.y == 0.0f && p.z == 0.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return;
  transform.SetPositionAndRotation(transform.GetPosition() + deltaPosition_,
                                   Quaternion::Normalize(rotation * stepMotion_.rotation));
}

void Animator::Describe(TypeBuilder<Animator>& type) {
  // Parameters and layers are not listed, since Bind rebuilds them from the controller.
  type.Field("controller", &Animator::controller_)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
}

}  // namespace engine
