#pragma once
// Single-instance base where the last created instance wins and nothing
// survives a scene change.

#include "Vorlag/Common/SingletonLookup.h"
#include "engine/core/GameObject.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
 public:
  static bool HasInstance() { return static_cast<bool>(instance); }
  static T* TryGetInstance() { return instance.Get(); }
  static T* Instance() { return FindOrCreateInstance(instance); }

  void Awake() override { InitializeSingleton(); }

 protected:
  virtual void InitializeSingleton() { instance = static_cast<T*>(this); }
  static inline engine::Ref<T> instance;
};

}  // namespace game
