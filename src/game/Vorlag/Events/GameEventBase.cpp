/*
 * Forwards registration to two separate lists, listeners and callbacks, and raises by walking one
 * after the other.
 */
#include "Vorlag/Events/GameEventBase.h"

namespace game {

// Each list is copied when its own walk starts, so a callback added by a listener during this
// raise still runs in it.
void GameEventBase::Raise() {
  RaiseUntypedListeners();
  RaiseUntypedActions();
}

void GameEventBase::RaiseUntypedListeners() const {
  _listeners.WalkFromLast([](IGameEventListener* listener) { listener->OnEventRaised(); });
}

void GameEventBase::RaiseUntypedActions() const {
  _actions.WalkFromLast([](const Callback<>& action) { action(); });
}

void GameEventBase::AddListener(IGameEventListener* listener) {
  if (listener) _listeners.Add(listener);
}

void GameEventBase::RemoveListener(IGameEventListener* listener) { _listeners.Remove(listener); }

// Called during a raise, this also silences the members not yet reached, because the walk checks
// the live list before each call.
void GameEventBase::RemoveAll() {
  _listeners.Clear();
  _actions.Clear();
}

void GameEventBase::AddListener(const Callback<>& action) {
  if (action) _actions.Add(action);
}

void GameEventBase::RemoveListener(const Callback<>& action) { _actions.Remove(action); }

}  // namespace game
