/*
 * Builds held game objects from JSON entries in two phases. BuildObject creates or clones the
 * object, links it to its parent, applies its own keys, then adds components and recurses into
 * children, while ids are collected in locals_ and references queue up in the context.
 * ResolveReferences must run after everything is built, because an entry may refer to one further
 * down the file. Errors go to the shared context and building mostly carries on, so one load can
 * report several; the caller checks the context and uses DestroyBuilt to drop a failed result.
 */
#include "engine/core/serialization/SceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/serialization/FieldCodec.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace engine {

bool ReadFieldsGuarded(const TypeInfo& type, void* self, const Json& fields, LoadContext& ctx) {
  // Field readers are written per type, some by hand; whatever one of them
  // lets escape from the JSON library is still an error of this file.
  ctx.ClearUnwinding();
  // By the time the catch runs, the field scopes have been popped and Location() would stop at the
  // component. The innermost scope noted its path while unwinding, and that note is preferred.
  // Only the first note is kept, hence the clearing beforehand.
  try {
    return type.ReadFields(self, fields, ctx);
  } catch (const std::exception& e) {
    const std::string where = ctx.UnwoundLocation().empty() ? ctx.Location() : ctx.UnwoundLocation();
    ctx.ClearUnwinding();
    ctx.ErrorAt(where, std::string("damaged: ") + e.what());
    return false;
  }
}

SceneBuilder::SceneBuilder(World& world, LoadContext& ctx) : world_(world), ctx_(ctx) {}

// Objects and components share one id table, so an object and a component with the same id clash
// too. The first holder keeps the id; an empty id registers nothing and is no error.
bool SceneBuilder::AddLocal(const std::string& id, Object& object) {
  if (id.empty()) return true;
  if (!locals_.emplace(id, &object).second) {
    ctx_.Error("id '" + id + "' is used twice in this file");
    return false;
  }
  return true;
}

Object* SceneBuilder::FindLocal(const std::string& id) const {
  auto it = locals_.find(id);
  return it == locals_.end() ? nullptr : it->second;
}

bool SceneBuilder::BuildObjects(const Json& list) {
  if (!list.is_array()) {
    ctx_.Error("\"objects\" must be a list of object entries, got " + JsonKindName(list));
    return false;
  }
  // A bad entry does not stop the loop. The result reflects the whole context, so errors from
  // before this call also make it false.
  for (const Json& entry : list) BuildObject(entry, nullptr);
  return !ctx_.HasErrors();
}

