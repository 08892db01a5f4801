#pragma once
// Single-instance base where the last created instance wins and nothing
// survives a scene change.

#include "Vorlag/Common/SingletonName.h"
#include "engine/core/GameObject.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
 public:
  static bool HasInstance() { return static_cast<bool>(instance); }
  static T* TryGetInstance() { return instance.Get(); }
  static T* Instance() {
    if (T* existing = instance.Get()) return existing;
    if (T* found = engine::FindObjectOfType<T>()) {
      instance = found;
      return found;
    }
    engine::GameObject* go = engine::GameObject::Create(SingletonName<T>() + " Auto-Generated");
    return go->AddComponent<T>();
  }

  void Awake() override { InitializeSingleton(); }

 protected:
  virtual void InitializeSingleton() { instance = static_cast<T*>(this); }
  static inline engine::Ref<T> instance;
};

}  // namespace game
