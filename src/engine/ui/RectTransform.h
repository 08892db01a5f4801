#pragma once
// The 2D layout of a UI object, a component beside its Transform. The rect
// is computed from the parent's RectTransform: anchors pick a region of the
// parent rect (min == max: a point; apart: a stretch), sizeDelta adds to the
// region's size and anchoredPosition places the pivot relative to the
// anchor reference point. The pivot's place is written into the object's
// Transform local x/y (z kept), so world corners and hit tests follow the
// ordinary transform hierarchy; a write to the Transform's local position
// (a tween on local x, say) reads back as the matching anchoredPosition.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiTypes.h"

#include <array>
#include <string>

namespace engine {

class RectTransform final : public Component {
 public:
  static void Describe(TypeBuilder<RectTransform>& type);
  // A new active UI object with a RectTransform, under `parent` when given (local values kept).
  static RectTransform* Create(const std::string& name, RectTransform* parent = nullptr);

  void Awake() override;

  Vector2 GetAnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v);
  Vector2 GetAnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  Vector2 GetPivot() const { return pivot_; }
  void SetPivot(const Vector2& v);
  Vector2 GetAnchoredPosition() const;
  void SetAnchoredPosition(const Vector2& v);
  Vector2 GetSizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);
  // Lower-left corner relative to the lower-left anchor, upper-right relative to the upper-right anchor.
  Vector2 GetOffsetMin() const;
  void SetOffsetMin(const Vector2& v);
  Vector2 GetOffsetMax() const;
  void SetOffsetMax(const Vector2& v);

  // The rect in local space (relative to the pivot).
  Rect GetRect() const;
  Vector2 GetSize() const { return GetRect().size(); }
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors to one parent edge, `inset` away from it, with the given size (what layout groups do).
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // Corners in order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  RectTransform* GetParentRect() const;
  // Brings the Transform in line with the rect values (and reads a direct
  // Transform write back); ancestors first. Cheap when nothing changed.
  void SyncHierarchy() const;
  // This rect and its descendants, after a size change.
  void SyncSubtree() const;

 private:
  Vector2 AnchorReference() const;
  void Sync() const;
  void WriteLocal() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  mutable Vector2 anchoredPosition_;
  mutable Vector2 lastLocal_;
  mutable bool synced_ = false;
};

}  // namespace engine
