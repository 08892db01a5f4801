/*
 * Turns queued and scripted events into per-frame state for touches, keys and mouse buttons.
 * OnFrameStart() drives it: it clears last frame's edges, lets FeedScript() add due script events
 * behind those already pending, then hands each event to Apply(). Apply() returns false for an
 * event that would hide a change made this frame, and that event goes back to pending_ for the
 * next one. This keeps a quick press and release visible as two separate frames.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {}

InputSystem* InputSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? &world->GetOrAddSystem<InputSystem>() : nullptr;
}

// The two lists hold indexes into the script, split by timing kind. FeedScript() stops at the
// first entry that is not due, so it relies on each list being in order of frame or time, as
// Parse() ensures.
void InputSystem::PlayScript(InputScript script) {
  script_ = std::move(script);
  frameCursor_ = timeCursor_ = 0;
  frameEntries_.clear();
  timeEntries_.clear();
  const auto& entries = script_.Entries();
  for (size_t i = 0; i < entries.size(); ++i) (entries[i].byFrame ? frameEntries_ : timeEntries_).push_back(i);
}

bool InputSystem::IsScriptFinished() const {
  return frameCursor_ >= frameEntries_.size() && timeCursor_ >= timeEntries_.size();
}

bool InputSystem::AnyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& s) { return s.held; });
}

bool InputSystem::AnyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& s) { return s.down; });
}

// An out-of-range key reads slot 0 rather than running past the end.
const InputSystem::ButtonState& InputSystem::Key(KeyCode key) const {
  const size_t index = static_cast<size_t>(key);
  return index < keys_.size() ? keys_[index] : keys_[0];
}

const InputSystem::ButtonState& InputSystem::Button(int button) const {
  static const ButtonState kNone;
  return button >= 0 && button < 3 ? mouseButtons_[static_cast<size_t>(button)] : kNone;
}

Touch* InputSystem::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void InputSystem::FeedScript() {
  const auto& entries = script_.Entries();
  const uint64_t frame = world_.GetTime().frameCount;
  const double now = world_.GetTime().unscaledTime;
  // Due events of both streams, in file order.
  std::vector<size_t> due;
  while (frameCursor_ < frameEntries_.size() && entries[frameEntries_[frameCursor_]].frame <= frame) {
    due.push_back(frameEntries_[frameCursor_++]);
  }
  // The small tolerance keeps rounding in the clock from delaying an event by a frame: an entry at
  // 1.5 is already due when `now` is 1.4999999995.
  while (timeCursor_ < timeEntries_.size() && entries[timeEntries_[timeCursor_]].time <= now + 1e-9) {
    due.push_back(timeEntries_[timeCursor_++]);
  }
  // Indexes follow file order, so sorting merges the two streams: with frame entries 0 and 2 and
  // time entry 1 all due, {0, 2, 1} becomes {0, 1, 2}.
  std::sort(due.begin(), due.end());
  for (size_t index : due) pending_.push_back(entries[index].event);
}

void InputSystem::OnFrameStart() {
  // Finished touches stay listed for the frame in which they ended, so the game can see that
  // phase; they are removed here.
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
      touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero;
  }
  // A finger refused while multi-touch was off stays ignored until no touch is left.
  if (touches_.empty()) ignoredFingers_.clear();
  for (auto& k : keys_) k.down = k.up = false;
  for (auto& b : mouseButtons_) b.down = b.up = false;
  mouseDelta_ = Vector2::zero;

  FeedScript();
  std::vector<InputEvent> events;
  // Swapped out first because the loop pushes deferred events onto pending_ while it runs.
  events.swap(pending_);
  for (const InputEvent& e : events) {
    if (!Apply(e)) pending_.push_back(e);
  }
}

bool InputSystem::ApplyButton(ButtonState& state, bool down) {
  if (down) {
    if (state.up) return false;  // released this frame: press again next frame
    if (state.held) return true;
    state.held = state.down = true;
  } else {
    if (state.down) return false;  // pressed this frame: release next frame
    if (!state.held) return true;
    state.held = false;
    state.up = true;
  }
  return true;
}

bool InputSystem::Apply(const InputEvent& e) {
  const bool ignored = std::find(ignoredFingers_.begin(), ignoredFingers_.end(), e.fingerId) != ignoredFingers_.end();
  switch (e.type) {
    case InputEventType::FingerDown: {
      if (Touch* existing = FindTouch(e.fingerId)) {
        // The old touch with this id still shows its end this frame, so the new press waits until
        // that touch is removed.
        if (existing->phase == TouchPhase::Ended || existing->phase == TouchPhase::Canceled) return false;
        Log::Warning("Input: finger {} pressed while already down; event ignored", e.fingerId);
        return true;
      }
      if (ignored) return true;
      if (!multiTouch_ && !touches_.empty()) {
        ignoredFingers_.push_back(e.fingerId);
        return true;
      }
      Touch t;
      t.fingerId = e.fingerId;
      t.position = t.rawPosition = e.position;
      t.phase = TouchPhase::Began;
      const double now = world_.GetTime().unscaledTime;
      // Time runs from the last release to this press, and distance from where that finger lifted.
      // A press within both limits after a first tap gets 1 + 1 = 2; otherwise the count restarts
      // at 1.
      const bool multiTap = lastTapTime_ >= 0.0 && now - lastTapTime_ <= kMultiTapTime &&
                            Vector2::Distance(lastTapPosition_, e.position) <= kMultiTapDistance;
      t.tapCount = multiTap ? lastTapCount_ + 1 : 1;
      touches_.push_back(t);
      return true;
    }
    case InputEventType::FingerMove:
    case InputEventType::FingerUp:
    case InputEventType::FingerCancel: {
      Touch* t = FindTouch(e.fingerId);
      if (!t) {
        if (!ignored) Log::Warning("Input: finger {} moved or released without a press; event ignored", e.fingerId);
        return true;
      }
      // A move or release right after a press waits, so Began lasts a whole frame. Moved is not in
      // this test: several moves in one frame add up in deltaPosition.
      if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
        return false;
      }
      if (e.hasPosition) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
      }
      if (e.type == InputEventType::FingerMove) {
        t->phase = TouchPhase::Moved;
      } else if (e.type == InputEventType::FingerCancel) {
        t->phase = TouchPhase::Canceled;
      } else {
        t->phase = TouchPhase::Ended;
        lastTapTime_ = world_.GetTime().unscaledTime;
        lastTapPosition_ = t->position;
        lastTapCount_ = t->tapCount;
      }
      return true;
    }
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
      const size_t index = static_cast<size_t>(e.key);
      if (e.key == KeyCode::None || index >= keys_.size()) return true;
      return ApplyButton(keys_[index], e.type == InputEventType::KeyDown);
    }
    case InputEventType::MouseMove:
      mousePresent_ = true;
      mouseDelta_ += e.position - mousePosition_;
      mousePosition_ = e.position;
      return true;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp: {
      if (e.button < 0 || e.button > 2) return true;
      ButtonState& state = mouseButtons_[static_cast<size_t>(e.button)];
      const bool down = e.type == InputEventType::MouseDown;
      // Tested before the position is used, because a deferred event runs again next frame and
      // must not move the mouse early.
      if ((down && state.up) || (!down && state.down)) return false;
      mousePresent_ = true;
      if (e.hasPosition) {
        mouseDelta_ += e.position - mousePosition_;
        mousePosition_ = e.position;
      }
      return ApplyButton(state, down);
    }
  }
  return true;
}

}  // namespace engine
