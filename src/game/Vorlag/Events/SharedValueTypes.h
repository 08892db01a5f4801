#pragma once
// The concrete channels, shared values, references, collections and listeners
// of every element type, named by stem: IntVariable, IntReference,
// IntCollection, IntGameEvent, IntGameEventListener (with IntResponseEvent),
// and IntEvent for the value's typed change event.
//
// The element types are a closed list: each family is declared here as an
// explicit instantiation and compiled once, by GAME_INSTANTIATE_* in
// SharedValueTypes.cpp (or, for the payload families of other folders, in
// theirs). A new element type needs its line in both places.

#include "Vorlag/Events/BaseReference.h"
#include "Vorlag/Events/BaseVariableOf.h"
#include "Vorlag/Events/Collection.h"
#include "Vorlag/Events/GameEventBaseOf.h"
#include "Vorlag/Events/GameEventListeners.h"
#include "Vorlag/Events/SceneInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <string>

namespace game {

#define GAME_VALUE_TYPES(Stem, T)                                                                 \
  using Stem##Event = engine::Event<T>;                                                           \
  using Stem##Variable = BaseVariableWithEvent<T, Stem##Event>;                                   \
  extern template class BaseVariableOf<T>;                                                        \
  extern template class BaseVariableWithEvent<T, Stem##Event>;                                    \
  class Stem##Reference : public BaseReferenceOf<T, Stem##Variable> {                             \
   public:                                                                                        \
    Stem##Reference() = default;                                                                  \
    explicit Stem##Reference(const T& value) : BaseReferenceOf(value) {}                          \
    Stem##Reference CreateCopy() const { return BaseReferenceOf::CreateCopy<Stem##Reference>(); } \
  };

#define GAME_COLLECTION_TYPE(Stem, T)     \
  using Stem##Collection = Collection<T>; \
  extern template class Collection<T>;

#define GAME_CHANNEL_TYPES(Stem, T)                                                                \
  using Stem##GameEvent = GameEventBaseOf<T>;                                                      \
  using Stem##ResponseEvent = engine::Event<T>;                                                    \
  using Stem##GameEventListener = TypedGameEventListener<T, Stem##GameEvent, Stem##ResponseEvent>; \
  extern template class GameEventBaseOf<T>;                                                        \
  extern template class TypedGameEventListener<T, Stem##GameEvent, Stem##ResponseEvent>;

#define GAME_FULL_FAMILY(Stem, T) GAME_VALUE_TYPES(Stem, T) GAME_COLLECTION_TYPE(Stem, T) GAME_CHANNEL_TYPES(Stem, T)

using GameEventListener = BaseGameEventListener<GameEvent, engine::Event<>>;

GAME_VALUE_TYPES(AnimationCurve, engine::AnimationCurve)
GAME_COLLECTION_TYPE(AnimationCurve, engine::AnimationCurve)
GAME_FULL_FAMILY(AudioClip, engine::Ref<engine::AudioClip>)
GAME_FULL_FAMILY(Bool, bool)
GAME_FULL_FAMILY(Byte, uint8_t)
GAME_FULL_FAMILY(Char, char16_t)
GAME_VALUE_TYPES(Color, engine::Color)
GAME_COLLECTION_TYPE(Color, engine::Color)
GAME_VALUE_TYPES(Color32, engine::Color32)
GAME_COLLECTION_TYPE(Color32, engine::Color32)
GAME_FULL_FAMILY(Double, double)
GAME_FULL_FAMILY(Float, float)
GAME_FULL_FAMILY(SceneObject, engine::Ref<engine::GameObject>)
GAME_FULL_FAMILY(Int, int32_t)
GAME_VALUE_TYPES(LayerMask, engine::LayerMask)
GAME_FULL_FAMILY(Long, int64_t)
GAME_FULL_FAMILY(Object, engine::Ref<engine::Object>)
GAME_FULL_FAMILY(Quaternion, engine::Quaternion)
GAME_FULL_FAMILY(SByte, int8_t)
GAME_FULL_FAMILY(Short, int16_t)
GAME_FULL_FAMILY(String, std::string)
GAME_FULL_FAMILY(UInt, uint32_t)
GAME_FULL_FAMILY(ULong, uint64_t)
GAME_FULL_FAMILY(UShort, uint16_t)
GAME_FULL_FAMILY(Vector2, engine::Vector2)
GAME_FULL_FAMILY(Vector3, engine::Vector3)
GAME_FULL_FAMILY(Vector4, engine::Vector4)

// The scene value is always read-only: sets are refused (with the warning).
using SceneInfoEvent = engine::Event<SceneInfo>;
extern template class BaseVariableOf<SceneInfo>;
extern template class BaseVariableWithEvent<SceneInfo, SceneInfoEvent>;
class SceneVariable final : public BaseVariableWithEvent<SceneInfo, SceneInfoEvent> {
 public:
  bool ReadOnly() const override { return true; }
  SceneInfo SetValue(const SceneInfo& /*v*/) override {
    if (_raiseWarning) engine::Log::Warning("Tried to set value on {}, but value is readonly!", GetName());
    return _value;
  }
};
class SceneReference : public BaseReferenceOf<SceneInfo, SceneVariable> {
 public:
  SceneReference() = default;
  explicit SceneReference(const SceneInfo& value) : BaseReferenceOf(value) {}
};
using SceneCollection = Collection<SceneInfo>;
extern template class Collection<SceneInfo>;

}  // namespace game
