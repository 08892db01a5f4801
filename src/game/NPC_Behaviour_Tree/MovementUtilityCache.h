#pragma once
// The component lookups of the sensing utility, kept per world. Entries are
// keyed by the scene object's handle and the component type and hold
// handles, so nothing points at an object after it is gone: a found
// component that has been destroyed is looked up again, and entries of
// destroyed objects are dropped at the end of a frame in which objects came
// or went. Unloading a scene empties the caches, as does ClearCache.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class World;
}

namespace game {

class MovementUtilityCache final : public engine::WorldSystem {
 public:
  explicit MovementUtilityCache(engine::World& world) : world_(&world) {}

  // The first component of type T on `go` (none cached as well).
  template <class T>
  T* GetComponentForType(engine::GameObject& go) {
    Single& entry = single_[Key{Handle(go), TypeKey<T>()}];
    if (entry.owner == nullptr || (entry.found && !entry.component)) {
      entry.owner = engine::Ref<engine::GameObject>(&go);
      T* found = go.GetComponent<T>();
      entry.component = engine::Ref<engine::Component>(found);
      entry.found = found != nullptr;
      ++misses_;
      return found;
    }
    return static_cast<T*>(entry.component.Get());
  }

  // Every component of type T on `go`, appended to `out`.
  template <class T>
  void GetComponentsForType(engine::GameObject& go, std::vector<T*>& out) {
    Many& entry = many_[Key{Handle(go), TypeKey<T>()}];
    bool stale = entry.owner == nullptr;
    for (const auto& c : entry.components) stale = stale || !c;
    if (stale) {
      entry.owner = engine::Ref<engine::GameObject>(&go);
      entry.components.clear();
      std::vector<T*> found;
      go.GetComponents(found);
      for (T* c : found) entry.components.emplace_back(c);
      ++misses_;
    }
    for (const auto& c : entry.components) out.push_back(static_cast<T*>(c.Get()));
  }

  // The active objects carrying `tag`, from the engine's tag index (which
  // follows objects coming, going, switching and changing tag). Valid until
  // the next call; the buffer is reused, so a call allocates nothing.
  const std::vector<engine::GameObject*>& FindGameObjectsWithTag(const std::string& tag);

  void Clear();
  size_t EntryCount() const { return single_.size() + many_.size(); }
  // Lookups that had to ask the object (first lookups and refills).
  uint64_t Misses() const { return misses_; }

  void OnEndOfFrame() override;
  void OnSceneUnloading(engine::Scene& scene) override;

 private:
  // One address per component type: comparing and hashing it costs nothing,
  // unlike a type name.
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }
  struct Key {
    uint64_t handle;
    const void* type;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const noexcept {
      const uint64_t mixed = k.handle ^ (reinterpret_cast<uintptr_t>(k.type) * 0x9e3779b97f4a7c15ull);
      return std::hash<uint64_t>()(mixed ^ (mixed >> 29));
    }
  };
  struct Single {
    engine::Ref<engine::GameObject> owner;
    engine::Ref<engine::Component> component;
    bool found = false;
  };
  struct Many {
    engine::Ref<engine::GameObject> owner;
    std::vector<engine::Ref<engine::Component>> components;
  };
  static uint64_t Handle(const engine::GameObject& go) { return go.GetInstanceID(); }
  void DropDeadEntries();

  std::vector<engine::GameObject*> tagScratch_;

  engine::World* world_;
  std::unordered_map<Key, Single, KeyHash> single_;
  std::unordered_map<Key, Many, KeyHash> many_;
  size_t objectCountAtSweep_ = 0;
  uint64_t misses_ = 0;
};

}  // namespace game
