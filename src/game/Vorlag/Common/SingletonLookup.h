#pragma once
// The shared "find or make" step of the single-instance bases: the held
// instance, else any loaded component of T, else a new object named
// "<Type> Auto-Generated" carrying a fresh T.

#include "Vorlag/Common/SingletonName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
T* FindOrCreateInstance(engine::Ref<T>& instance) {
  if (T* existing = instance.Get()) return existing;
  if (T* found = engine::FindObjectOfType<T>()) {
    instance = found;
    return found;
  }
  engine::GameObject* go = engine::GameObject::Create(SingletonName<T>() + " Auto-Generated");
  T* created = go->AddComponent<T>();  // its creation step normally claims the instance
  if (!instance) instance = created;
  return created;
}

}  // namespace game
