#pragma once
// Single-instance base where the newest instance wins: older instances are
// destroyed when a newer one is created; the survivor is kept across scenes.

#include "Vorlag/Common/SingletonLookup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

template <class T>
class RegulatorSingleton : public engine::Component {
 public:
  float InitializationTime = 0.0f;

  static bool HasInstance() { return static_cast<bool>(instance); }
  static T* TryGetInstance() { return instance.Get(); }
  static T* Instance() { return FindOrCreateInstance(instance); }

  void Awake() override { InitializeSingleton(); }

 protected:
  virtual void InitializeSingleton() {
    InitializationTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    engine::DontDestroyOnLoad(&GetGameObject());
    for (T* other : engine::FindObjectsOfType<T>()) {
      if (other != static_cast<T*>(this) && other->InitializationTime < InitializationTime) {
        engine::Destroy(&other->GetGameObject());
      }
    }
    if (!instance) instance = static_cast<T*>(this);
  }
  static inline engine::Ref<T> instance;
};

}  // namespace game
