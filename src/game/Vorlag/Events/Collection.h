#pragma once
// A shared list that can be saved whole under a key, like a shared value.

#include "Vorlag/Events/ValueTraits.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <algorithm>
#include <any>
#include <string>
#include <typeindex>
#include <vector>

namespace game {

class BaseCollection : public engine::DataAsset {
 public:
  virtual bool SaveLoadAllow() const = 0;
  virtual std::type_index Type() const = 0;
  virtual size_t Count() const = 0;
  virtual std::any Get(size_t index) const = 0;
  // Stores without saving; a value of the wrong type or an index out of range is refused.
  virtual void SetBase(size_t index, const std::any& value) = 0;
  virtual void Save() = 0;
  virtual void Load() = 0;
};

template <class T>
class Collection : public BaseCollection {
 public:
  template <class Self>
  static void Describe(engine::TypeBuilder<Self>& type) {
    type.Field("_list", &Self::_list)
        .Field("_saveLoadAllow", &Self::_saveLoadAllow)
        .Field("_saveLoadKey", &Self::_saveLoadKey);
  }
  std::vector<T> _list;
  bool _saveLoadAllow = false;
  std::string _saveLoadKey;

  // const_reference, not const T&: a list of bool hands out its bits by value.
  typename std::vector<T>::const_reference operator[](size_t index) const { return _list.at(index); }
  // Stores, then saves when allowed.
  void Set(size_t index, const T& value) {
    if (index >= _list.size()) {
      engine::Log::Warning("'{}': index {} is past the end ({} elements)", GetName(), index, _list.size());
      return;
    }
    _list[index] = value;
    SaveIfAllowed();
  }
  size_t Count() const override { return _list.size(); }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  int IndexOf(const T& item) const {
    for (size_t i = 0; i < _list.size(); ++i)
      if (SameValue(_list[i], item)) return static_cast<int>(i);
    return -1;
  }
  std::vector<T> ToArray() const { return _list; }
  const std::vector<T>& List() const { return _list; }
  auto begin() const { return _list.begin(); }
  auto end() const { return _list.end(); }

  // Appends only an item not already held; saves only when something changed.
  void Add(const T& item) {
    if (Contains(item)) return;
    _list.push_back(item);
    SaveIfAllowed();
  }
  void Remove(const T& item) {
    int index = IndexOf(item);
    if (index < 0) return;
    _list.erase(_list.begin() + index);
    SaveIfAllowed();
  }
  void Insert(size_t index, const T& item) {
    _list.insert(_list.begin() + static_cast<std::ptrdiff_t>(std::min(index, _list.size())), item);
    SaveIfAllowed();
  }
  void RemoveAt(size_t index) {
    if (index >= _list.size()) return;
    _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(index));
    SaveIfAllowed();
  }
  void Clear() {
    _list.clear();
    SaveIfAllowed();
  }

  bool SaveLoadAllow() const override { return _saveLoadAllow; }
  void OnEnable() override;  // SharedValueSaving.inl
  std::type_index Type() const override { return typeid(T); }
  std::any Get(size_t index) const override { return index < _list.size() ? std::any(_list[index]) : std::any(); }
  void SetBase(size_t index, const std::any& value) override {
    const T* typed = std::any_cast<T>(&value);
    if (typed && index < _list.size()) _list[index] = *typed;
  }
  // Defined in SharedValueSaving.inl, compiled once per element type.
  void Save() override;
  void Load() override;

 private:
  void SaveIfAllowed() {
    if (_saveLoadAllow) Save();
  }
};

}  // namespace game
