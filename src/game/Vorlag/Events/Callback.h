#pragma once
// A code callback with an identity, so a channel can refuse a second
// registration of the same callback and remove it again later. Copies share
// the identity; two callbacks made from equal lambdas do not.

#include <functional>
#include <memory>

namespace game {

template <class... Args>
class Callback {
 public:
  Callback() = default;
  template <class F,
            class = std::enable_if_t<std::is_invocable_v<F, Args...> && !std::is_same_v<std::decay_t<F>, Callback>>>
  Callback(F&& fn)  // NOLINT: implicit, so a lambda can be passed where a callback is asked
      : fn_(std::make_shared<std::function<void(Args...)>>(std::forward<F>(fn))) {}

  void operator()(Args... args) const {
    if (fn_ && *fn_) (*fn_)(args...);
  }
  explicit operator bool() const { return fn_ && *fn_; }
  bool operator==(const Callback& other) const { return fn_ == other.fn_; }

 private:
  std::shared_ptr<std::function<void(Args...)>> fn_;
};

}  // namespace game
