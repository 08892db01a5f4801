#pragma once
// Fluent description of one registered type: its base, its designer fields
// (JSON key, member; the default is whatever the constructor leaves), its
// operations for data-wired calls and, for components, the execution order.

#include "engine/core/Component.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/FieldCodec.h"
#include "engine/core/serialization/TypeInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class TypeRegistry;

// Converts the argument of a data-wired call to the parameter type P.
template <class P>
bool OperationArgumentAs(const OperationArg& arg, std::optional<P>& out) {
  if (arg.type == typeid(P)) {
    out.emplace(*static_cast<const P*>(arg.value));
    return true;
  }
  if constexpr (std::is_arithmetic_v<P> || std::is_enum_v<P>) {
    auto from = [&](auto number) {
      if constexpr (std::is_enum_v<P>) {
        out.emplace(static_cast<P>(static_cast<std::underlying_type_t<P>>(number)));
      } else {
        out.emplace(static_cast<P>(number));
      }
    };
    if (arg.type == typeid(int)) return from(*static_cast<const int*>(arg.value)), true;
    if (arg.type == typeid(float)) return from(*static_cast<const float*>(arg.value)), true;
    if (arg.type == typeid(double)) return from(*static_cast<const double*>(arg.value)), true;
    if (arg.type == typeid(bool)) return from(*static_cast<const bool*>(arg.value) ? 1 : 0), true;
    if (arg.type == typeid(int64_t)) return from(*static_cast<const int64_t*>(arg.value)), true;
    if (arg.type == typeid(uint32_t)) return from(*static_cast<const uint32_t*>(arg.value)), true;
    return false;
  } else if constexpr (IsRef<P>::value) {
    using U = typename IsRef<P>::Target;
    if (!arg.isObject) return false;
    if (!arg.object) return out.emplace(), true;
    if (U* u = dynamic_cast<U*>(arg.object)) return out.emplace(u), true;
    return false;
  } else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<P>>>) {
    using U = std::remove_pointer_t<P>;
    if (!arg.isObject) return false;
    if (!arg.object) return out.emplace(nullptr), true;
    if (U* u = dynamic_cast<U*>(arg.object)) return out.emplace(u), true;
    return false;
  } else {
    return false;
  }
}

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {
    info_.fromObject_ = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      info_.fromObject_ = [](Object* o) -> void* { return static_cast<T*>(o); };
      // The bare roots are never made from data.
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                    !std::is_same_v<T, Component> && !std::is_same_v<T, DataAsset>) {
        const TypeInfo* self = &info_;
        info_.create_ = [self]() -> std::unique_ptr<Object> {
          auto object = std::make_unique<T>();
          object->SetTypeInfo(self);
          return object;
        };
      }
    }
    if constexpr (std::is_base_of_v<Component, T>) {
      info_.phaseMask_ = PhaseMaskOf<T>();
      info_.executionOrder_ = ExecutionOrderOf<T>();
    }
  }

  // Fields and operations of B are inherited; B is registered on its own.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B must be a base of T");
    info_.baseType_ = std::type_index(typeid(B));
    info_.base_ = nullptr;
    info_.toBase_ = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
    return *this;
  }

  // `member` may belong to T or to a base of T that is not registered itself.
  template <class C, class M>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to T or a base of T");
    FieldInfo field;
    field.name = std::move(name);
    field.read = [member](void* self, const Json& value, LoadContext& ctx) {
      return Codec<M>::Read(value, static_cast<T*>(self)->*member, ctx);
    };
    field.write = [member](const void* self, Json& out, WriteContext& ctx) {
      Codec<M>::Write(out, static_cast<const T*>(self)->*member, ctx);
    };
    info_.fields_.push_back(std::move(field));
    return *this;
  }

  // A field read and written by code of its own: a value that must be checked
  // or parsed as a whole (a JSON definition), or one whose stored form is not
  // the member itself. `read` reports faults through ctx.Error and returns false.
  TypeBuilder& FieldWith(std::string name, std::function<bool(T&, const Json&, LoadContext&)> read,
                         std::function<void(const T&, Json&, WriteContext&)> write) {
    FieldInfo field;
    field.name = std::move(name);
    field.read = [read = std::move(read)](void* self, const Json& value, LoadContext& ctx) {
      return read(*static_cast<T*>(self), value, ctx);
    };
    field.write = [write = std::move(write)](const void* self, Json& out, WriteContext& ctx) {
      write(*static_cast<const T*>(self), out, ctx);
    };
    info_.fields_.push_back(std::move(field));
    return *this;
  }

  // Operations: member functions with no or one parameter (a return value is dropped).
  template <class R, class C>
  TypeBuilder& Operation(std::string name, R (C::*method)()) {
    return AddOperation0(std::move(name), [method](T& self) { (self.*method)(); });
  }
  template <class R, class C>
  TypeBuilder& Operation(std::string name, R (C::*method)() const) {
    return AddOperation0(std::move(name), [method](T& self) { (self.*method)(); });
  }
  template <class R, class C, class A>
  TypeBuilder& Operation(std::string name, R (C::*method)(A)) {
    return AddOperation1<std::decay_t<A>>(std::move(name), [method](T& self, const std::decay_t<A>& a) { (self.*method)(a); });
  }
  template <class R, class C, class A>
  TypeBuilder& Operation(std::string name, R (C::*method)(A) const) {
    return AddOperation1<std::decay_t<A>>(std::move(name), [method](T& self, const std::decay_t<A>& a) { (self.*method)(a); });
  }
  // Free-form operations (e.g. a property setter).
  TypeBuilder& Operation(std::string name, std::function<void(T&)> fn) { return AddOperation0(std::move(name), std::move(fn)); }
  template <class A>
  TypeBuilder& OperationWith(std::string name, std::function<void(T&, const A&)> fn) {
    return AddOperation1<A>(std::move(name), std::move(fn));
  }

  // Lower runs first in every per-frame phase; defaults to T::kExecutionOrder or 0.
  TypeBuilder& ExecutionOrder(int order) {
    info_.executionOrder_ = order;
    return *this;
  }

  TypeInfo& Info() { return info_; }

 private:
  TypeBuilder& AddOperation0(std::string name, std::function<void(T&)> fn) {
    OperationInfo op;
    op.name = std::move(name);
    op.arity = 0;
    op.call = [fn = std::move(fn)](void* self, const OperationArg*, std::string&) {
      fn(*static_cast<T*>(self));
      return true;
    };
    Replace(std::move(op));
    return *this;
  }
  template <class P>
  TypeBuilder& AddOperation1(std::string name, std::function<void(T&, const P&)> fn) {
    OperationInfo op;
    op.name = std::move(name);
    op.arity = 1;
    op.parameterType = DemangledTypeName(typeid(P));
    op.call = [fn = std::move(fn), param = op.parameterType](void* self, const OperationArg* arg, std::string& error) {
      std::optional<P> value;
      if (!arg || !OperationArgumentAs<P>(*arg, value)) {
        error = arg ? "takes a parameter of type " + param + ", not " + DemangledTypeName(arg->type)
                    : "takes a parameter of type " + param + " but the call gives no argument";
        return false;
      }
      fn(*static_cast<T*>(self), *value);
      return true;
    };
    Replace(std::move(op));
    return *this;
  }
  void Replace(OperationInfo op) {
    for (auto& existing : info_.operations_) {
      if (existing.name == op.name) {
        existing = std::move(op);
        return;
      }
    }
    info_.operations_.push_back(std::move(op));
  }

  [[maybe_unused]] TypeRegistry& registry_;
  TypeInfo& info_;
};

}  // namespace engine
