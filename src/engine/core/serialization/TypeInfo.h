#pragma once
// What the registry knows of one type: its name in content files, its kind,
// its base type, its designer fields (listed once), its operations (methods
// callable from data-wired callbacks) and, for components, the per-frame
// phases it takes part in and its execution order.

#include "engine/core/Object.h"
#include "engine/core/serialization/JsonFwd.h"
#include "engine/core/serialization/OperationArg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class LoadContext;
class TypeRegistry;
class WriteContext;

// Demangled C++ name of a type, for messages.
std::string DemangledTypeName(std::type_index type);

enum class TypeKind : uint8_t { Component, DataAsset, Record };

// What a field does with a designer value outside its range: clamp it to the
// nearest bound, or refuse it and keep the value it had (the constructor's
// default, or the prefab's). Either way the load warns, naming the field.
enum class OutOfRange : uint8_t { Clamp, Refuse };

struct FieldRange {
  double min = 0.0;
  double max = 0.0;
  OutOfRange mode = OutOfRange::Clamp;
};

struct FieldInfo {
  std::string name;
  // `self` points at an object of the type that declared the field.
  std::function<bool(void* self, const Json& value, LoadContext& ctx)> read;
  std::function<void(const void* self, Json& out, WriteContext& ctx)> write;
  // Checked by `read` when set (shared with it, so Range() can follow Field()).
  std::shared_ptr<std::optional<FieldRange>> range;
  // A check against the object's other fields (RangeFrom()): run once every
  // field the data gives is read, whatever order the file lists them in.
  std::function<void(void* self, LoadContext& ctx)> settle;
  // Read through the class's setter, whose own checks apply.
  bool viaSetter = false;
  // Set by the component while it runs: carried by clones, refused (with a
  // warning) in designer data.
  bool runtimeState = false;
};

struct OperationInfo {
  std::string name;
  int arity = 0;              // 0 or 1
  std::string parameterType;  // for messages
  // False with `error` set when the argument does not fit the parameter.
  std::function<bool(void* self, const OperationArg* arg, std::string& error)> call;
};

enum class InvokeResult : uint8_t { Called, UnknownOperation, BadArgument };

class TypeInfo {
 public:
  TypeInfo(const TypeRegistry& registry, std::string name, std::type_index type, TypeKind kind)
      : registry_(&registry), name_(std::move(name)), type_(type), kind_(kind) {}

  const std::string& Name() const { return name_; }
  std::type_index Type() const { return type_; }
  TypeKind Kind() const { return kind_; }
  // Null for a root type, or when the base was never registered (warned once).
  const TypeInfo* Base() const;
  // This type or one of its bases.
  bool IsA(const TypeInfo& other) const;
  bool IsAbstract() const { return !create_; }
  // A Describe() ran for this type or it was registered from a Fields() list.
  bool IsDescribed() const { return described_; }

  const std::vector<FieldInfo>& OwnFields() const { return fields_; }
  const std::vector<OperationInfo>& OwnOperations() const { return operations_; }
  // Looks on this type, then on its bases.
  const OperationInfo* FindOperation(const std::string& name) const;
  bool HasField(const std::string& name) const;

  uint32_t PhaseMask() const { return phaseMask_; }
  int ExecutionOrder() const { return executionOrder_; }

  // A fresh object with the constructor's defaults and its type info set;
  // null for abstract types and records.
  std::unique_ptr<Object> CreateObject() const;
  // Components and assets: the pointer of this type's own class inside `object`.
  void* SelfOf(Object& object) const { return fromObject_ ? fromObject_(&object) : nullptr; }
  const void* SelfOf(const Object& object) const { return SelfOf(const_cast<Object&>(object)); }

  // Reads {"field": value, ...} into `self` (a pointer of this type); fields of
  // bases included, unknown keys warn, missing keys keep their value. Then the
  // checks across fields run (the bases' first), whichever keys were given.
  bool ReadFields(void* self, const Json& fields, LoadContext& ctx) const;
  // Writes every field, the bases' first, in declared order.
  void WriteFields(const void* self, Json& out, WriteContext& ctx) const;
  // Clones: state outside the fields, copied by the type's Clone() rules
  // (the bases' first). `from` and `to` point at objects of this type.
  // Returns why the object cannot be cloned, empty when it was.
  std::string CopyCloneState(const void* from, void* to) const;
  // Why objects of this type (or of a base) cannot be cloned; empty when they can.
  std::string CloneRefusal() const;
  // Calls the named operation (on this type or a base) on `target`.
  InvokeResult Invoke(Object& target, const std::string& operation, const OperationArg* arg, std::string& error) const;

 private:
  template <class T>
  friend class TypeBuilder;
  friend class TypeRegistry;

  void SettleFields(void* self, LoadContext& ctx) const;

  const TypeRegistry* registry_;
  std::string name_;
  std::type_index type_;
  TypeKind kind_;
  std::optional<std::type_index> baseType_;
  mutable const TypeInfo* base_ = nullptr;
  mutable bool baseWarned_ = false;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
  std::function<std::unique_ptr<Object>()> create_;
  void* (*fromObject_)(Object*) = nullptr;
  void* (*toBase_)(void*) = nullptr;
  std::vector<std::function<std::string(const void* from, void* to)>> cloneRules_;
  std::string cloneRefusal_;
  uint32_t phaseMask_ = 0;
  int executionOrder_ = 0;
  bool described_ = false;
};

}  // namespace engine
