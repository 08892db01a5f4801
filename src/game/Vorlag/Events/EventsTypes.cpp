/*
 * Registers the channels, shared values, references, collections and listeners under names built
 * from a stem, which are the names content uses. Three small templates each cover one part of a
 * family and a macro applies them all to one stem, so RegisterEventsTypes reads as the list of
 * which stem gets which parts. Content that uses a name depends on its spelling here.
 */
#include "Vorlag/Events/EventsTypes.h"

#include "Vorlag/SaveLoad/SaveLoadManager.h"

namespace game {
namespace {

template <class V, class R>
void ValueFamily(engine::TypeRegistry& r, const std::string& stem) {
  RegisterVariableType<V>(r, stem + "Variable");
  RegisterReferenceType<R>(r, stem + "Reference");
}

template <class T>
void CollectionFamily(engine::TypeRegistry& r, const std::string& stem) {
  RegisterCollectionType<Collection<T>>(r, stem + "Collection");
}

// Channel and listener are rebuilt from T, not taken from the aliases. For int32_t they are the
// same types as IntGameEvent and IntGameEventListener, and stay so only while the template
// arguments here match those aliases.
template <class T>
void ChannelFamily(engine::TypeRegistry& r, const std::string& stem) {
  using Channel = GameEventBaseOf<T>;
  RegisterChannelType<Channel>(r, stem + "GameEvent");
  RegisterListenerType<TypedGameEventListener<T, Channel, engine::Event<T>>>(r, stem + "GameEventListener");
}

}  // namespace

// decltype reads the declared type of _value without constructing the variable, so the stem alone
// is enough: Int yields int32_t and registers IntVariable, IntReference, IntCollection,
// IntGameEvent and IntGameEventListener.
#define GAME_REGISTER_FULL(Stem)                                        \
  ValueFamily<Stem##Variable, Stem##Reference>(registry, #Stem);        \
  CollectionFamily<decltype(Stem##Variable{}._value)>(registry, #Stem); \
  ChannelFamily<decltype(Stem##Variable{}._value)>(registry, #Stem);

void RegisterEventsTypes(engine::TypeRegistry& registry) {
  registry.Register<SceneInfo>("SceneInfo");  // from its Fields() list

  RegisterChannelType<GameEvent>(registry, "GameEvent");
  RegisterListenerType<GameEventListener>(registry, "GameEventListener");

  // Curves and the two colour types are declared without channels, so their parts are registered
  // one by one; LayerMask has no collection either.
  ValueFamily<AnimationCurveVariable, AnimationCurveReference>(registry, "AnimationCurve");
  CollectionFamily<engine::AnimationCurve>(registry, "AnimationCurve");
  GAME_REGISTER_FULL(AudioClip)
  GAME_REGISTER_FULL(Bool)
  GAME_REGISTER_FULL(Byte)
  GAME_REGISTER_FULL(Char)
  ValueFamily<ColorVariable, ColorReference>(registry, "Color");
  CollectionFamily<engine::Color>(registry, "Color");
  ValueFamily<Color32Variable, Color32Reference>(registry, "Color32");
  CollectionFamily<engine::Color32>(registry, "Color32");
  GAME_REGISTER_FULL(Double)
  GAME_REGISTER_FULL(Float)
  GAME_REGISTER_FULL(SceneObject)
  GAME_REGISTER_FULL(Int)
  ValueFamily<LayerMaskVariable, LayerMaskReference>(registry, "LayerMask");
  GAME_REGISTER_FULL(Long)
  GAME_REGISTER_FULL(Object)
  GAME_REGISTER_FULL(Quaternion)
  GAME_REGISTER_FULL(SByte)
  GAME_REGISTER_FULL(Short)
  GAME_REGISTER_FULL(String)
  GAME_REGISTER_FULL(UInt)
  GAME_REGISTER_FULL(ULong)
  GAME_REGISTER_FULL(UShort)
  GAME_REGISTER_FULL(Vector2)
  GAME_REGISTER_FULL(Vector3)
  GAME_REGISTER_FULL(Vector4)
  RegisterVariableType<SceneVariable>(registry, "SceneVariable");
  RegisterReferenceType<SceneReference>(registry, "SceneReference");
  CollectionFamily<SceneInfo>(registry, "Scene");

  registry.Register<VariablesSettings>("VariablesSettings");
  registry.Register<CollectionsSettings>("CollectionsSettings");
  registry.Register<SaveLoadManager>("SaveLoadManager");
}

}  // namespace game
