/*
 * Holds the table of stage types and uses it to move a virtual camera's stages to and from JSON,
 * next to the damping helper that stages share. Reading looks a type up by name, creates the stage
 * and fills its fields through the registered record of the same type. Writing goes the other way,
 * from the stage's runtime type to its name. Types must be registered before either is used.
 */
#include "engine/camera/CameraStage.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/serialization/FieldCodec.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <vector>

namespace engine {

float CameraStage::Damp(float delta, float dampTime, float deltaTime) {
  if (deltaTime < 0.0f || dampTime <= 0.0f) return delta;
  constexpr float kLn100 = 4.60517019f;
  // ln 100 makes the remainder 1% after dampTime. For a delta of 10 and a dampTime of 0.5, one
  // step of 0.5 covers 9.9; two steps of 0.25 cover 9 and then 0.9, the same total, so the result
  // does not depend on frame rate.
  return delta * (1.0f - std::exp(-kLn100 * deltaTime / dampTime));
}

Vector3 CameraStage::Damp(const Vector3& delta, const Vector3& dampTimes, float deltaTime) {
  return {Damp(delta.x, dampTimes.x, deltaTime), Damp(delta.y, dampTimes.y, deltaTime),
          Damp(delta.z, dampTimes.z, deltaTime)};
}

namespace {
std::vector<CameraStage::TypeEntry>& StageTypes() {
  // Built on first call, so a registration can't reach the table before it exists.
  static std::vector<CameraStage::TypeEntry> types;
  return types;
}

const char* KindName(CameraStageKind kind) {
  switch (kind) {
    case CameraStageKind::Body:
      return "a body";
    case CameraStageKind::Aim:
      return "an aim";
    case CameraStageKind::Noise:
      return "a noise";
  }
  return "a";
}
}  // namespace

void CameraStage::AddType(TypeEntry entry) {
  for (auto& existing : StageTypes()) {
    if (existing.name == entry.name) {
      existing = std::move(entry);
      return;
    }
  }
  // Growing the vector can move its entries, so a pointer from FindType must not be kept across a
  // registration.
  StageTypes().push_back(std::move(entry));
}

const CameraStage::TypeEntry* CameraStage::FindType(std::string_view name) {
  for (const auto& entry : StageTypes()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const CameraStage::TypeEntry* CameraStage::FindType(const CameraStage& stage) {
  // typeid of a polymorphic reference gives the object's own class, and the match is exact: a
  // subclass needs its own entry.
  const std::type_index type(typeid(stage));
  for (const auto& entry : StageTypes()) {
    if (entry.type == type) return &entry;
  }
  return nullptr;
}

bool CameraStage::ReadField(VirtualCamera& camera, CameraStageKind kind, const Json& value, LoadContext& ctx) {
  if (value.is_null()) {
    camera.RemoveStage(kind);
    return true;
  }
  if (!value.is_object() || !value.contains("type") || !value["type"].is_string()) {
    ctx.Error("expected {\"type\": stage type, \"fields\": {...}} or null, got " + JsonKindName(value));
    return false;
  }
  const std::string name = value["type"].get<std::string>();
  const TypeEntry* entry = FindType(name);
  if (!entry) {
    std::string known;
    for (const auto& e : StageTypes()) known += (known.empty() ? "" : ", ") + e.name;
    ctx.Error("unknown camera stage type '" + name + "' (known: " + known + ")");
    return false;
  }
  std::unique_ptr<CameraStage> stage = entry->create();
  // The lookup is by name alone, so a Composer given as "Body" is found and must be refused here.
  if (stage->Kind() != kind) {
    ctx.Error("'" + name + "' is not " + KindName(kind) + " stage");
    return false;
  }
  for (const auto& [key, unused] : value.items()) {
    if (key != "type" && key != "fields") ctx.Warning("unknown key '" + key + "' of a camera stage; ignored");
  }
  if (value.contains("fields")) {
    FieldScope scope(ctx, "fields");
    // The new stage is filled before the camera sees it, so a failed read leaves the camera's
    // existing stage in place.
    if (!ReadRegisteredRecord(value["fields"], entry->self(*stage), entry->type, ctx)) return false;
  }
  camera.SetStage(std::move(stage));
  return true;
}

void CameraStage::WriteField(const VirtualCamera& camera, CameraStageKind kind, Json& out, WriteContext& ctx) {
  CameraStage* stage = camera.GetStage(kind);
  const TypeEntry* entry = stage ? FindType(*stage) : nullptr;
  if (!entry) {
    out = nullptr;
    return;
  }
  out = Json::object();
  out["type"] = entry->name;
  WriteRegisteredRecord(out["fields"], entry->self(*stage), entry->type, ctx);
}

}  // namespace engine
