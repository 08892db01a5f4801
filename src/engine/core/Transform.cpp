/*
 * Keeps each object's local pose and its links in the hierarchy, and derives world values from
 * them on demand. World setters convert into the parent's space and end in the local setters,
 * which stamp a new change version through Touch and mark the subtree dirty; the next world read
 * rebuilds the cache from the nearest clean ancestor down. SetParent also carries the object's
 * scene, tag order and active state over to the new place, in that order.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TagIndex.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

void Transform::MarkDirty() {
  // Both flags must be set to stop here: game code may clear hasChanged while the cache is still
  // dirty, and the next change has to raise it again here and below.
  if (dirty_ && hasChanged) return;  // a dirty transform already has dirty descendants
  dirty_ = true;
  hasChanged = true;
  if (watcher_) watcher_->WorldPoseChanged(watchId_);
  for (Transform* child : children_) child->MarkDirty();
}

namespace {
uint64_t g_changeCounter = 0;
}  // namespace

void Transform::Touch() {
  // One counter serves all transforms, so versions from different objects can be compared and the
  // highest is the newest.
  version_ = ++g_changeCounter;
  MarkDirty();
}

uint64_t Transform::LatestChangeVersion() { return g_changeCounter; }

uint64_t Transform::HierarchyChangeVersion() const {
  uint64_t version = hierarchyVersion_;
  for (const Transform* t = parent_; t; t = t->parent_)
    version = version > t->hierarchyVersion_ ? version : t->hierarchyVersion_;
  return version;
}

// A move stamps only the transform itself, so the newest version on the way to the root is taken:
// own version 5 under a parent at 9 gives 9. Joining a parent with older versions cannot lower the
// result, because SetParent stamps a fresh one here.
uint64_t Transform::WorldChangeVersion() const {
  uint64_t version = version_;
  for (const Transform* t = parent_; t; t = t->parent_) version = version > t->version_ ? version : t->version_;
  return version;
}

void Transform::UpdateCache() const {
  if (!dirty_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // The parent must be current before its matrix is used. A clean transform returns at once,
    // which relies on MarkDirty having reached every descendant of a changed one.
    parent_->UpdateCache();
    localToWorld_ = parent_->localToWorld_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  UpdateCache();
  return localToWorld_;
}

Vector3 Transform::GetPosition() const { return LocalToWorldMatrix().GetPosition(); }

void Transform::SetPosition(const Vector3& position) {
  // The position is converted by the parent's matrix, not this transform's own, since the local
  // position is measured in the parent's space.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const {
  UpdateCache();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->GetRotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::GetLossyScale() const {
  if (!parent_) return localScale_;
  // Multiplies axis by axis and ignores rotation: a local x scale of 3 under a parent scaled 2
  // gives 6.
  return Vector3::Scale(parent_->GetLossyScale(), localScale_);
}

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  Touch();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  // Normalized on every set, so repeated Rotate calls do not build up rounding error in the
  // length.
  localRotation_ = rotation.Normalized();
  Touch();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  Touch();
}

Vector3 Transform::TransformPoint(const Vector3& point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return GetRotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(GetRotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  return LocalToWorldMatrix().Inverse().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // In Self space the offset is turned but not scaled, so a length of 1 moves the object one world
  // unit even under a scaled parent.
  SetPosition(GetPosition() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * GetRotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * GetRotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees) {
  Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
  // The offset from the point is turned and added back: a position of (3, 0, 0) turned 180 degrees
  // about the y axis through (1, 0, 0) goes from offset 2 to -2 and lands at (-1, 0, 0).
  SetPosition(point + q * (GetPosition() - point));
  SetRotation(q * GetRotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 forward = worldPosition - GetPosition();
  // Closer than about a millionth of a unit there is no usable direction, and the rotation is left
  // as it is.
  if (forward.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  // Also refuses the transform itself as parent, since IsChildOf is true for itself.
  if (parent && parent->IsChildOf(*this)) {
    Log::Warning("'{}' cannot be parented under its own descendant '{}'", GetGameObject().GetName(),
                 parent->GetGameObject().GetName());
    return false;
  }
  GameObject& self = GetGameObject();
  // A tree in teardown is freed as it was marked: nothing joins or leaves it.
  if (self.tearingDown_ || (parent && parent->GetGameObject().tearingDown_)) {
    Log::Warning("'{}' cannot be re-parented while '{}' is being destroyed", self.GetName(),
                 self.tearingDown_ ? self.GetName() : parent->GetGameObject().GetName());
    return false;
  }
  // The world pose has to be read before the links change, because the getters go through parent_.
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  if (worldPositionStays) {
    position = GetPosition();
    rotation = GetRotation();
    scale = GetLossyScale();
  }

  Scene* const oldScene = self.scene_;
  if (parent_) {
    parent_->RemoveChild(this);
  } else if (self.scene_) {
    self.scene_->RemoveRoot(&self);
  }
  parent_ = parent;
  hierarchyVersion_ = ++g_changeCounter;
  // A detached object becomes a root of the scene it was already in; one held in no scene joins no
  // root list.
  Scene* newScene = parent ? parent->GetGameObject().scene_ : self.scene_;
  if (parent)
    parent->children_.push_back(this);
  else if (newScene)
    newScene->AddRoot(&self);

  if (worldPositionStays) {
    // Through MarkDirty, not the flag alone: a dirty transform promises dirty
    // descendants, and a child left clean here would keep its old world pose
    // through every later move of this one.
    MarkDirty();
    SetPosition(position);
    SetRotation(rotation);
    Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3::one;
    // A world scale of 6 under a parent scaled 2 becomes a local 3. Under a parent scaled 0 no
    // local value could restore it, so the 6 is kept.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y), safeDiv(scale.z, parentScale.z)});
  }
  // Needed when the local values are kept: nothing else has marked the new world pose as changed
  // in that case.
  Touch();

  self.SetSceneRecursive(newScene);
  // Held trees (a scene or a clone being built) are in no search until released.
  if (self.tagIndex_ && (oldScene || newScene)) self.tagIndex_->SubtreeMoved(self);
  // A root counts as having an active parent only when it is in a scene, so a held tree stays
  // inactive.
  bool parentActive = parent ? parent->GetGameObject().ActiveInHierarchy() : (newScene != nullptr);
  self.UpdateActiveInHierarchy(parentActive);
  return true;
}

Transform* Transform::GetRoot() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  const GameObject& self = GetGameObject();
  // A root that its scene does not list has no valid rootIndex_, so it reports 0.
  if (!self.scene_ || !self.scene_->HoldsRoot(&self)) return 0;
  return static_cast<int>(self.rootIndex_);
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the item is taken out: moving A to 2 in [A, B, C] leaves [B,
    // C] and then gives [B, C, A]. Clamping lets a huge index mean the end, which SetAsLastSibling
    // uses.
    int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else if (GetGameObject().scene_) {
    GetGameObject().scene_->MoveRoot(&GetGameObject(), index);
  }
  if (TagIndex* tags = GetGameObject().tagIndex_) tags->SubtreeMoved(GetGameObject());
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

// Each step takes the first child with that name and does not try later ones of the same name if
// the rest of the path fails. An empty path gives this transform, and a trailing slash is ignored:
// "A/" finds A.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->GetGameObject().GetName() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
  // SetParent removes each child from children_, so the loop has to run over a copy.
  std::vector<Transform*> copy = children_;
  for (Transform* child : copy) child->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  // Erasing keeps the order of the other children, which their sibling indices depend on. The
  // child's parent_ is left for the caller to set.
  if (it != children_.end()) children_.erase(it);
}

}  // namespace engine
