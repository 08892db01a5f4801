#pragma once
// One stage of a virtual camera's pipeline: body (where the camera is), aim
// (where it looks) or noise (shake on top). Stages are owned by their
// VirtualCamera and run in that order each rig update.

#include "engine/camera/CameraState.h"
#include "engine/core/serialization/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <memory>

namespace engine {

class LoadContext;
class VirtualCamera;
class WriteContext;

enum class CameraStageKind { Body, Aim, Noise };

class CameraStage {
 public:
  virtual ~CameraStage() = default;
  virtual CameraStageKind Kind() const = 0;
  // deltaTime < 0: no previous frame to damp from (first live frame, a cut).
  virtual void Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) = 0;
  // A copy for a cloned camera; null when this stage cannot be copied (the clone is refused).
  virtual std::unique_ptr<CameraStage> Clone() const { return nullptr; }

  // The part of `delta` covered this step when 99% of a change is made in
  // dampTime seconds; all of it without damping or without a previous frame.
  static float Damp(float delta, float dampTime, float deltaTime);
  static Vector3 Damp(const Vector3& delta, const Vector3& dampTimes, float deltaTime);

  // Stage types scene data can build: each is also a registered record of
  // the same name holding its designer fields.
  struct TypeEntry {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<CameraStage>()> create;
    std::function<void*(CameraStage&)> self;  // the stage as its own type, for the record's fields
  };
  template <class T>
  static void RegisterType(std::string name) {
    AddType(TypeEntry{std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
                      [](CameraStage& stage) -> void* { return static_cast<T*>(&stage); }});
  }
  static const TypeEntry* FindType(std::string_view name);
  static const TypeEntry* FindType(const CameraStage& stage);

  // A virtual camera's "Body" / "Aim" / "Noise" field:
  // {"type": "Composer", "fields": {...}}, or null for none.
  static bool ReadField(VirtualCamera& camera, CameraStageKind kind, const Json& value, LoadContext& ctx);
  static void WriteField(const VirtualCamera& camera, CameraStageKind kind, Json& out, WriteContext& ctx);

 private:
  static void AddType(TypeEntry entry);
};

}  // namespace engine
