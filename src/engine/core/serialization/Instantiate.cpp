/*
 * Copies a live GameObject with its components and children by writing the tree to a Json entry in
 * memory and building a second tree from that entry. CloneHeld runs the steps in a fixed order:
 * check for refusals, number the tree, write it, build, resolve references, then copy state that
 * lies outside the fields. The ids in the WriteContext tie the steps together, since they label
 * the entry and later pair each original component with its copy. Instantiate then renames the
 * finished clone, gives it its pose and parent, and releases it into a scene if it has no parent.
 */
#include "engine/core/serialization/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/FieldCodec.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/core/serialization/SceneBuilder.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <functional>

namespace engine {
namespace {

// The counter moves on after use, so with next at 0 this returns "#0" and leaves 1.
std::string LocalId(size_t& next) {
  std::string id = std::to_string(next++);
  id.insert(id.begin(), '#');
  return id;
}

// Numbers depth first, parents before children. An object with a Transform and two other
// components takes "#0" (shared with the Transform), "#1" and "#2", and its first child gets "#3".
// The whole tree must be numbered before WriteEntry runs, because that looks ids up with at(),
// which throws for a missing key.
void AssignIds(GameObject& go, WriteContext& ctx, size_t& next) {
  const std::string id = LocalId(next);
  ctx.localIds[&go] = id;
  for (const auto& component : go.Components()) {
    if (component->IsDestroyRequested()) continue;
    // A Transform is named through its object.
    ctx.localIds[component.get()] = dynamic_cast<Transform*>(component.get()) ? id : LocalId(next);
  }
  for (Transform* child : go.GetTransform().Children()) {
    if (!child->GetGameObject().IsDestroyRequested()) AssignIds(child->GetGameObject(), ctx, next);
  }
}

Json WriteEntry(const GameObject& go, WriteContext& ctx) {
  Json entry = Json::object();
  entry["id"] = ctx.localIds.at(&go);
  entry["name"] = go.GetName();
  entry["tag"] = go.GetTag();
  entry["layer"] = go.GetLayer();
  entry["active"] = go.ActiveSelf();
  const Transform& t = go.GetTransform();
  Codec<Vector3>::Write(entry["position"], t.GetLocalPosition(), ctx);
  Codec<Quaternion>::Write(entry["rotation"], t.GetLocalRotation(), ctx);
  Codec<Vector3>::Write(entry["scale"], t.GetLocalScale(), ctx);
  Json components = Json::array();
  for (const auto& component : go.Components()) {
    // The Transform is left out of the list because its values are already in the entry as
    // position, rotation and scale. The destroy test matches the one in AssignIds, which gave such
    // components no id.
    if (component->IsDestroyRequested() || dynamic_cast<Transform*>(component.get())) continue;
    const TypeInfo* info = ctx.Registry().FindFor(*component);
    if (!info || info->Kind() != TypeKind::Component || info->IsAbstract()) {
      Log::Warning("'{}': component {} is not registered; the clone goes without it", go.GetName(),
                   DemangledTypeName(typeid(*component)));
      continue;
    }
    Json c = Json::object();
    c["type"] = info->Name();
    c["id"] = ctx.localIds.at(component.get());
    c["enabled"] = component->IsEnabled();
    Json fields = Json::object();
    info->WriteFields(info->SelfOf(*component), fields, ctx);
    c["fields"] = std::move(fields);
    components.push_back(std::move(c));
  }
  entry["components"] = std::move(components);
  Json children = Json::array();
  for (Transform* child : t.Children()) {
    if (!child->GetGameObject().IsDestroyRequested()) children.push_back(WriteEntry(child->GetGameObject(), ctx));
  }
  entry["children"] = std::move(children);
  return entry;
}

// A component whose type refuses cloning fails the whole clone, loudly.
bool CheckClonable(const GameObject& go, const TypeRegistry& registry, std::string& error) {
  for (const auto& component : go.Components()) {
    if (component->IsDestroyRequested()) continue;
    const TypeInfo* info = registry.FindFor(*component);
    // An unregistered type cannot refuse; WriteEntry later warns and leaves the component out.
    if (!info) continue;
    // An empty reason means cloning is allowed.
    if (std::string reason = info->CloneRefusal(); !reason.empty()) {
      error = "object '" + go.GetName() + "', component '" + info->Name() + "' cannot be cloned: " + reason;
      return false;
    }
  }
  for (Transform* child : go.GetTransform().Children()) {
    if (!child->GetGameObject().IsDestroyRequested() && !CheckClonable(child->GetGameObject(), registry, error)) {
      return false;
    }
  }
  return true;
}

// State outside the fields, copied by each type's Clone() rules once the
// clone is built and resolved (before any of its lifecycle).
bool CopyCloneState(const GameObject& go, const WriteContext& writer, const SceneBuilder& builder, std::string& error) {
  for (const auto& component : go.Components()) {
    auto id = writer.localIds.find(component.get());
    if (component->IsDestroyRequested() || id == writer.localIds.end()) continue;
    // A Transform shares its object's id, so looking that id up could not single out the
    // Transform.
    if (dynamic_cast<const Transform*>(component.get())) continue;
    const TypeInfo* info = writer.Registry().FindFor(*component);
    Object* clone = builder.FindLocal(id->second);
    // Both sides must have the same TypeInfo, since CopyCloneState below gets bare SelfOf results
    // for the two and relies on one type's rules.
    if (!info || !clone || writer.Registry().FindFor(*clone) != info) continue;
    if (std::string reason = info->CopyCloneState(info->SelfOf(*component), info->SelfOf(*clone)); !reason.empty()) {
      error = "object '" + go.GetName() + "', component '" + info->Name() + "' cannot be cloned: " + reason;
      return false;
    }
  }
  for (Transform* child : go.GetTransform().Children()) {
    if (!child->GetGameObject().IsDestroyRequested() &&
        !CopyCloneState(child->GetGameObject(), writer, builder, error)) {
      return false;
    }
  }
  return true;
}

Scene& SceneForClones(World& world) {
  if (Scene* active = world.GetActiveScene()) return *active;
  return world.CreateScene("Untitled");
}

}  // namespace

// Returns the clone without a parent and not yet released into a scene, or null with the reason in
// error, which may itself be null. Refusals are checked before anything is built, so only the
// later failures have to call DestroyBuilt.
GameObject* CloneHeld(GameObject& original, TypeRegistry& registry, std::string* error) {
  World& world = World::Current();
  std::string refusal;
  if (!CheckClonable(original, registry, refusal)) {
    if (error) *error = refusal;
    return nullptr;
  }
  WriteContext writer(registry);
  writer.allowHandles = true;
  size_t next = 0;
  AssignIds(original, writer, next);
  const Json entry = WriteEntry(original, writer);

  LoadContext ctx(registry, "clone of '" + original.GetName() + "'");
  ctx.allowHandles = true;
  ctx.assets = &world.GetOrAddSystem<AssetDatabase>();
  ctx.prefabs = &world.GetOrAddSystem<PrefabLibrary>();
  SceneBuilder builder(world, ctx);
  GameObject* clone = builder.BuildObject(entry, nullptr);
  // References wait until the whole tree exists, as one may point to an object built later.
  // Resolving can add errors of its own, hence the second HasErrors test, which also discards a
  // clone that was built with errors.
  if (clone && !ctx.HasErrors()) builder.ResolveReferences();
  if (!clone || ctx.HasErrors()) {
    if (error) *error = ctx.ErrorSummary();
    builder.DestroyBuilt();
    return nullptr;
  }
  if (!CopyCloneState(original, writer, builder, refusal)) {
    if (error) *error = refusal;
    builder.DestroyBuilt();
    return nullptr;
  }
  return clone;
}

namespace {

// Position and rotation must both be given or both be null, because only position is tested before
// both are read. The clone arrives without a parent, so local values set here are world values
// until SetParent.
GameObject* Place(GameObject& original, GameObject& clone, Transform* parent, bool worldPositionStays,
                  const Vector3* position, const Quaternion* rotation) {
  World& world = World::Current();
  Transform& t = clone.GetTransform();
  const Transform& source = original.GetTransform();
  if (position) {
    t.SetLocalPosition(*position);
    t.SetLocalRotation(*rotation);
    // Keeps the world pose: with position (12, 0, 0) and an unrotated, unscaled parent at (10, 0,
    // 0), the local position becomes (2, 0, 0).
    if (parent) t.SetParent(parent, true);
  } else if (!parent) {
    // Takes the original's world pose, as the clone has no parent to supply the rest. An original
    // at local (1, 0, 0) under a plain parent at (5, 0, 0) gives a clone at (6, 0, 0). Scale
    // remains the copied local scale.
    t.SetLocalPosition(source.GetPosition());
    t.SetLocalRotation(source.GetRotation());
  } else if (worldPositionStays) {
    t.SetLocalPosition(source.GetPosition());
    t.SetLocalRotation(source.GetRotation());
    t.SetParent(parent, true);
  } else {
    // The local values copied from the original now count from the new parent, so a local (1, 0,
    // 0) stays (1, 0, 0).
    t.SetParent(parent, false);
  }
  // Done last, so that the clone enters the scene with its final pose.
  if (!parent) world.ReleaseHeld(clone, SceneForClones(world));
  return &clone;
}

GameObject* InstantiateImpl(GameObject& original, Transform* parent, bool worldPositionStays, const Vector3* position,
                            const Quaternion* rotation) {
  std::string error;
  GameObject* clone = CloneHeld(original, TypeRegistry::Instance(), &error);
  if (!clone) {
    Log::Error("Instantiate of '{}' failed: {}", original.GetName(), error);
    return nullptr;
  }
  // Placed prefabs and Instantiate name clones the usual way.
  clone->SetName(original.GetName() + "(Clone)");
  // The result is read back through this handle after Place, not from the raw pointer taken before
  // it.
  Ref<GameObject> handle(clone);
  Place(original, *clone, parent, worldPositionStays, position, rotation);
  return handle.Get();
}

}  // namespace

// Without a parent, worldPositionStays has no effect, because Place tests for the missing parent
// first.
GameObject* Instantiate(GameObject& original, Transform* parent, bool worldPositionStays) {
  return InstantiateImpl(original, parent, worldPositionStays, nullptr, nullptr);
}

// The pose is in world space even when a parent is given. The true passed here is not consulted,
// since Place handles an explicit position first.
GameObject* Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return InstantiateImpl(original, parent, true, &position, &rotation);
}

}  // namespace engine
