/*
 * Keeps the tables that lead from a name or a C++ type to its TypeInfo, and from an enum type to
 * its list of names. types_ owns the TypeInfo objects, while byName_ and byType_ hold plain
 * pointers to them. Each object has its own heap allocation, so those pointers stay valid when the
 * vector grows. Add() creates or resets a description, and the Find calls give null for what was
 * never registered.
 */
#include "engine/core/serialization/TypeRegistry.h"

#include "engine/core/Log.h"

namespace engine {

// A linear search in listed order, so when two names share a number the first one listed is
// returned. The pointer leads into `values` and lasts only while that table is unchanged.
const std::string* EnumInfo::NameOf(int64_t value) const {
  for (const auto& [name, number] : values) {
    if (number == value) return &name;
  }
  return nullptr;
}

// The match is exact, case included. `value` is left untouched when nothing matches, so check the
// result first.
bool EnumInfo::ValueOf(std::string_view text, int64_t& value) const {
  for (const auto& [name, number] : values) {
    if (name == text) {
      value = number;
      return true;
    }
  }
  return false;
}

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, TypeKind kind) {
  if (auto it = byType_.find(type); it != byType_.end()) {
    // Registered again: start the description afresh (same TypeInfo, so
    // objects already pointing at it stay valid).
    TypeInfo& info = *it->second;
    if (info.name_ != name) {
      byName_.erase(info.name_);
      info.name_ = name;
      byName_[name] = &info;
    }
    info.kind_ = kind;
    info.baseType_.reset();
    info.base_ = nullptr;
    info.fields_.clear();
    info.operations_.clear();
    info.create_ = nullptr;
    info.toBase_ = nullptr;
    info.cloneRules_.clear();
    info.cloneRefusal_.clear();
    info.described_ = false;
    return info;
  }
  // Only the name lookup changes hands: the earlier type's TypeInfo stays in types_ and byType_,
  // so it can still be found by its C++ type.
  if (auto it = byName_.find(name); it != byName_.end()) {
    Log::Warning("type name '{}' is registered for two C++ types ({} and {}); the later one wins", name,
                 DemangledTypeName(it->second->Type()), DemangledTypeName(type));
  }
  auto info = std::make_unique<TypeInfo>(*this, name, type, kind);
  TypeInfo& ref = *info;
  byName_[name] = &ref;
  byType_.emplace(type, &ref);
  types_.push_back(std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) const {
  if (const TypeInfo* info = object.GetTypeInfo()) return info;
  return Find(std::type_index(typeid(object)));
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

std::string TypeRegistry::DisplayName(std::type_index type) const {
  if (const TypeInfo* info = Find(type)) return info->Name();
  if (const EnumInfo* info = FindEnum(type)) return info->name;
  return DemangledTypeName(type);
}

}  // namespace engine
