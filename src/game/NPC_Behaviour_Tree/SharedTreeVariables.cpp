/*
 * Teaches a task registry to read the game's own variable kinds from JSON: object references,
 * entity lists and detection modes. RegisterSharedTreeVariableKinds ties each kind name to a
 * decoder. The kinds holding a single reference share DecodeHandle, wrapped by HandleDecoder so
 * that error texts can name the kind, and the entity list runs it on each item. A decoder either
 * fills `out` and returns true, or sets `error`, returns false and leaves `out` as it was.
 */
#include "NPC_Behaviour_Tree/SharedTreeVariables.h"

#include "EntityBase.h"
#include "Human/Enemy/EnemySkillPool.h"
#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/serialization/JsonText.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace game {
namespace {

using json = nlohmann::json;

// Null, or (inside scene data) a reference that names an object of type T
// itself or a scene object carrying one.
template <class T>
bool DecodeHandle(const json& j, engine::Ref<T>& out, const engine::VariableDecodeContext& context, std::string& error,
                  const char* kindName) {
  // Null is handled before the resolver is looked for, so an empty reference decodes outside scene
  // data too.
  if (j.is_null()) {
    out.Reset();
    return true;
  }
  if (!context.resolveObject) {
    error = "object references are only resolved inside scene data; use null here";
    return false;
  }
  engine::Object* object = context.resolveObject(j);
  // A cast of a null object gives null, so a reference that resolves to nothing ends in the same
  // error as one of the wrong type. An object that is a T itself wins; only otherwise is a scene
  // object asked for its component.
  T* typed = dynamic_cast<T*>(object);
  if (!typed) {
    if (auto* go = dynamic_cast<engine::GameObject*>(object)) typed = go->GetComponent<T>();
  }
  if (!typed) {
    error = fmt::format("reference {} does not name a {}", j.dump(), kindName);
    return false;
  }
  out = engine::Ref<T>(typed);
  return true;
}

bool DecodeEntityList(const json& j, std::vector<engine::Ref<EntityBase>>& out,
                      const engine::VariableDecodeContext& context, std::string& error) {
  if (!j.is_array()) {
    error = "expected an array of entity references";
    return false;
  }
  // Collected aside and moved over at the end, so one bad item leaves `out` untouched. Null items
  // stay as empty handles: an array of three with one null gives three entries.
  std::vector<engine::Ref<EntityBase>> read;
  read.reserve(j.size());
  for (const json& item : j) {
    engine::Ref<EntityBase> entity;
    if (!DecodeHandle(item, entity, context, error, "EntityBase")) return false;
    read.push_back(entity);
  }
  out = std::move(read);
  return true;
}

// A mask 0..15, or a list of mode names ("Object", "ObjectList", "Tag", "LayerMask").
bool DecodeDetectionMode(const json& j, DetectionMode& out, const engine::VariableDecodeContext&, std::string& error) {
  if (j.is_number_integer()) {
    int value = 0;
    if (!engine::JsonToInteger(j, value) || value < 0 || value > 15) {
      error = fmt::format("detection mode {} is not a combination of the four modes (0..15)", j.dump());
      return false;
    }
    out = static_cast<DetectionMode>(value);
    return true;
  }
  if (j.is_array()) {
    // Modes are combined by bitwise or, so order and repeats make no difference, and an empty
    // array gives mask 0, just as the number 0 does.
    int32_t value = 0;
    for (const json& name : j) {
      const std::string text = name.is_string() ? name.get<std::string>() : std::string();
      if (text == "Object") {
        value |= static_cast<int32_t>(DetectionMode::Object);
      } else if (text == "ObjectList") {
        value |= static_cast<int32_t>(DetectionMode::ObjectList);
      } else if (text == "Tag") {
        value |= static_cast<int32_t>(DetectionMode::Tag);
      } else if (text == "LayerMask") {
        value |= static_cast<int32_t>(DetectionMode::LayerMask);
      } else {
        error = fmt::format("unknown detection mode {}", name.dump());
        return false;
      }
    }
    out = static_cast<DetectionMode>(value);
    return true;
  }
  error = "expected a mode mask 0..15 or an array of mode names";
  return false;
}

// The lambda keeps the pointer to the kind name, not a copy of the text, so the name must live as
// long as the registry may decode. The callers below pass string literals, which last for the
// whole program.
template <class T>
auto HandleDecoder(const char* kindName) {
  return [kindName](const json& j, engine::Ref<T>& out, const engine::VariableDecodeContext& context,
                    std::string& error) { return DecodeHandle(j, out, context, error, kindName); };
}

}  // namespace

void RegisterSharedTreeVariableKinds(engine::TaskRegistry& registry) {
  // EntityBase is the first kind registered below and stands for all of them. Registering another
  // kind under that name beforehand would skip the rest.
  if (registry.FindKind("EntityBase")) return;  // registered once per registry
  registry.RegisterVariableKind<engine::Ref<EntityBase>>("EntityBase", HandleDecoder<EntityBase>("EntityBase"));
  registry.RegisterVariableKind<std::vector<engine::Ref<EntityBase>>>("EntityList", DecodeEntityList);
  registry.RegisterVariableKind<DetectionMode>("DetectionMode", DecodeDetectionMode);
  registry.RegisterVariableKind<engine::Ref<EnemySkillPool>>("EnemySkillPool",
                                                             HandleDecoder<EnemySkillPool>("EnemySkillPool"));
  registry.RegisterVariableKind<engine::Ref<SkillBaseObjectPart>>(
      "SkillObjectPart", HandleDecoder<SkillBaseObjectPart>("SkillObjectPart"));
  registry.RegisterVariableKind<engine::Ref<PlayerEnemyEntityBase>>(
      "PlayerEnemyEntityBase", HandleDecoder<PlayerEnemyEntityBase>("PlayerEnemyEntityBase"));
}

}  // namespace game
