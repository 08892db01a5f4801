#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning
// `Routine` that co_awaits waits:
//
//   Routine Blink() {
//     while (true) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink());
//
// The world's scheduler resumes routines in fixed places of the frame (see
// World.h). A routine may co_await another Routine, which then runs as its
// child and resumes the parent when it ends.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

// clang 14's coverage instrumentation (the fuzz builds) cannot lay out the
// split parts of some coroutines ("cannot represent a difference across
// sections"). Routines it rejects are marked with this; none of them is what
// the fuzzers explore.
#if defined(__clang__)
#define ENGINE_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define ENGINE_NO_COVERAGE
#endif

namespace engine {

enum class WaitKind : uint8_t {
  None,        // runnable now (only while starting)
  NextFrame,   // after the next Update phase
  ScaledTime,  // game time reached (stops advancing at time scale 0)
  RealTime,    // unscaled time reached
  FixedStep,   // after the next fixed step's physics
  EndOfFrame,  // end of the current frame
  Until,       // predicate true, tested after each Update phase
  Child,       // a nested routine has ended
};

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wakeTime = 0.0;
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;
    bool finished = false;
    bool armed = false;  // the scheduler has turned the wait into a deadline

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Suspend at the end so the scheduler sees `finished` and destroys the frame itself.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept { h.promise().finished = true; }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(handle_); }
  // Gives the frame to the scheduler; the Routine no longer owns it.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it as a child of the awaiting routine.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Handle to a started routine; reads as not running once it ended or was stopped.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(uint64_t id) : id_(id) {}
  uint64_t Id() const { return id_; }
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const CoroutineHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double amount = 0.0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits; each is a small value, so a component may make one once and reuse it.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  detail::WaitAwaiter operator co_await() const { return {WaitKind::ScaledTime, seconds, {}}; }
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  detail::WaitAwaiter operator co_await() const { return {WaitKind::RealTime, seconds, {}}; }
};
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {WaitKind::NextFrame, 0.0, {}}; }
};
struct WaitForFixedUpdate {
  detail::WaitAwaiter operator co_await() const { return {WaitKind::FixedStep, 0.0, {}}; }
};
struct WaitForEndOfFrame {
  detail::WaitAwaiter operator co_await() const { return {WaitKind::EndOfFrame, 0.0, {}}; }
};
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  detail::WaitAwaiter operator co_await() const { return {WaitKind::Until, 0.0, predicate}; }
};
struct WaitWhile {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  detail::WaitAwaiter operator co_await() const {
    auto p = predicate;
    return {WaitKind::Until, 0.0, [p] { return !p(); }};
  }
};

}  // namespace engine
