#pragma once
// A shared value of T: clamped or read-only on set, saved under a key when
// allowed, raised as a channel on every set. The element types are a closed
// list (SharedValueTypes.h), compiled once each; the save code and the JSON
// library behind it stay out of the files that only use shared values.

#include "Vorlag/Events/BaseVariable.h"
#include "Vorlag/Events/ValueTraits.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>

namespace game {

template <class T>
class BaseVariableOf : public BaseVariable {
 public:
  T _value{};
  bool _readOnly = false;
  bool _raiseWarning = true;
  bool _isClamped = false;
  T _minClampedValue{};
  T _maxClampedValue{};
  bool _saveLoadAllow = false;
  std::string _saveLoadKey;
  T _saveLoadDefaultValue{};

  const T& Value() const { return _value; }
  operator const T&() const { return _value; }  // NOLINT: a shared value reads as its value

  // The full set path: clamp or refuse, change event (before the store), store,
  // save when changed, then raise — the raise happens on every set.
  void SetValueAndRaise(const T& v) {
    const T old = _value;
    T next = SetValue(v);
    _value = next;
    if (!SameValue(_value, old) && _saveLoadAllow) Save();
    Raise();
  }
  void Value(const T& v) { SetValueAndRaise(v); }

  // What a set would store (read-only and clamp applied); does not store.
  virtual T SetValue(const T& v) {
    if (_readOnly) {
      if (_raiseWarning) engine::Log::Warning("Tried to set value on {}, but value is readonly!", GetName());
      return _value;
    }
    if (Clampable() && IsClamped()) return ClampValue(v);
    return v;
  }
  T SetValue(const BaseVariableOf<T>& other) { return SetValue(other.Value()); }

  virtual T ClampValue(const T& v) const { return ClampValueOf(v, MinClampValue(), MaxClampValue()); }
  T MinClampValue() const { return kClampable<T> ? _minClampedValue : T{}; }
  T MaxClampValue() const { return kClampable<T> ? _maxClampedValue : T{}; }

  bool IsClamped() const override { return _isClamped; }
  bool Clampable() const override { return kClampable<T>; }
  bool ReadOnly() const override { return _readOnly; }
  std::type_index Type() const override { return typeid(T); }
  std::any BaseValue() const override { return _value; }
  void SetBaseValue(const std::any& value) override {
    const T* typed = std::any_cast<T>(&value);
    if (!typed) {
      engine::Log::Warning("'{}' refused a value of another type", GetName());
      return;
    }
    _value = SetValue(*typed);
    Raise();
  }
  bool SaveLoadAllow() const override { return _saveLoadAllow; }
  // Defined in SharedValueSaving.inl, compiled once per element type.
  void OnEnable() override;
  void Save() override;
  void Load() override;
};

// Adds the typed change event, invoked with the new value when a set changes it.
template <class T, class TEvent>
class BaseVariableWithEvent : public BaseVariableOf<T> {
 public:
  // Every shared value (and a class deriving one) is described by this table.
  template <class Self>
  static void Describe(engine::TypeBuilder<Self>& type) {
    using Base = BaseVariableOf<T>;
    type.Field("_value", &Base::_value)
        .Field("_readOnly", &Base::_readOnly)
        .Field("_raiseWarning", &Base::_raiseWarning)
        .Field("_isClamped", &Base::_isClamped)
        .Field("_minClampedValue", &Base::_minClampedValue)
        .Field("_maxClampedValue", &Base::_maxClampedValue)
        .Field("_saveLoadAllow", &Base::_saveLoadAllow)
        .Field("_saveLoadKey", &Base::_saveLoadKey)
        .Field("_saveLoadDefaultValue", &Base::_saveLoadDefaultValue)
        .Field("_event", &Self::_event)
        .Operation("Raise", [](Self& v) { v.Raise(); })
        .template OperationWith<T>("SetValue", [](Self& v, const T& value) { v.Value(value); })
        .Operation("Save", [](Self& v) { v.Save(); })
        .Operation("Load", [](Self& v) { v.Load(); });
  }
  using BaseVariableOf<T>::SetValue;
  TEvent _event;

  T SetValue(const T& v) override {
    T next = BaseVariableOf<T>::SetValue(v);
    if (!SameValue(next, this->_value)) _event.Invoke(next);
    return next;
  }

  // Code callbacks on the change event; wired-in-data ones stay on RemoveAll.
  void AddListener(const Callback<T>& action) {
    if (!action) return;
    for (const auto& [cb, id] : codeListeners_)
      if (cb == action) return;
    codeListeners_.push_back({action, _event.AddListener([action](const T& v) { action(v); })});
  }
  void RemoveListener(const Callback<T>& action) {
    for (auto it = codeListeners_.begin(); it != codeListeners_.end(); ++it) {
      if (it->first == action) {
        _event.RemoveListener(it->second);
        codeListeners_.erase(it);
        return;
      }
    }
  }
  using GameEventBase::AddListener;
  using GameEventBase::RemoveListener;

  void RemoveAll() override {
    GameEventBase::RemoveAll();
    _event.RemoveAllListeners();
    codeListeners_.clear();
  }

 private:
  std::vector<std::pair<Callback<T>, uint64_t>> codeListeners_;
};

}  // namespace game
