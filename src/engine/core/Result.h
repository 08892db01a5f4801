#pragma once
// The outcome of a loader: a value, or the text of what went wrong. Error
// texts follow the load context's form, "file: object, component, field: what",
// so a message read in a log always says where to look.

#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor): returned as-is
  static Result Failure(std::string error) {
    Result r;
    r.error_ = std::move(error);
    return r;
  }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  const std::string& Error() const { return error_; }

  T& Value() & { return *value_; }
  const T& Value() const& { return *value_; }
  T&& Value() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

// For loaders with nothing to hand back but success.
struct Done {};
using Status = Result<Done>;
inline Status Success() { return Status(Done{}); }

}  // namespace engine
