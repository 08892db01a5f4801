#pragma once
// Builds game objects from object entries, the one format shared by scenes,
// prefabs and clones, in two phases: BuildObject creates every object held
// (in no scene: no lifecycle calls, not found by Find*) and reads every
// field; ResolveReferences then fills the file-local {"ref": id} references,
// forward ones included. Only then does the caller release the roots.
//
// An object entry:
//   {"id": "door", "name": "Door", "tag": "Untagged", "layer": 0 or "Default",
//    "active": true, "position": [x,y,z], "rotation": [x,y,z] (Euler degrees),
//    "scale": [x,y,z],
//    "components": [{"type": "TypeName", "id": "doorLogic", "enabled": true, "fields": {...}}],
//    "children": [ ...object entries... ]}
// or a placed prefab: {"prefab": "prefabs/Name", "id", "name", "tag", "layer",
//    "active", "position", "rotation", "scale"} (only the root is overridden).
// Every key is optional; ids are unique within the file and name objects and
// components alike. "children" recurse: the nesting limit of the JSON text
// (kMaxJsonDepth, two levels per generation) bounds the depth of the walk.

#include "engine/core/Ref.h"
#include "engine/core/serialization/Json.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class LoadContext;
class TypeInfo;
class World;

// TypeInfo::ReadFields with no exception let out: one escaping a field reader
// becomes an error at the context's location. Scenes, prefabs, clones and
// data assets read their fields through it.
bool ReadFieldsGuarded(const TypeInfo& type, void* self, const Json& fields, LoadContext& ctx);

class SceneBuilder {
 public:
  SceneBuilder(World& world, LoadContext& ctx);

  // Builds `entry` and its children held, under `parent` (null: a new held root).
  GameObject* BuildObject(const Json& entry, GameObject* parent);
  // Builds every entry of a list as held roots.
  bool BuildObjects(const Json& list);
  // Names an existing object (used for clones and placed prefabs).
  bool AddLocal(const std::string& id, Object& object);
  // The object or component built under a local id, or null.
  Object* FindLocal(const std::string& id) const;
  // Second phase; false when a reference dangles or has the wrong type.
  bool ResolveReferences();
  // After a failed load: destroys everything built.
  void DestroyBuilt();
  const std::vector<Ref<GameObject>>& Roots() const { return roots_; }
  size_t ObjectCount() const { return objectCount_; }

 private:
  bool ApplyObjectKeys(const Json& entry, GameObject& go, bool isPrefabInstance);
  void BuildComponent(const Json& entry, GameObject& go);

  World& world_;
  LoadContext& ctx_;
  // Raw pointers live only for the load (one call); every object is held and owned by the world.
  std::unordered_map<std::string, Object*> locals_;
  std::vector<Ref<GameObject>> roots_;
  size_t objectCount_ = 0;
};

}  // namespace engine
