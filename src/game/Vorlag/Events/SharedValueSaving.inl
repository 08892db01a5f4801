#pragma once
// The save members of shared values and lists, and the macros that compile
// every family of one element type. Only the files that instantiate the
// closed list of element types include this (SharedValueTypes.cpp and the
// payload families of other folders), so the save file's JSON codecs are
// compiled there and nowhere else.

#include "Vorlag/Events/SaveValue.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/persistence/MathJson.h"  // the vector and colour codecs the save file uses

#include <utility>
#include <vector>

namespace game {

template <class T>
void BaseVariableOf<T>::OnEnable() {
  RefuseUnkeptSaving<T>(_saveLoadAllow, AssetId());
}

template <class T>
void BaseVariableOf<T>::Save() {
  SaveSharedValue(_saveLoadKey, _value, GetName());
}

template <class T>
void BaseVariableOf<T>::Load() {
  T loaded = _saveLoadDefaultValue;
  // A clamped value outside its bounds was never written by a set: the entry is damaged.
  LoadSharedValue(_saveLoadKey, loaded, [this](const T& v, std::string& why) {
    if (!Clampable() || !IsClamped() || SameValue(ClampValue(v), v)) return true;
    why = "outside the value's bounds";
    return false;
  });
  _value = loaded;
}

template <class T>
void Collection<T>::OnEnable() {
  RefuseUnkeptSaving<std::vector<T>>(_saveLoadAllow, AssetId());
}

template <class T>
void Collection<T>::Save() {
  SaveSharedValue(_saveLoadKey, _list, GetName());
}

template <class T>
void Collection<T>::Load() {
  std::vector<T> loaded;
  if (!LoadSharedValue(_saveLoadKey, loaded)) loaded.clear();
  _list = std::move(loaded);
}

}  // namespace game

// Explicit instantiation definitions matching the declarations that
// SharedValueTypes.h writes for each family (use at namespace game scope).
#define GAME_INSTANTIATE_VALUE_TYPES(T) \
  template class BaseVariableOf<T>;     \
  template class BaseVariableWithEvent<T, engine::Event<T>>;
#define GAME_INSTANTIATE_COLLECTION_TYPE(T) template class Collection<T>;
#define GAME_INSTANTIATE_CHANNEL_TYPES(T) \
  template class GameEventBaseOf<T>;      \
  template class TypedGameEventListener<T, GameEventBaseOf<T>, engine::Event<T>>;
#define GAME_INSTANTIATE_FULL_FAMILY(T) \
  GAME_INSTANTIATE_VALUE_TYPES(T) GAME_INSTANTIATE_COLLECTION_TYPE(T) GAME_INSTANTIATE_CHANNEL_TYPES(T)
