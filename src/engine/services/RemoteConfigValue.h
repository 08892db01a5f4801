#pragma once
// One remote-configuration value: stored as text, read as the caller needs.

#include "engine/services/RemoteConfigTypes.h"

#include <cstdint>
#include <string>

namespace engine {

class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  RemoteConfigValue(std::string text, RemoteValueSource source) : text_(std::move(text)), source_(source) {}

  const std::string& AsString() const { return text_; }
  // "true", "1", "yes", "y", "on" (any case) read as true; every other text as false.
  bool AsBool() const;
  // An integer text as itself; a decimal text truncated toward zero when it fits;
  // anything else 0.
  int64_t AsLong() const;
  // A number text (C locale); anything else 0.
  double AsDouble() const;
  RemoteValueSource Source() const { return source_; }

 private:
  std::string text_;
  RemoteValueSource source_ = RemoteValueSource::Static;
};

}  // namespace engine
