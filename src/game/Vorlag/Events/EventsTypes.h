#pragma once
// Registration of the channels, shared values, references, collections and
// listeners with the type registry, so content can name them.

#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <string>

namespace game {

void RegisterEventsTypes(engine::TypeRegistry& registry);

// Per-family helpers, also used by the payload families of other folders.
template <class TVariable>
void RegisterVariableType(engine::TypeRegistry& r, const std::string& name) {
  using V = typename std::remove_cvref_t<decltype(std::declval<TVariable>()._value)>;
  using Base = BaseVariableOf<V>;
  r.RegisterAsset<TVariable>(name)
      .Field("_value", &Base::_value)
      .Field("_readOnly", &Base::_readOnly)
      .Field("_raiseWarning", &Base::_raiseWarning)
      .Field("_isClamped", &Base::_isClamped)
      .Field("_minClampedValue", &Base::_minClampedValue)
      .Field("_maxClampedValue", &Base::_maxClampedValue)
      .Field("_saveLoadAllow", &Base::_saveLoadAllow)
      .Field("_saveLoadKey", &Base::_saveLoadKey)
      .Field("_saveLoadDefaultValue", &Base::_saveLoadDefaultValue)
      .Field("_event", &TVariable::_event)
      .Operation("Raise", [](TVariable& v) { v.Raise(); })
      .template OperationWith<V>("SetValue", [](TVariable& v, const V& value) { v.Value(value); })
      .Operation("Save", [](TVariable& v) { v.Save(); })
      .Operation("Load", [](TVariable& v) { v.Load(); });
}

template <class TReference>
void RegisterReferenceType(engine::TypeRegistry& r, const std::string& name) {
  r.RegisterRecord<TReference>(name)
      .Field("_useConstant", &TReference::_useConstant)
      .Field("_constantValue", &TReference::_constantValue)
      .Field("_variable", &TReference::_variable);
}

template <class TCollection>
void RegisterCollectionType(engine::TypeRegistry& r, const std::string& name) {
  r.RegisterAsset<TCollection>(name)
      .Field("_list", &TCollection::_list)
      .Field("_saveLoadAllow", &TCollection::_saveLoadAllow)
      .Field("_saveLoadKey", &TCollection::_saveLoadKey);
}

template <class TChannel>
void RegisterChannelType(engine::TypeRegistry& r, const std::string& name) {
  r.RegisterAsset<TChannel>(name).Operation("Raise", [](TChannel& c) { c.Raise(); });
}

template <class TListener>
void RegisterListenerType(engine::TypeRegistry& r, const std::string& name) {
  r.RegisterComponent<TListener>(name)
      .Field("_event", &TListener::_event)
      .Field("_response", &TListener::_response);
}

}  // namespace game
