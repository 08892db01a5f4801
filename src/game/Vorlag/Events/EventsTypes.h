#pragma once
// Registration of the channels, shared values, references, collections and
// listeners with the type registry, so content can name them.

#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <string>

namespace game {

void RegisterEventsTypes(engine::TypeRegistry& registry);

// Per-family helpers, also used by the payload families of other folders. The
// tables are the families' own Describe (BaseVariableOf.h, BaseReference.h,
// Collection.h, GameEventBase.h, GameEventListeners.h).
template <class TVariable>
void RegisterVariableType(engine::TypeRegistry& r, const std::string& name) {
  r.Register<TVariable>(name);
}
template <class TReference>
void RegisterReferenceType(engine::TypeRegistry& r, const std::string& name) {
  r.Register<TReference>(name);
}
template <class TCollection>
void RegisterCollectionType(engine::TypeRegistry& r, const std::string& name) {
  r.Register<TCollection>(name);
}
template <class TChannel>
void RegisterChannelType(engine::TypeRegistry& r, const std::string& name) {
  r.Register<TChannel>(name);
}
template <class TListener>
void RegisterListenerType(engine::TypeRegistry& r, const std::string& name) {
  r.Register<TListener>(name);
}

}  // namespace game
