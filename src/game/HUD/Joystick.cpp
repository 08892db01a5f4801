/*
 * Turns pointer presses and drags into a direction inside the unit circle and moves the handle to
 * match. Set-up caches the canvas, radii and scene objects that the later steps rely on. A press
 * goes on into the drag step, which measures the offset from a centre, scales it, lets HandleInput
 * clamp it and then places the handle. A release zeroes the direction, and between the two the
 * late update keeps the driven skill's arrow turning.
 */
#include "HUD/Joystick.h"

#include "EntityBase.h"
#include "HUD/DynamicSkill.h"
#include "Skills/SkillBaseObjectPart.h"
#include "_GameManagers/CreativeBuild.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ICameraProjector.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace game {
namespace {

// Gives null when there is no camera or when it does not implement the projector interface.
const engine::ICameraProjector* Projector(const engine::Camera* camera) {
  return dynamic_cast<const engine::ICameraProjector*>(camera);
}

}  // namespace

void JoystickBase::Describe(engine::TypeBuilder<JoystickBase>& type) {
  type.Field("PlayerJoystickObject", &JoystickBase::PlayerJoystickObject);
}

void Joystick::Describe(engine::TypeBuilder<Joystick>& type) {
  type.Base<JoystickBase>()
      .Field("uiCamera", &Joystick::uiCamera)
      .Field("isMovingJoystick", &Joystick::isMovingJoystick)
      .Field("handleRange", &Joystick::handleRange)
      .Field("range", &Joystick::range)
      .Field("background", &Joystick::background)
      .Field("handle", &Joystick::handle)
      .Field("cancel_zone", &Joystick::cancel_zone)
      .Field("cancel_zone_image", &Joystick::cancel_zone_image)
      .Field("handle_object", &Joystick::handle_object)
      .Field("cancel_zone_image_object", &Joystick::cancel_zone_image_object)
      .Field("entityControlJoystick", &Joystick::entityControlJoystick)
      .Field("skillDynamic", &Joystick::skillDynamic);
}

void Joystick::SetHandleRange(float value) { handleRange = std::fabs(value); }

bool Joystick::IsHudHidden() { return CreativeBuild::instance && CreativeBuild::instance->isHideUIOutside; }

// Only showing is blocked while the HUD is hidden; a request to hide still goes through.
void Joystick::ShowUnlessHidden(engine::GameObject* object, bool shown) {
  if (!object) return;
  if (shown && IsHudHidden()) return;
  object->SetActive(shown);
}

engine::Vector2 Joystick::ScreenPosition(const engine::RectTransform& rect) {
  return engine::RectTransformUtility::PivotToScreenPoint(rect);
}

// Falls back to 1 without a canvas or with a factor of zero or less, so OnDrag can divide by the
// result.
float Joystick::ScaleFactor() const {
  engine::Canvas* root = canvas ? canvas->GetRootCanvas() : nullptr;
  const float factor = root ? root->GetScaleFactor() : 1.0f;
  return factor > 0.0f ? factor : 1.0f;
}

SkillBaseObjectPart* Joystick::DrivenSkill() const { return skillDynamic ? skillDynamic->skill_SKOP.Get() : nullptr; }

void Joystick::Start() { FirstFrameSetUp(); }

void Joystick::FirstFrameSetUp() {
  // A negative range from data would move the handle against the finger, so the sign is dropped
  // here as in SetHandleRange.
  handleRange = std::fabs(handleRange);
  canvas = GetGameObject().GetComponentInParent<engine::Canvas>(true);
  baseRect = GetGameObject().GetComponent<engine::RectTransform>();
  const engine::Vector2 centre{0.5f, 0.5f};
  if (background) background->SetPivot(centre);
  if (!isMovingJoystick && range) range->SetPivot(centre);
  if (handle) {
    handle->SetAnchors(centre, centre);
    handle->SetPivot(centre);
    handle->SetAnchoredPosition({0, 0});
    handle_image = handle->GetGameObject().GetComponent<engine::Image>();
  }
  if (canvas) cam = dynamic_cast<engine::Camera*>(canvas->GetWorldCameraComponent());
  // The movement stick is measured by its background, a button by its range circle. Half the size
  // is the radius, so a 200-wide area gives 100. The radii are taken once here and do not follow a
  // later resize.
  const engine::RectTransform* dragArea = isMovingJoystick ? background.Get() : range.Get();
  if (dragArea) radius_drag = dragArea->GetSize() * 0.5f;
  if (handle) radius_handle = handle->GetSize() * 0.5f;
  if (range) range_object = &range->GetGameObject();
  if (background) background_object = &background->GetGameObject();
  if (cancel_zone) cancel_zone_object = &cancel_zone->GetGameObject();
  // An object already assigned is kept; the reference is derived only when it is empty.
  if (handle && !handle_object) handle_object = &handle->GetGameObject();
  if (cancel_zone_image && !cancel_zone_image_object) cancel_zone_image_object = &cancel_zone_image->GetGameObject();
}

