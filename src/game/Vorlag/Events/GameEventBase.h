#pragma once
// The untyped event channel: a data asset that any part raises and any number
// of listeners and code callbacks hear. Listeners run before callbacks; in each
// list the most recently added runs first.

#include "Vorlag/Events/Callback.h"
#include "Vorlag/Events/IGameEventListener.h"
#include "Vorlag/Events/ListenerList.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class GameEventBase : public engine::DataAsset {
 public:
  // Every channel (and a class deriving one) can be raised from data-wired calls.
  template <class Self>
  static void Describe(engine::TypeBuilder<Self>& type) {
    type.Operation("Raise", [](Self& channel) { channel.Raise(); });
  }
  virtual void Raise();
  virtual void AddListener(IGameEventListener* listener);
  virtual void RemoveListener(IGameEventListener* listener);
  virtual void RemoveAll();

  void AddListener(const Callback<>& action);
  void RemoveListener(const Callback<>& action);

  size_t ListenerCount() const { return _listeners.Count(); }
  size_t ActionCount() const { return _actions.Count(); }

 protected:
  void RaiseUntypedListeners() const;
  void RaiseUntypedActions() const;

  ListenerList<IGameEventListener*> _listeners;
  ListenerList<Callback<>> _actions;
};

// The plain untyped channel.
class GameEvent final : public GameEventBase {};

}  // namespace game
