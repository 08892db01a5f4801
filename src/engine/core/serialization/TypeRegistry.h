#pragma once
// The one registry of component types, data-asset types, plain records and
// enum names. Each engine area and the game register their types in one
// function (e.g. `void RegisterPhysicsTypes(TypeRegistry&)`); scenes, prefabs,
// data assets, clones and data-wired calls all read the same tables.
//
//   registry.RegisterComponent<Door>("Door")
//       .Base<Interactable>()
//       .Field("openAngle", &Door::openAngle)
//       .Field("onOpened", &Door::onOpened)
//       .Operation("Open", &Door::Open);
//
// Registering a type again replaces its earlier description.

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/core/serialization/TypeInfo.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int64_t>> values;
  const std::string* NameOf(int64_t value) const;
  bool ValueOf(std::string_view text, int64_t& value) const;
};

class TypeRegistry {
 public:
  TypeRegistry();
  ~TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // The registry the game and the loaders use unless given another one.
  static TypeRegistry& Instance();

  template <class T>
  TypeBuilder<T> RegisterComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return TypeBuilder<T>(*this, Add(std::move(name), typeid(T), TypeKind::Component));
  }
  template <class T>
  TypeBuilder<T> RegisterAsset(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from engine::DataAsset");
    return TypeBuilder<T>(*this, Add(std::move(name), typeid(T), TypeKind::DataAsset));
  }
  template <class T>
  TypeBuilder<T> RegisterRecord(std::string name) {
    static_assert(!std::is_base_of_v<Object, T>, "records are plain values, not objects");
    return TypeBuilder<T>(*this, Add(std::move(name), typeid(T), TypeKind::Record));
  }
  // Enum values are written by name once a table is registered; numbers are always read.
  template <class E>
  void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    EnumInfo info;
    info.name = std::move(name);
    for (const auto& [text, value] : values) info.values.emplace_back(text, static_cast<int64_t>(value));
    enums_[typeid(E)] = std::move(info);
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The object's own type info, else the registered type of its dynamic type.
  const TypeInfo* FindFor(const Object& object) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  // Name of a registered type or enum, else the demangled C++ name.
  std::string DisplayName(std::type_index type) const;
  const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return types_; }

 private:
  TypeInfo& Add(std::string name, std::type_index type, TypeKind kind);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
};

}  // namespace engine
