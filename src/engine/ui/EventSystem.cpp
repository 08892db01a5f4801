/*
 * Turns touches and the mouse into pointer events on game objects. Each frame every pointer is
 * raycast, and its top hit is stored in its PointerEventData; press, move and drag handling then
 * work from that stored hit. UI hits come before physics hits, so UI shields the scene behind it.
 * The per-pointer data in pointers_ carries the pressed, dragged and hovered objects from one
 * frame to the next. Since handlers may destroy objects, these are held as Ref and looked up again
 * after calls.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IPhysicsRaycaster.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kMultiClickTime = 0.3;

// A larger number is nearer the front. The final return covers values outside the enum.
int ModePriority(RenderMode mode) {
  switch (mode) {
    case RenderMode::ScreenSpaceOverlay:
      return 2;
    case RenderMode::ScreenSpaceCamera:
      return 1;
    case RenderMode::WorldSpace:
      return 0;
  }
  return 0;
}

// Accepts null and returns null at the top, so loops up the hierarchy need no extra checks.
GameObject* ParentObject(GameObject* go) {
  Transform* parent = go ? go->GetTransform().GetParent() : nullptr;
  return parent ? &parent->GetGameObject() : nullptr;
}

bool IsAncestorOrSelf(GameObject* ancestor, GameObject* object) {
  for (GameObject* go = object; go; go = ParentObject(go)) {
    if (go == ancestor) return true;
  }
  return false;
}

}  // namespace

// Adds the InputSystem up front so that OnFrameStart has one to read.
EventSystem::EventSystem(World& world) : world_(world) { world.GetOrAddSystem<InputSystem>(); }

EventSystem* EventSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? &world->GetOrAddSystem<EventSystem>() : nullptr;
}

// Only the change from enabled to disabled releases the pointers, so repeated calls send no
// further events.
void EventSystem::SetEnabled(bool enabled) {
  if (enabled_ && !enabled) ReleaseAll();
  enabled_ = enabled;
}

// Duplicates are not filtered: a raycaster added twice is cast twice, and RemovePhysicsRaycaster
// drops every copy.
void EventSystem::AddPhysicsRaycaster(Component& raycaster) {
  if (!dynamic_cast<IPhysicsRaycaster*>(&raycaster)) {
    Log::Warning("EventSystem: '{}' does not implement IPhysicsRaycaster; not added",
                 raycaster.GetGameObject().GetName());
    return;
  }
  physicsRaycasters_.emplace_back(&raycaster);
}

void EventSystem::RemovePhysicsRaycaster(Component& raycaster) {
  const Ref<Component> ref(&raycaster);
  physicsRaycasters_.erase(std::remove(physicsRaycasters_.begin(), physicsRaycasters_.end(), ref),
                           physicsRaycasters_.end());
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const {
  out.clear();
  if (UISystem* ui = world_.GetSystem<UISystem>()) {
    struct CanvasHits {
      int mode;
      int order;
      size_t index;
      std::vector<RaycastResult> hits;
    };
    std::vector<CanvasHits> groups;
    const auto canvases = ui->RootCanvases();
    for (size_t i = 0; i < canvases.size(); ++i) {
      Canvas* canvas = canvases[i];
      for (GraphicRaycaster* raycaster : canvas->GetGameObject().GetComponents<GraphicRaycaster>()) {
        if (!raycaster->IsActiveAndEnabled()) continue;
        CanvasHits g{ModePriority(canvas->GetRenderMode()), canvas->GetSortingOrder(), i, {}};
        raycaster->Raycast(data, g.hits);
        if (!g.hits.empty()) groups.push_back(std::move(g));
        // Only the first active raycaster on a canvas object is used, even when it hits nothing.
        break;
      }
    }
    // Mode outranks sorting order: an overlay canvas of order 0 comes before a world-space canvas
    // of order 10.
    std::stable_sort(groups.begin(), groups.end(), [](const CanvasHits& a, const CanvasHits& b) {
      if (a.mode != b.mode) return a.mode > b.mode;
      if (a.order != b.order) return a.order > b.order;
      return a.index > b.index;  // the canvas enabled later draws over an equal one
    });
    // Within one raycaster, hits are already top-most first; nested override orders may
    // interleave canvases, so merge by sorting order across groups of the same mode.
    for (auto& g : groups) out.insert(out.end(), g.hits.begin(), g.hits.end());
  }
  std::vector<RaycastResult> physics;
  for (const Ref<Component>& ref : physicsRaycasters_) {
    Component* c = ref.Get();
    // Handles of destroyed raycasters stay in the list and are passed over here.
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (auto* raycaster = dynamic_cast<IPhysicsRaycaster*>(c)) raycaster->RaycastPointer(data, physics);
  }
  // Hits of all physics raycasters are ranked together by distance; equal distances keep the order
  // in which the raycasters were added.
  std::stable_sort(physics.begin(), physics.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
  // IsPointerOverGameObject relies on this flag to count UI hits only, so it is set here whatever
  // the raycaster wrote.
  for (RaycastResult& r : physics) r.isUI = false;
  out.insert(out.end(), physics.begin(), physics.end());
}

// Answers from the last stored raycast without casting again. A touch that has ended has no entry
// and gives false, as does a hit object destroyed since.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return false;
  const RaycastResult& hit = it->second.pointerCurrentRaycast;
  return hit.isUI && hit.gameObject.IsAlive();
}

bool EventSystem::IsPointerOverGameObject() const {
  for (const auto& [id, data] : pointers_) {
    if (IsPointerOverGameObject(id)) return true;
  }
  return false;
}

// The result points into pointers_ and dies with its entry, which for a touch is erased in the
// frame it ends. Callers must not keep it.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::Pointer(int id) {
  auto [it, inserted] = pointers_.try_emplace(id);
  if (inserted) it->second.pointerId = id;
  return it->second;
}

// An empty result overwrites the old hit, so a pointer that moves off everything does not keep its
// last object.
void EventSystem::Raycast(PointerEventData& data) {
  std::vector<RaycastResult> hits;
  RaycastAll(data, hits);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::OnFrameStart() {
  if (!enabled_) return;
  InputSystem* input = world_.GetSystem<InputSystem>();
  if (!input) return;

  const auto& touches = input->Touches();
  for (const Touch& touch : touches) {
    PointerEventData& data = Pointer(touch.fingerId);
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool cancelled = touch.phase == TouchPhase::Canceled;
    const bool released = touch.phase == TouchPhase::Ended || cancelled;
    // A finger that has just landed has no earlier position to measure from, so its delta is zero.
    data.delta = pressed ? Vector2::zero : touch.position - data.position;
    data.position = touch.position;
    Raycast(data);
    ProcessPress(data, pressed, released, cancelled, true);
    // A finger that ends gets no move or drag step: ProcessPress has already sent its exits, and a
    // move would enter the object again.
    if (!released) {
      ProcessMove(data);
      ProcessDrag(data);
    } else {
      pointers_.erase(touch.fingerId);
    }
  }
  // Fingers that vanished without an end (the input was reset): forget them.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    const int id = it->first;
    // The mouse has no entry among the touches, so it is exempt from this cleanup.
    const bool live = id == PointerEventData::kMousePointerId ||
                      std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    it = live ? std::next(it) : pointers_.erase(it);
  }

  // The mouse is ignored while there are touches, so one gesture is not handled twice.
  if (input->MousePresent() && touches.empty()) {
    PointerEventData& data = Pointer(PointerEventData::kMousePointerId);
    const Vector2 position = input->MousePosition();
    data.delta = mouseWasPresent_ ? position - data.position : Vector2::zero;
    data.position = position;
    mouseWasPresent_ = true;
    Raycast(data);
    // Press comes before drag, so that pressPosition and pointerDrag are set before ProcessDrag
    // reads them.
    ProcessPress(data, input->GetMouseButtonDown(0), input->GetMouseButtonUp(0), false, false);
    ProcessMove(data);
    if (input->GetMouseButton(0)) ProcessDrag(data);
  }
}

// The press and release blocks run in that order, so a button that goes down and up within one
// frame still yields a full click.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool cancelled, bool isTouch) {
  // Handlers may destroy objects: keep everything by handle across calls.
  if (pressed) {
    const Ref<GameObject> current = data.pointerCurrentRaycast.gameObject;
    data.eligibleForClick = true;
    data.delta = Vector2::zero;
    data.dragging = false;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // A finger does not hover before it lands, so its enter events are sent here, ahead of the
    // down event. The mouse gets them from ProcessMove.
    if (isTouch && data.pointerEnter != current) HandleEnterExit(data, current.Get());

    Ref<GameObject> press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // When no down handler took the press, the click handler becomes the pressed object, so
    // something that handles only clicks can still be clicked.
    if (!press.Get()) press = Ref<GameObject>(ExecuteEvents::GetEventHandler<IPointerClickHandler>(current.Get()));

    const double now = world_.GetTime().unscaledTime;
    if (press.Get() && data.pointerPress == press && now - data.clickTime < kMultiClickTime) {
      ++data.clickCount;
    } else {
      data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = press;
    data.rawPointerPress = current;
    // This only names a candidate: dragging stays false until ProcessDrag sees the pointer pass
    // the threshold.
    data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(current.Get()));
  }
  if (released) {
    const Ref<GameObject> press = data.pointerPress;
    // The up event goes to the object that was pressed, even if the pointer is now elsewhere or
    // the touch was cancelled.
    ExecuteEvents::Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
    // A click needs the same handler at press and release. Sliding off a button before letting go
    // therefore gives an up event but no click, and so does a drag that cleared eligibleForClick.
    // The null test keeps two missing handlers from counting as a match.
    if (!cancelled && press.Get() && press.Get() == clickHandler && data.eligibleForClick) {
      ExecuteEvents::Execute<IPointerClickHandler>(press.Get(),
                                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // The press fields are cleared only after the up and click handlers have run, so those can
    // still read them. In the same way dragging stays true during OnEndDrag.
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    const Ref<GameObject> drag = data.pointerDrag;
    if (drag.Get() && data.dragging) {
      ExecuteEvents::Execute<IEndDragHandler>(drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag.Reset();
    // A lifted finger is over nothing, so it leaves all it had entered; the mouse goes on
    // hovering.
    if (isTouch) HandleEnterExit(data, nullptr);
  }
}

void EventSystem::ProcessMove(PointerEventData& data) {
  HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  const Ref<GameObject> drag = data.pointerDrag;
  if (!drag.Get() || !data.IsPointerMoving()) return;
  if (!data.dragging) {
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 against
    // 100 and starts the drag. The test applies only until the drag begins; after that each
    // movement is reported.
    if ((data.position - data.pressPosition).SqrMagnitude() < dragThreshold_ * dragThreshold_) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  // OnBeginDrag may have destroyed the dragged object, so the handle is checked again.
  if (!drag.Get()) return;
  // A drag that leaves its press handler ends the press without a click.
  const Ref<GameObject> press = data.pointerPress;
  // For a button inside a draggable panel, the button gets its up event and loses the click while
  // the panel takes the drag. When one object is both pressed and dragged, it stays eligible for a
  // click.
  if (press.Get() && press != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  ExecuteEvents::Execute<IDragHandler>(drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

// Moving from A to B under the same panel exits A and enters B, while the panel gets no event
// because it is the common ancestor. Passing null leaves everything.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnterRaw) {
  const Ref<GameObject> newEnter(newEnterRaw);
  GameObject* old = data.pointerEnter.Get();
  // Both sides are also null when the hovered object was destroyed. If ancestors remain in
  // hovered, they still need their exit events, so the function goes on.
  if (old == newEnterRaw && (old || data.hovered.empty())) return;
  if (!newEnterRaw || !old) {
    // Leave everything entered so far (the old object may be gone already).
    const std::vector<Ref<GameObject>> leaving = data.hovered;
    // The list is copied and cleared before the calls, so handlers see the pointer as having
    // already left.
    data.hovered.clear();
    data.pointerEnter.Reset();
    for (const Ref<GameObject>& h : leaving) {
      ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    }
    // An exit handler may have destroyed the new target. Otherwise pointerEnter is now null, so
    // nothing more exits and the whole chain above the target is entered.
    if (!newEnter.Get()) return;
  }
  // The chains below the nearest common ancestor, gathered before any handler runs.
  std::vector<Ref<GameObject>> exiting;
  std::vector<Ref<GameObject>> entering;
  GameObject* common = nullptr;
  for (GameObject* go = data.pointerEnter.Get(); go; go = ParentObject(go)) {
    if (IsAncestorOrSelf(go, newEnter.Get())) {
      common = go;
      break;
    }
    exiting.emplace_back(go);
  }
  for (GameObject* go = newEnter.Get(); go && go != common; go = ParentObject(go)) entering.emplace_back(go);

  for (const Ref<GameObject>& go : exiting) {
    data.hovered.erase(std::remove(data.hovered.begin(), data.hovered.end(), go), data.hovered.end());
  }
  // The new hover state is complete before any handler runs. The entering chain goes in front,
  // which keeps hovered ordered from the innermost object outwards.
  data.pointerEnter = newEnter;
  data.hovered.insert(data.hovered.begin(), entering.begin(), entering.end());
  for (const Ref<GameObject>& go : exiting) {
    ExecuteEvents::Execute<IPointerExitHandler>(go.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
  }
  // Enter events run from the outermost object inwards, the reverse of the exit order.
  for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
    ExecuteEvents::Execute<IPointerEnterHandler>(it->Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
  }
}

// Ends each pointer's interaction with up, end-drag and exit events but no click, then forgets all
// pointers, so no object is left pressed or hovered while events are off.
void EventSystem::ReleaseAll() {
  for (auto& entry : pointers_) {
    // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
    PointerEventData& data = entry.second;
    const Ref<GameObject> press = data.pointerPress;
    const Ref<GameObject> drag = data.pointerDrag;
    ExecuteEvents::Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (data.dragging) {
      ExecuteEvents::Execute<IEndDragHandler>(drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    HandleEnterExit(data, nullptr);
  }
  pointers_.clear();
}

}  // namespace engine