// Returns null only when no object could be made; a bad key, component or child still yields the
// object, with the error in the context. The object path is extended for this entry, as in "A" to
// "A/B", and put back on the way out so that siblings start from the same parent path.
GameObject* SceneBuilder::BuildObject(const Json& entry, GameObject* parent) {
  const std::string parentPath = ctx_.ObjectPath();
  if (!entry.is_object()) {
    ctx_.Error("expected an object entry, got " + JsonKindName(entry));
    return nullptr;
  }
  std::string name = "GameObject";
  if (auto it = entry.find("name"); it != entry.end()) {
    if (it->is_string()) {
      name = it->get<std::string>();
    } else {
      FieldScope scope(ctx_, "name");
      ctx_.Error("expected a string, got " + JsonKindName(*it));
    }
  }
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  ctx_.SetObjectPath(path);
  ctx_.SetComponent("");

  GameObject* go = nullptr;
  const bool isPrefab = entry.contains("prefab");
  if (isPrefab) {
    std::string id;
    {
      FieldScope scope(ctx_, "prefab");
      Codec<std::string>::Read(entry["prefab"], id, ctx_);
    }
    // Without a prefab library in the context, each placed prefab ends in the error below.
    GameObject* source = ctx_.prefabs ? ctx_.prefabs->Get(id) : nullptr;
    if (!source) {
      ctx_.Error("prefab '" + id + "' does not exist or failed to load");
      ctx_.SetObjectPath(parentPath);
      return nullptr;
    }
    std::string error;
    // The template itself stays untouched; the placed object is a held clone with the template's
    // local pose, which the entry's own keys may then override.
    go = CloneHeld(*source, ctx_.Registry(), &error);
    if (!go) {
      ctx_.Error("prefab '" + id + "' could not be placed: " + error);
      ctx_.SetObjectPath(parentPath);
      return nullptr;
    }
    if (!entry.contains("name")) name = source->GetName();
    go->SetName(name);
  } else {
    go = world_.CreateHeldGameObject(name);
  }
  ++objectCount_;
  if (parent) {
    // World pose is not preserved: position, rotation and scale in the file are local to the
    // parent.
    go->GetTransform().SetParent(&parent->GetTransform(), false);
  } else {
    // Only parentless objects are listed, since the others hang below one of these.
    roots_.emplace_back(go);
  }
  if (auto it = entry.find("id"); it != entry.end()) {
    FieldScope scope(ctx_, "id");
    if (it->is_string()) {
      AddLocal(it->get<std::string>(), *go);
    } else {
      ctx_.Error("expected a string id, got " + JsonKindName(*it));
    }
  }
  ApplyObjectKeys(entry, *go, isPrefab);
  if (!isPrefab) {
    if (auto it = entry.find("components"); it != entry.end()) {
      if (!it->is_array()) {
        FieldScope scope(ctx_, "components");
        ctx_.Error("expected a list of components, got " + JsonKindName(*it));
      } else {
        for (const Json& component : *it) BuildComponent(component, *go);
      }
    }
    // Otherwise errors in the children would still name the last component built here.
    ctx_.SetComponent("");
    if (auto it = entry.find("children"); it != entry.end()) {
      if (!it->is_array()) {
        FieldScope scope(ctx_, "children");
        ctx_.Error("expected a list of children, got " + JsonKindName(*it));
      } else {
        for (const Json& child : *it) {
          ctx_.SetObjectPath(path);
          BuildObject(child, go);
        }
      }
    }
  }
  ctx_.SetObjectPath(parentPath);
  ctx_.SetComponent("");
  return go;
}

// Walks the keys present, so whatever the entry leaves out keeps its current value: the defaults
// of a new object, or the template's values for a placed prefab. The result is also false when the
// context already held errors.
bool SceneBuilder::ApplyObjectKeys(const Json& entry, GameObject& go, bool isPrefabInstance) {
  bool ok = true;
  Transform& transform = go.GetTransform();
  for (const auto& [key, value] : entry.items()) {
    FieldScope scope(ctx_, key);
    // These were handled by BuildObject before this call.
    if (key == "name" || key == "id" || key == "prefab") continue;
    if (key == "components" || key == "children") {
      if (isPrefabInstance) ctx_.Warning("a placed prefab keeps the prefab's own " + key + "; ignored");
      continue;
    }
    if (key == "tag") {
      std::string tag;
      if (Codec<std::string>::Read(value, tag, ctx_)) go.SetTag(tag);
    } else if (key == "layer") {
      if (value.is_string()) {
        int layer = LayerMask::NameToLayer(value.get_ref<const std::string&>());
        // A layer can be given by name or by number: a name without a layer comes back negative,
        // and a number must lie in 0..31, so 32 is refused.
        if (layer < 0) {
          ctx_.Error("unknown layer '" + value.get<std::string>() + "'");
          ok = false;
        } else {
          go.SetLayer(layer);
        }
      } else {
        int layer = 0;
        if (Codec<int>::Read(value, layer, ctx_)) {
          if (layer < 0 || layer > 31) {
            ctx_.Error("layer " + std::to_string(layer) + " is out of range 0..31");
            ok = false;
          } else {
            go.SetLayer(layer);
          }
        }
      }
    } else if (key == "active") {
      bool active = true;
      if (Codec<bool>::Read(value, active, ctx_)) go.SetActive(active);
    } else if (key == "position") {
      Vector3 v = transform.GetLocalPosition();
      if (Codec<Vector3>::Read(value, v, ctx_)) transform.SetLocalPosition(v);
    } else if (key == "rotation") {
      Quaternion q = transform.GetLocalRotation();
      if (Codec<Quaternion>::Read(value, q, ctx_)) transform.SetLocalRotation(q);
    } else if (key == "scale") {
      Vector3 v = transform.GetLocalScale();
      if (Codec<Vector3>::Read(value, v, ctx_)) transform.SetLocalScale(v);
    } else {
      ctx_.Warning("unknown key of an object entry; ignored");
    }
  }
  return ok && !ctx_.HasErrors();
}

