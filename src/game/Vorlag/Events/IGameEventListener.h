#pragma once
// What a channel calls back: untyped listeners, and typed ones taking the payload.

namespace game {

class IGameEventListener {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised() = 0;
};

template <class T>
class IGameEventListenerOf {
 public:
  virtual ~IGameEventListenerOf() = default;
  virtual void OnEventRaised(const T& value) = 0;
};

}  // namespace game
