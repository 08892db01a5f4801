#pragma once
// The typed channel: carries one payload of T. A raise with a value runs the
// typed listeners, the untyped listeners, the typed callbacks, then the
// untyped callbacks, each list from its most recent member.

#include "Vorlag/Events/GameEventBase.h"

namespace game {

template <class T>
class GameEventBaseOf : public GameEventBase {
 public:
  using GameEventBase::AddListener;
  using GameEventBase::Raise;
  using GameEventBase::RemoveListener;

  virtual void Raise(const T& value) {
    _typedListeners.WalkFromLast([&](IGameEventListenerOf<T>* listener) { listener->OnEventRaised(value); });
    RaiseUntypedListeners();
    _typedActions.WalkFromLast([&](const Callback<T>& action) { action(value); });
    RaiseUntypedActions();
  }
  virtual void AddListener(IGameEventListenerOf<T>* listener) {
    if (listener) _typedListeners.Add(listener);
  }
  virtual void RemoveListener(IGameEventListenerOf<T>* listener) { _typedListeners.Remove(listener); }
  void AddListener(const Callback<T>& action) {
    if (action) _typedActions.Add(action);
  }
  void RemoveListener(const Callback<T>& action) { _typedActions.Remove(action); }

  // RemoveAll (inherited) empties only the untyped listener and callback
  // lists, as the channels always have: typed members stay registered.

 protected:
  ListenerList<IGameEventListenerOf<T>*> _typedListeners;
  ListenerList<Callback<T>> _typedActions;
};

}  // namespace game
