#pragma once
// A field that stands for either a constant or a linked shared value.

#include "Vorlag/Events/Callback.h"
#include "Vorlag/Events/IGameEventListener.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <memory>

namespace game {

class BaseReference {
 public:
  virtual ~BaseReference() = default;
};

template <class T, class TVariable>
class BaseReferenceOf : public BaseReference {
 public:
  template <class Self>
  static void Describe(engine::TypeBuilder<Self>& type) {
    type.Field("_useConstant", &Self::_useConstant)
        .Field("_constantValue", &Self::_constantValue)
        .Field("_variable", &Self::_variable);
  }
  bool _useConstant = false;
  T _constantValue{};
  engine::Ref<TVariable> _variable;

  BaseReferenceOf() = default;  // link mode
  explicit BaseReferenceOf(const T& value) : _useConstant(true), _constantValue(value) {}

  // The constant when asked for, or when no shared value is linked.
  T Value() const {
    TVariable* variable = _variable.Get();
    if (_useConstant || !variable) return _constantValue;
    return variable->Value();
  }
  operator T() const { return Value(); }  // NOLINT: a reference reads as its value

  // Sets the linked value (full set path), or stores a constant and switches to it.
  void Value(const T& value) {
    TVariable* variable = _variable.Get();
    if (!_useConstant && variable) {
      variable->Value(value);
      return;
    }
    _constantValue = value;
    _useConstant = true;
  }

  bool IsValueDefined() const { return _useConstant || static_cast<bool>(_variable); }
  TVariable* Variable() const { return _variable.Get(); }

  template <class TRef>
  TRef CreateCopy() const {
    TRef copy;
    copy._useConstant = _useConstant;
    copy._constantValue = _constantValue;
    copy._variable = _variable;
    return copy;
  }

  void AddListener(IGameEventListener* listener) {
    if (TVariable* v = _variable.Get()) v->AddListener(listener);
  }
  void RemoveListener(IGameEventListener* listener) {
    if (TVariable* v = _variable.Get()) v->RemoveListener(listener);
  }
  void AddListener(const Callback<>& action) {
    if (TVariable* v = _variable.Get()) v->AddListener(action);
  }
  void RemoveListener(const Callback<>& action) {
    if (TVariable* v = _variable.Get()) v->RemoveListener(action);
  }
};

}  // namespace game
