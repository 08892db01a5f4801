#pragma once
// Callback lists. An Event holds two kinds of callbacks, kept apart:
//  - persistent calls, bound in scene or asset data: a target object, the
//    name of an operation registered for the target's type, and an optional
//    fixed argument (bool, int, float, string, object) or "dynamic" (the
//    argument the event was invoked with);
//  - listeners added from code (AddListener returns an id for RemoveListener).
// Invoke runs the persistent calls first, then the code listeners, each in the
// order they were added. A listener may add or remove listeners while the
// event runs: a removed one does not run after its removal, an added one runs
// from the next Invoke. RemoveAllListeners drops code listeners only; data
// wiring stays. A persistent call whose target is gone or whose operation is
// unknown logs a warning and is skipped.
//
// Copying an Event copies its persistent calls only: code listeners capture
// state of their owner and never travel with a copy.

#include "engine/core/Ref.h"
#include "engine/core/serialization/OperationArg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class PersistentArgumentMode : uint8_t { None, Bool, Int, Float, String, Object, Dynamic };

struct PersistentCall {
  Ref<Object> target;
  std::string targetName;  // for warnings once the target is gone
  std::string operation;
  PersistentArgumentMode mode = PersistentArgumentMode::None;
  bool boolArgument = false;
  int intArgument = 0;
  float floatArgument = 0.0f;
  std::string stringArgument;
  Ref<Object> objectArgument;
};

using ListenerId = uint64_t;

class EventBase {
 public:
  EventBase() = default;
  EventBase(const EventBase& other) : persistentCalls_(other.persistentCalls_) {}
  EventBase& operator=(const EventBase& other) {
    if (this != &other) persistentCalls_ = other.persistentCalls_;
    return *this;
  }
  // Moves take the data wiring only; invokes running on `other` stay with it.
  EventBase(EventBase&& other) noexcept : persistentCalls_(std::move(other.persistentCalls_)) {}
  EventBase& operator=(EventBase&& other) noexcept {
    if (this != &other) persistentCalls_ = std::move(other.persistentCalls_);
    return *this;
  }
  virtual ~EventBase() {
    // A call may free the event it belongs to (a button whose click destroys
    // its panel at once): the invokes still on the stack stop where they are.
    for (InvokeScope* scope = invoking_; scope; scope = scope->outer) scope->gone = true;
  }

  const std::vector<PersistentCall>& PersistentCalls() const { return persistentCalls_; }
  std::vector<PersistentCall>& MutablePersistentCalls() { return persistentCalls_; }
  void AddPersistentCall(PersistentCall call) { persistentCalls_.push_back(std::move(call)); }
  size_t PersistentCallCount() const { return persistentCalls_.size(); }

 protected:
  // One running Invoke; `gone` is set when the event is freed under it.
  struct InvokeScope {
    explicit InvokeScope(const EventBase& event) : owner(event), outer(event.invoking_) { event.invoking_ = this; }
    ~InvokeScope() {
      if (!gone) owner.invoking_ = outer;
    }
    InvokeScope(const InvokeScope&) = delete;
    InvokeScope& operator=(const InvokeScope&) = delete;
    const EventBase& owner;
    InvokeScope* outer;
    bool gone = false;
  };
  // `dynamicArg` is the invoked argument, or null for events without one.
  // Returns false when a call freed the event.
  bool InvokePersistent(const OperationArg* dynamicArg) const;

 private:
  std::vector<PersistentCall> persistentCalls_;
  mutable InvokeScope* invoking_ = nullptr;
};

template <class... Args>
class Event final : public EventBase {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event& other) : EventBase(other) {}
  Event& operator=(const Event& other) {
    EventBase::operator=(other);
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  ListenerId AddListener(Callback callback) {
    auto entry = std::make_shared<Entry>();
    entry->id = ++nextId_;
    entry->callback = std::move(callback);
    listeners_.push_back(std::move(entry));
    ++liveCount_;
    return listeners_.back()->id;
  }
  // True when a listener of that id was registered.
  bool RemoveListener(ListenerId id) {
    for (auto& entry : listeners_) {
      if (entry && entry->id == id && !entry->removed) {
        entry->removed = true;
        --liveCount_;
        Compact();
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() {
    for (auto& entry : listeners_) entry->removed = true;
    liveCount_ = 0;
    Compact();
  }
  size_t ListenerCount() const { return liveCount_; }

  void Invoke(Args... args) {
    if (PersistentCallCount() > 0) {
      if constexpr (sizeof...(Args) == 1) {
        const auto& first = std::get<0>(std::forward_as_tuple(args...));
        OperationArg arg = OperationArg::Of<std::decay_t<decltype(first)>>(first);
        if (!InvokePersistent(&arg)) return;
      } else {
        if (!InvokePersistent(nullptr)) return;
      }
    }
    if (listeners_.empty()) return;
    InvokeScope scope(*this);
    ++invokeDepth_;
    // Listeners added during the walk sit past `count` and wait for the next Invoke.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      // Shared, so a listener that frees the event finishes on a live callback.
      std::shared_ptr<Entry> entry = listeners_[i];
      if (entry->removed) continue;
      entry->callback(args...);
      if (scope.gone) return;
    }
    --invokeDepth_;
    Compact();
  }

  // A "dynamic" persistent call is handed the argument of a one-argument event.
  static constexpr size_t kArgumentCount = sizeof...(Args);

 private:
  struct Entry {
    ListenerId id = 0;
    Callback callback;
    bool removed = false;
  };
  void Compact() {
    if (invokeDepth_ > 0) return;
    std::erase_if(listeners_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
  }

  std::vector<std::shared_ptr<Entry>> listeners_;
  ListenerId nextId_ = 0;
  size_t liveCount_ = 0;
  int invokeDepth_ = 0;
};

}  // namespace engine
