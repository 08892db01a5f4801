#pragma once
// Delivery of pointer events to the handler components of an object.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {

class ExecuteEvents {
 public:
  // True when `object` is active and has an enabled component implementing H.
  template <class H>
  static bool CanHandle(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const auto& c : object.Components()) {
      if (!c->IsDestroyRequested() && c->IsEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
  }

  // `object` or its nearest ancestor that can handle H; null when none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* go = object; go;) {
      if (CanHandle<H>(*go)) return go;
      Transform* parent = go->GetTransform().GetParent();
      go = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
  }

  // Calls `call(handler)` on every enabled H of `object`. True when one was called.
  template <class H, class F>
  static bool Execute(GameObject* object, F&& call) {
    if (!object || !object->ActiveInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components()) {
      if (!c->IsDestroyRequested() && c->IsEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    }
    bool any = false;
    for (const Ref<Component>& ref : targets) {
      Component* c = ref.Get();
      // An earlier handler may have switched this one off.
      if (!c || !c->IsActiveAndEnabled()) continue;
      call(*dynamic_cast<H*>(c));
      any = true;
    }
    return any;
  }

  // Delivers to the nearest handler at or above `object`; returns the object that took it
  // (by handle: the handler may have destroyed it).
  template <class H, class F>
  static Ref<GameObject> ExecuteHierarchy(GameObject* object, F&& call) {
    GameObject* handler = GetEventHandler<H>(object);
    Ref<GameObject> ref(handler);
    if (handler) Execute<H>(handler, call);
    return ref;
  }
};

}  // namespace engine