// Checks run from the shape of the entry to the type's kind, and nothing is created until they
// pass. Any error leaves the object without this component, and the caller goes on with the next
// one.
void SceneBuilder::BuildComponent(const Json& entry, GameObject& go) {
  ctx_.SetComponent("");
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
    FieldScope scope(ctx_, "components");
    ctx_.Error("a component entry is {\"type\": \"TypeName\", \"fields\": {...}}");
    return;
  }
  const std::string typeName = entry["type"].get<std::string>();
  ctx_.SetComponent(typeName);
  const TypeInfo* type = ctx_.Registry().Find(typeName);
  if (!type) {
    ctx_.Error("unknown type '" + typeName + "'");
    return;
  }
  // Tested ahead of the kind check so that the message can point to the object's own keys.
  if (typeName == "Transform") {
    ctx_.Error("the Transform is given by the object's position, rotation and scale");
    return;
  }
  if (type->Kind() != TypeKind::Component || type->IsAbstract()) {
    ctx_.Error("type '" + typeName + "' is not a component type that can be created");
    return;
  }
  std::unique_ptr<Object> object = type->CreateObject();
  auto* component = dynamic_cast<Component*>(object.get());
  if (!component) {
    ctx_.Error("type '" + typeName + "' does not derive from Component");
    return;
  }
  // Ownership moves from the Object pointer to a Component pointer once the cast has succeeded;
  // before that, the first pointer frees an object of the wrong type.
  object.release();
  std::unique_ptr<Component> owned(component);
  for (const auto& [key, value] : entry.items()) {
    FieldScope scope(ctx_, key);
    if (key == "type" || key == "fields") continue;
    if (key == "id") {
      if (value.is_string()) {
        AddLocal(value.get<std::string>(), *component);
      } else {
        ctx_.Error("expected a string id, got " + JsonKindName(value));
      }
    } else if (key == "enabled") {
      bool enabled = true;
      if (Codec<bool>::Read(value, enabled, ctx_)) component->SetEnabled(enabled);
    } else {
      ctx_.Warning("unknown key of a component entry; ignored");
    }
  }
  // Fields are read after the loop, so "id" and "enabled" are applied first wherever they stand in
  // the entry.
  if (auto it = entry.find("fields"); it != entry.end()) {
    if (!ReadFieldsGuarded(*type, type->SelfOf(*component), *it, ctx_)) return;
  }
  // The object receives the component only with its fields already filled in; a failed read
  // returns before this.
  go.AttachComponent(std::move(owned), type->PhaseMask(), type->ExecutionOrder());
}

// Goes through the whole queue even after a failure, so each bad reference is reported at the
// field that holds it. The stored assign function does the type check and refuses an object of the
// wrong type.
bool SceneBuilder::ResolveReferences() {
  bool ok = true;
  for (PendingReference& pending : ctx_.PendingReferences()) {
    auto it = locals_.find(pending.localId);
    if (it == locals_.end()) {
      ctx_.ErrorAt(pending.location, "dangling reference: '" + pending.localId + "' names nothing in this file");
      ok = false;
      continue;
    }
    if (!pending.assign(*it->second)) {
      const TypeInfo* info = ctx_.Registry().FindFor(*it->second);
      // A GameObject may have no entry in the registry, so it is recognized by cast to give the
      // message a useful name.
      const std::string found = info ? info->Name() : (dynamic_cast<GameObject*>(it->second) ? "GameObject" : "object");
      ctx_.ErrorAt(pending.location,
                   "reference '" + pending.localId + "' is a " + found + ", not a " + pending.expectedType);
      ok = false;
    }
  }
  // Emptied so that a second call does not assign or report the same references again.
  ctx_.PendingReferences().clear();
  return ok;
}

void SceneBuilder::DestroyBuilt() {
  for (const Ref<GameObject>& root : roots_) {
    // Get() is null for a root that is already gone, which is then skipped.
    if (GameObject* go = root.Get()) world_.DestroyNow(*go);
  }
  roots_.clear();
  // The ids point at the objects just destroyed, so they must not outlive them.
  locals_.clear();
}

}  // namespace engine
