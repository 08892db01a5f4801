#pragma once
// Base of single-instance components that outlive scene changes: the first
// instance wins and later ones destroy their own object; asking for a missing
// instance takes any loaded component of the type, and only when there is none
// makes one on a new object named "<Type> Auto-Generated".

#include "Vorlag/Common/SingletonLookup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
class PersistentSingleton : public engine::Component {
 public:
  bool AutoUnparentOnCreate = true;

  static bool HasInstance() { return static_cast<bool>(instance); }
  static T* TryGetInstance() { return instance.Get(); }
  static T* Instance() { return FindOrCreateInstance(instance); }

  void Awake() override { InitializeSingleton(); }

 protected:
  virtual void InitializeSingleton() {
    if (AutoUnparentOnCreate) GetTransform().SetParent(nullptr, true);
    if (!instance) {
      instance = static_cast<T*>(this);
      engine::DontDestroyOnLoad(&GetGameObject());
      return;
    }
    if (instance.Get() != static_cast<T*>(this)) engine::Destroy(&GetGameObject());
  }

  static inline engine::Ref<T> instance;
};

}  // namespace game
