#pragma once
// The on-screen stick built on the UI's pointer events. The movement stick
// measures a drag from its pad's centre; a button (attack, skill) moves its
// range circle under the finger at the press and measures from there.
// There is no dead zone: any offset counts, clamped to the unit circle.
//
// `isDragged` stays set after a release: the attack button's auto-targeting
// reads it (and clears it) to tell an aimed release from a tap.

#include "HUD/JoystickBase.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
struct PointerEventData;
}  // namespace engine

namespace game {

class DynamicSkill;
class EntityBase;

class Joystick : public JoystickBase,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler {
 public:
  static void Describe(engine::TypeBuilder<Joystick>& type);

  engine::Ref<engine::Camera> uiCamera;
  bool isMovingJoystick = false;
  float handleRange = 1.0f;
  engine::Ref<engine::RectTransform> range, background, handle;
  engine::Ref<engine::RectTransform> cancel_zone;
  engine::Ref<engine::Image> cancel_zone_image;
  engine::Ref<engine::GameObject> range_object, background_object, handle_object, cancel_zone_object,
      cancel_zone_image_object;
  engine::Ref<EntityBase> entityControlJoystick;
  engine::Ref<DynamicSkill> skillDynamic;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Image> handle_image;
  bool isDragged = false;
  bool isStartDragging = false;
  engine::Vector2 start_drag_pos{0, 0};
  engine::Vector2 radius_drag{0, 0}, radius_handle{0, 0};
  engine::Ref<engine::RectTransform> baseRect;

  float HandleRange() const { return handleRange; }
  void SetHandleRange(float value);

  // `screen` in the stick's own rectangle, as the pad's anchored position;
  // zero when the point misses the canvas plane.
  engine::Vector2 ScreenPointToAnchoredPosition(const engine::Vector2& screen) const;

  // --- Virtual operations, in slot order --------------------------------
  void OnPointerUp(engine::PointerEventData& data) override;
  virtual void FirstFrameSetUp();
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  virtual void HandleInput(float magnitude, const engine::Vector2& normalised);

  // The release a skill asks for when it ends: no finger, no position.
  void OnPointerUp() override;

  void Start() override;
  void LateUpdate() override;

 protected:
  // The skill this stick drives, when its button carries one.
  class SkillBaseObjectPart* DrivenSkill() const;
  // The screen point of `rect`'s pivot.
  static engine::Vector2 ScreenPosition(const engine::RectTransform& rect);
  float ScaleFactor() const;
  // Shows or hides an object, unless the debug flag hides the whole HUD.
  static void ShowUnlessHidden(engine::GameObject* object, bool shown);
  static bool IsHudHidden();
};

}  // namespace game
