/*
 * Computes UI rects from anchors, pivot and size, and keeps the anchored position and the
 * Transform's local x/y in agreement. Sizes are worked out on demand up the parent chain and are
 * not cached. Sync decides which side is newer by comparing the Transform with the last position
 * written, then reads back or writes out. Setters sync first, change a value, then push the result
 * to the Transform and, where the rect changes, to the descendants.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <vector>

namespace engine {

RectTransform* RectTransform::Create(const std::string& name, RectTransform* parent) {
  GameObject* go = GameObject::Create(name, parent ? parent->GetGameObject().GetScene() : nullptr);
  // Parented before the component is added, so the first position write can find the parent rect.
  if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
  return go->AddComponent<RectTransform>();
}

void RectTransform::Awake() { WriteLocal(); }

RectTransform* RectTransform::GetParentRect() const {
  Transform* parent = GetTransform().GetParent();
  return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::GetRect() const {
  const RectTransform* parent = GetParentRect();
  const Vector2 parentSize = parent ? parent->GetRect().size() : Vector2::zero;
  // Anchors 0 to 1 in a parent 200 wide with a size delta of -20 give 180; without a parent rect
  // the size delta is the size.
  const Vector2 size = sizeDelta_ + Vector2::Scale(anchorMax_ - anchorMin_, parentSize);
  // The origin is the pivot: width 180 with pivot 0.5 starts at x = -90.
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = GetParentRect();
  if (!parent) return Vector2::zero;
  const Rect p = parent->GetRect();
  // The pivot picks the point between the two anchors. Anchors 0.25 and 0.75 with pivot 0 in a
  // parent spanning -100 to 100 give -100 + 0.25 * 200 = -50.
  const Vector2 anchor(Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                       Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y));
  return Vector2(p.x + anchor.x * p.width, p.y + anchor.y * p.height);
}

void RectTransform::WriteLocal() const {
  Transform& t = GetTransform();
  const Vector2 ref = AnchorReference();
  Vector3 local = t.GetLocalPosition();
  const Vector2 wanted(ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y);
  if (local.x != wanted.x || local.y != wanted.y) {
    local.x = wanted.x;
    local.y = wanted.y;
    t.SetLocalPosition(local);
  }
  // Remembering the written value lets Sync tell this write from a later one made directly on the
  // Transform.
  lastLocal_ = wanted;
  synced_ = true;
}

void RectTransform::Sync() const {
  const Vector3& local = GetTransform().GetLocalPosition();
  // Until the first write the rect values win, whatever position the Transform holds.
  if (synced_ && (local.x != lastLocal_.x || local.y != lastLocal_.y)) {
    // Someone moved the Transform directly: that is the new anchored position.
    const Vector2 ref = AnchorReference();
    anchoredPosition_ = Vector2(local.x - ref.x, local.y - ref.y);
    lastLocal_ = Vector2(local.x, local.y);
    return;
  }
  // Nobody moved the Transform, but the parent's size may have changed, so the position is worked
  // out again.
  WriteLocal();
}

void RectTransform::SyncHierarchy() const {
  std::vector<const RectTransform*> chain;
  for (const RectTransform* r = this; r; r = r->GetParentRect()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

void RectTransform::SyncSubtree() const {
  Sync();
  for (Transform* child : GetTransform().Children()) {
    if (auto* rect = child->GetGameObject().GetComponent<RectTransform>()) rect->SyncSubtree();
  }
}

Vector2 RectTransform::GetAnchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  Sync();
  anchoredPosition_ = v;
  // Children need no update: their places depend on this rect's size and pivot, and both are
  // unchanged.
  WriteLocal();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  // A pending direct move must be read back against the old anchors; after the change it would
  // convert to a wrong anchored position. The other setters that change the rect sync first for
  // the same reason.
  Sync();
  anchorMin_ = v;
  SyncSubtree();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  Sync();
  anchorMax_ = v;
  SyncSubtree();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  SyncSubtree();
}

void RectTransform::SetPivot(const Vector2& v) {
  Sync();
  pivot_ = v;
  SyncSubtree();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  Sync();
  sizeDelta_ = v;
  SyncSubtree();
}

Vector2 RectTransform::GetOffsetMin() const {
  const Vector2 a = GetAnchoredPosition();
  return a - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::GetOffsetMax() const {
  const Vector2 a = GetAnchoredPosition();
  return a + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
  // GetOffsetMin also syncs, so the edits below start from the current position.
  const Vector2 offset = v - GetOffsetMin();
  sizeDelta_ -= offset;
  // Keeps the upper-right corner still. With size 100, pivot 0.5 and position 0, moving the
  // minimum from -50 to -30 gives size 80 and position 10, so the maximum stays 50.
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one - pivot_);
  WriteLocal();
  for (Transform* child : GetTransform().Children()) {
    if (auto* rect = child->GetGameObject().GetComponent<RectTransform>()) rect->SyncSubtree();
  }
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 offset = v - GetOffsetMax();
  sizeDelta_ += offset;
  // Mirror case, keeping the lower-left corner: raising the maximum from 50 to 70 gives size 120
  // and position 10, so the minimum stays -50.
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  WriteLocal();
  for (Transform* child : GetTransform().Children()) {
    if (auto* rect = child->GetGameObject().GetComponent<RectTransform>()) rect->SyncSubtree();
  }
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  // The enum value indexes the vectors, so RectAxis has to stay in x, y order.
  const int i = static_cast<int>(axis);
  const RectTransform* parent = GetParentRect();
  const float parentSize = parent ? parent->GetRect().size()[i] : 0.0f;
  Vector2 delta = sizeDelta_;
  // Takes off what the anchors already supply: 150 wanted across a full stretch of 200 gives a
  // delta of -50.
  delta[i] = size - (anchorMax_[i] - anchorMin_[i]) * parentSize;
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  Sync();
  const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  const bool fromMax = edge == RectEdge::Top || edge == RectEdge::Right;
  const float anchor = fromMax ? 1.0f : 0.0f;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  // Places the pivot, not the edge. Inset 10, size 40 and pivot 0.5 give 30 from the left, or -30
  // from the top because y points up.
  anchoredPosition_[axis] = fromMax ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  SyncSubtree();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // TransformPoint goes through the ancestors' Transforms, so they must be up to date too.
  SyncHierarchy();
  auto corners = GetLocalCorners();
  const Transform& t = GetTransform();
  for (Vector3& c : corners) c = t.TransformPoint(c);
  return corners;
}

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .FieldWith(
          "anchoredPosition",
          [](RectTransform& rect, const Json& value, LoadContext& ctx) {
            // Stored without touching the Transform; Awake or the next sync writes the position.
            return Codec<Vector2>::Read(value, rect.anchoredPosition_, ctx);
          },
          [](const RectTransform& rect, Json& out, WriteContext& ctx) {
            // Uses the getter so that a direct move of the Transform is saved as well.
            Codec<Vector2>::Write(out, rect.GetAnchoredPosition(), ctx);
          })
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

}  // namespace engine
