#pragma once
// The one registry of component types, data-asset types, plain records and
// enum names. Each class describes its own fields in a static Describe()
// beside its code (see TypeBuilder.h); each engine area and the game list
// their classes in one function (e.g. `void RegisterPhysicsTypes(TypeRegistry&)`):
//
//   registry.Register<Door>("Door");          // kind from the class, Door::Describe fills it
//   registry.Register<SceneInfo>("SceneInfo"); // a record with Fields(): read from that list
//
// Scenes, prefabs, data assets, clones and data-wired calls all read the same
// tables. Registering a type again replaces its earlier description.

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/core/serialization/TypeInfo.h"
#include "engine/persistence/RecordField.h"

#include <cstdint>
#include <initializer_list>
#include <tuple>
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

  // Component, data asset or record, as T is; then T's own description: its
  // static Describe(TypeBuilder<T>&), and for records its Fields() list.
  template <class T>
  TypeBuilder<T> Register(std::string name) {
    TypeBuilder<T> builder = [&] {
      if constexpr (std::is_base_of_v<Component, T>)
        return RegisterComponent<T>(std::move(name));
      else if constexpr (std::is_base_of_v<DataAsset, T>)
        return RegisterAsset<T>(std::move(name));
      else
        return RegisterRecord<T>(std::move(name));
    }();
    if constexpr (engine::Record<T>) {
      std::apply([&builder](const auto&... field) { (builder.Field(std::string(field.name), field.member), ...); },
                 RecordFields<T>::Get());
      builder.Info().described_ = true;
    }
    if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
      T::Describe(builder);
      builder.Info().described_ = true;
    }
    return builder;
  }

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
