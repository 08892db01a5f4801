#pragma once
// Position, rotation and scale of a GameObject, and its place in the
// hierarchy. Children are ordered; world values are cached and recomputed
// lazily when this transform or an ancestor changes.

#include "engine/core/Component.h"
#include "engine/core/TransformWatcher.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform() = default;

  Vector3 GetPosition() const;
  void SetPosition(const Vector3& position);
  Quaternion GetRotation() const;
  void SetRotation(const Quaternion& rotation);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
  // World scale as seen through the parents' rotations and scales (approximate under skew).
  Vector3 GetLossyScale() const;

  const Vector3& GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position);
  const Quaternion& GetLocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation);
  Vector3 GetLocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
  const Vector3& GetLocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale);

  Vector3 Forward() const { return GetRotation() * Vector3::forward; }
  Vector3 Right() const { return GetRotation() * Vector3::right; }
  Vector3 Up() const { return GetRotation() * Vector3::up; }
  void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

  const Matrix4x4& LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;  // rotation only
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;  // rotation and scale
  Vector3 InverseTransformVector(const Vector3& vector) const;

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) { LookAt(target.GetPosition(), worldUp); }

  // Hierarchy. SetParent keeps the world pose when worldPositionStays is true,
  // else keeps the local values. A parent that would make a cycle is refused.
  Transform* GetParent() const { return parent_; }
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* GetRoot();
  size_t GetChildCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  // Finds a descendant by a "/"-separated path of child names.
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  // Set whenever the pose changes; cleared by whoever reads it (game code only:
  // engine areas use the change version, so they never steal the flag).
  bool hasChanged = true;
  // Rises whenever this transform or any ancestor is moved, turned, scaled or
  // re-parented; compare it with a remembered value to see a change.
  uint64_t WorldChangeVersion() const;
  // The newest change version handed out to any transform: unchanged since a
  // remembered value means nothing anywhere moved, turned, scaled or re-parented.
  static uint64_t LatestChangeVersion();
  // Rises whenever this transform or any ancestor is re-parented (a part of
  // the change version that moves never touch).
  uint64_t HierarchyChangeVersion() const;

  // One watcher per transform (null: none), told of every change to its world
  // pose from then on; see TransformWatcher. A watcher that stops watching or
  // goes away clears itself here first.
  void SetWatcher(TransformWatcher* watcher, uint32_t watchId) {
    watcher_ = watcher;
    watchId_ = watchId;
  }
  TransformWatcher* GetWatcher() const { return watcher_; }
  uint32_t GetWatchId() const { return watchId_; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void Touch();  // a change made here: new version, then MarkDirty
  void UpdateCache() const;
  void RemoveChild(Transform* child);

  Vector3 localPosition_ = Vector3::zero;
  Quaternion localRotation_ = Quaternion::identity;
  Vector3 localScale_ = Vector3::one;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  uint64_t version_ = 0;
  uint64_t hierarchyVersion_ = 0;
  TransformWatcher* watcher_ = nullptr;
  uint32_t watchId_ = 0;
  mutable bool dirty_ = true;
  mutable Matrix4x4 localToWorld_;
  mutable Quaternion worldRotation_;
};

}  // namespace engine
