#pragma once
// Turns touches and the mouse into pointer events on UI objects and (through
// registered physics raycasters) on colliders. Runs at frame start, right
// after the input system, so every component sees this frame's presses in
// its Update.
//
// Per pointer and frame: raycast; a press sends PointerDown to the nearest
// handler at or above the top-most hit (PointerEnter first for a finger);
// moving sends Exit/Enter along the changed part of the hierarchy and, once
// the pointer has moved `dragThreshold` pixels from the press, BeginDrag then
// Drag on every move; a release sends PointerUp to the object that took the
// press, PointerClick when the release is over that same handler, EndDrag
// when dragging, and for a finger Exit. A cancelled touch releases without a click.

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class World;

class EventSystem final : public WorldSystem {
 public:
  explicit EventSystem(World& world);

  static constexpr int kOrder = -900;  // after InputSystem (-1000)
  int Order() const override { return kOrder; }
  void OnFrameStart() override;

  // Of the current world, created on first use; null without a world.
  static EventSystem* Current();

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  float GetDragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

  // Every hit under data.position: UI hits top-most first, then physics hits nearest first.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const;
  // True while the pointer (finger id, or -1 for the mouse) is over a UI object.
  bool IsPointerOverGameObject(int pointerId) const;
  // Any pointer.
  bool IsPointerOverGameObject() const;
  // The tracked state of a pointer, null when it is not down or tracked.
  const PointerEventData* GetPointerData(int pointerId) const;

  // `raycaster` must implement IPhysicsRaycaster; kept by handle.
  void AddPhysicsRaycaster(Component& raycaster);
  void RemovePhysicsRaycaster(Component& raycaster);

 private:
  PointerEventData& Pointer(int id);
  void Raycast(PointerEventData& data);
  void ProcessPress(PointerEventData& data, bool pressed, bool released, bool cancelled, bool isTouch);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  void ReleaseAll();

  World& world_;
  bool enabled_ = true;
  float dragThreshold_ = 10.0f;
  std::map<int, PointerEventData> pointers_;
  std::vector<Ref<Component>> physicsRaycasters_;
  bool mouseWasPresent_ = false;
};

}  // namespace engine