engine::Vector2 Joystick::ScreenPointToAnchoredPosition(const engine::Vector2& screen) const {
  if (!baseRect) return {0, 0};
  engine::Vector2 local{0, 0};
  const engine::ICameraProjector* camera = canvas ? canvas->GetEventCamera() : nullptr;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*baseRect, screen, camera, local)) {
    return {0, 0};
  }
  const engine::Vector2 size = baseRect->GetSize();
  const engine::Vector2 anchorMax = background ? background->GetAnchorMax() : engine::Vector2{0.5f, 0.5f};
  const engine::Vector2 pivot = baseRect->GetPivot();
  // Moves the origin from the rectangle's pivot to the pad's anchor. With width 200, pivot 0.5,
  // anchor 0 and local x -60, the result is -60 - 0 + 100 = 40.
  return {local.x - anchorMax.x * size.x + pivot.x * size.x, local.y - anchorMax.y * size.y + pivot.y * size.y};
}

void Joystick::OnPointerDown(engine::PointerEventData& data) {
  if (!isMovingJoystick && range) {
    engine::Vector3 world;
    const engine::ICameraProjector* camera = Projector(uiCamera.Get());
    if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*range, data.position, camera, world)) {
      range->GetTransform().SetPosition(world);
    }
    // Has to be set before OnDrag below, which measures from it. A button's press therefore starts
    // at zero offset, while the movement stick can give a direction at once.
    start_drag_pos = data.position;
  }
  isStartDragging = false;
  OnDrag(data);
}

void Joystick::OnDrag(engine::PointerEventData& data) {
  isDragged = true;
  isStartDragging = true;
  engine::Vector2 centre = start_drag_pos;
  engine::Vector2 radius = radius_drag;
  if (isMovingJoystick) {
    centre = background ? ScreenPosition(*background) : engine::Vector2{0, 0};
    // The movement stick reaches full deflection only at the pad's radius plus the handle's.
    radius = radius_drag + radius_handle;
  }
  const float scale = ScaleFactor();
  const engine::Vector2 offset = data.position - centre;
  // A stick laid out with no size gives no direction rather than a division by zero.
  input.x = radius.x > 0.0f ? offset.x / (radius.x * scale) : 0.0f;
  // Sizes are in canvas units and the offset is in screen pixels, hence the scale. A radius of 100
  // at scale 2 makes an offset of 150 pixels 0.75.
  input.y = radius.y > 0.0f ? offset.y / (radius.y * scale) : 0.0f;
  const float magnitude = std::sqrt(input.x * input.x + input.y * input.y);
  const engine::Vector2 unit =
      magnitude > 0.0f ? engine::Vector2{input.x / magnitude, input.y / magnitude} : engine::Vector2{0, 0};
  // Runs before the handle is placed, so the handle uses the clamped input.
  HandleInput(magnitude, unit);
  if (handle)
    handle->SetAnchoredPosition({input.x * radius_drag.x * handleRange, input.y * radius_drag.y * handleRange});
}

// Shortens only what lies outside the unit circle: (1.2, 1.6) has length 2 and becomes (0.6, 0.8),
// while a shorter input keeps its strength. Subclasses can override this step.
void Joystick::HandleInput(float magnitude, const engine::Vector2& normalised) {
  if (magnitude > 1.0f) input = normalised;
}

void Joystick::OnPointerUp(engine::PointerEventData& /*data*/) {
  isStartDragging = false;
  input = {0, 0};
  if (handle) handle->SetAnchoredPosition({0, 0});
  start_drag_pos = {0, 0};
}

// Goes through the virtual overload, so a subclass's release handling runs here too.
void Joystick::OnPointerUp() {
  engine::PointerEventData none;
  OnPointerUp(none);
}

void Joystick::LateUpdate() {
  // While a button is held its skill's aim arrow follows the finger.
  if (!isStartDragging || isMovingJoystick) return;
  // Called every frame of the hold, even when the finger rests and no drag event arrives.
  if (SkillBaseObjectPart* skill = DrivenSkill()) skill->RotateArrow();
}

}  // namespace game
