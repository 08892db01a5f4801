#pragma once
// Single-instance base where the newest instance wins: older instances are
// destroyed when a newer one is created; the survivor is kept across scenes.

#include "Vorlag/Common/SingletonName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

template <class T>
class RegulatorSingleton : public engine::Component {
 public:
  float InitializationTime = 0.0f;

  static bool HasInstance() { return static_cast<bool>(instance); }
  static T* TryGetInstance() { return instance.Get(); }
  static T* Instance() {
    if (T* existing = instance.Get()) return existing;
    if (T* found = engine::FindObjectOfType<T>()) {
      instance = found;
      return found;
    }
    // Hidden and never saved with a scene: it lives in the persistent scene only.
    engine::GameObject* go = engine::GameObject::Create(SingletonName<T>() + " Auto-Generated");
    return go->AddComponent<T>();
  }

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
