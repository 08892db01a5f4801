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

// What both listener kinds share: the channel, the response, and being
// registered with the channel while enabled (moved off the channel it was
// last registered with, should that have changed meanwhile). TInterface is
// the listener interface the channel calls back.
template <class TEvent, class TResponse, class TInterface>
class ChannelListener : public DebuggableGameEventListener, public TInterface {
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
    if (TEvent* previous = _previouslyRegisteredEvent.Get()) previous->RemoveListener(AsListener());
    channel->AddListener(AsListener());
    _previouslyRegisteredEvent = channel;
  }
  void OnDisable() override {
    if (TEvent* channel = _event.Get()) channel->RemoveListener(AsListener());
  }

 private:
  TInterface* AsListener() { return static_cast<TInterface*>(this); }
};

template <class TEvent, class TResponse>
class BaseGameEventListener : public ChannelListener<TEvent, TResponse, IGameEventListener> {
 public:
  void OnEventRaised() override { this->_response.Invoke(); }
};

template <class T, class TEvent, class TResponse>
class TypedGameEventListener : public ChannelListener<TEvent, TResponse, IGameEventListenerOf<T>> {
 public:
  void OnEventRaised(const T& value) override { this->_response.Invoke(value); }
};

}  // namespace game
