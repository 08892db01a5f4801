#pragma once
// Listener components: registered with their channel while enabled, and
// running their data-wired response when it is raised.

#include "Vorlag/Events/GameEventBase.h"
#include "Vorlag/Events/GameEventBaseOf.h"
#include "Vorlag/Events/IGameEventListener.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

// Base of the listeners; holds nothing at run time (debug settings live in tools).
class DebuggableGameEventListener : public engine::Component {};

template <class TEvent, class TResponse>
class BaseGameEventListener : public DebuggableGameEventListener, public IGameEventListener {
 public:
  template <class Self>
  static void Describe(engine::TypeBuilder<Self>& type) {
    type.Field("_event", &Self::_event).Field("_response", &Self::_response);
  }
  engine::Ref<TEvent> _event;
  engine::Ref<TEvent> _previouslyRegisteredEvent;
  TResponse _response;

  TEvent* GameEvent() const { return _event.Get(); }
  TResponse& Response() { return _response; }

  void OnEnable() override {
    TEvent* channel = _event.Get();
    if (!channel) return;
    if (TEvent* previous = _previouslyRegisteredEvent.Get()) previous->RemoveListener(static_cast<IGameEventListener*>(this));
    channel->AddListener(static_cast<IGameEventListener*>(this));
    _previouslyRegisteredEvent = channel;
  }
  void OnDisable() override {
    if (TEvent* channel = _event.Get()) channel->RemoveListener(static_cast<IGameEventListener*>(this));
  }
  void OnEventRaised() override { _response.Invoke(); }
};

template <class T, class TEvent, class TResponse>
class TypedGameEventListener : public DebuggableGameEventListener, public IGameEventListenerOf<T> {
 public:
  template <class Self>
  static void Describe(engine::TypeBuilder<Self>& type) {
    type.Field("_event", &Self::_event).Field("_response", &Self::_response);
  }
  engine::Ref<TEvent> _event;
  engine::Ref<TEvent> _previouslyRegisteredEvent;
  TResponse _response;

  TEvent* GameEvent() const { return _event.Get(); }
  TResponse& Response() { return _response; }

  void OnEnable() override {
    TEvent* channel = _event.Get();
    if (!channel) return;
    if (TEvent* previous = _previouslyRegisteredEvent.Get())
      previous->RemoveListener(static_cast<IGameEventListenerOf<T>*>(this));
    channel->AddListener(static_cast<IGameEventListenerOf<T>*>(this));
    _previouslyRegisteredEvent = channel;
  }
  void OnDisable() override {
    if (TEvent* channel = _event.Get()) channel->RemoveListener(static_cast<IGameEventListenerOf<T>*>(this));
  }
  void OnEventRaised(const T& value) override { _response.Invoke(value); }
};

}  // namespace game
