#pragma once
// Untyped root of the shared values. A shared value is also an untyped channel,
// raised on every set.

#include "Vorlag/Events/GameEventBase.h"

#include <any>
#include <typeindex>

namespace game {

class BaseVariable : public GameEventBase {
 public:
  virtual bool IsClamped() const = 0;
  virtual bool Clampable() const = 0;
  virtual bool ReadOnly() const = 0;
  virtual std::type_index Type() const = 0;
  virtual std::any BaseValue() const = 0;
  // Stores what a set would store and raises; never saves. A value of the wrong type is refused.
  virtual void SetBaseValue(const std::any& value) = 0;
  virtual bool SaveLoadAllow() const = 0;
  virtual void Save() = 0;
  virtual void Load() = 0;
};

}  // namespace game
