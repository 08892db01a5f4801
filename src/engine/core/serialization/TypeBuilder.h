#pragma once
// Fluent description of one registered type: its base, its designer fields
// (JSON key, member; the default is whatever the constructor leaves) with
// their checks (a range, or the class's own setter), the runtime state clones
// carry, how state outside the fields is cloned, its operations for
// data-wired calls and, for components, the execution order.
//
// A class describes itself once, beside its own code:
//
//   // BoxCollider.h
//   static void Describe(engine::TypeBuilder<BoxCollider>& type);
//   // BoxCollider.cpp
//   void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
//     type.Base<Collider>().Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_).AtLeast(0.f);
//   }
//
// and its area lists it: `registry.Register<BoxCollider>("BoxCollider");`.

#include "engine/core/Component.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/FieldCodec.h"
#include "engine/core/serialization/TypeInfo.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class TypeRegistry;

// A fault in a Describe() itself (logged; the registration goes on).
void ReportRegistrationFault(const std::string& type, const std::string& what);

namespace detail {

// Numbers and vectors can carry a range; a vector's is checked per component.
template <class V>
struct RangeTraits {
  static constexpr int kCount = (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) ? 1 : 0;
  static double Get(const V& v, int) { return static_cast<double>(v); }
  static void Set(V& v, int, double d) { v = static_cast<V>(d); }
};
template <>
struct RangeTraits<Vector2> {
  static constexpr int kCount = 2;
  static double Get(const Vector2& v, int i) { return i == 0 ? v.x : v.y; }
  static void Set(Vector2& v, int i, double d) { (i == 0 ? v.x : v.y) = static_cast<float>(d); }
};
template <>
struct RangeTraits<Vector3> {
  static constexpr int kCount = 3;
  static double Get(const Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
  static void Set(Vector3& v, int i, double d) { (i == 0 ? v.x : i == 1 ? v.y : v.z) = static_cast<float>(d); }
};
template <>
struct RangeTraits<Vector4> {
  static constexpr int kCount = 4;
  static double Get(const Vector4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }
  static void Set(Vector4& v, int i, double d) {
    (i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w) = static_cast<float>(d);
  }
};

// "-1", "0.25", "(1, -2, 3)" (TypeInfo.cpp).
std::string NumberText(double value);
std::string RangeText(const FieldRange& range);

template <class V>
std::string ValueText(const V& value) {
  if constexpr (std::is_same_v<V, bool>) {
    return value ? "true" : "false";
  } else if constexpr (RangeTraits<V>::kCount == 1) {
    return NumberText(static_cast<double>(value));
  } else if constexpr (RangeTraits<V>::kCount > 1) {
    std::string text = "(";
    for (int i = 0; i < RangeTraits<V>::kCount; ++i) {
      if (i) text += ", ";
      text += NumberText(RangeTraits<V>::Get(value, i));
    }
    return text + ")";
  } else if constexpr (std::is_same_v<V, std::string>) {
    return "'" + value + "'";
  } else {
    return "the value given";
  }
}

// Checks `read` against the range. True when it may be stored (as read, or
// clamped); false when it is refused and `current` stays.
template <class V>
bool ApplyRange(V& read, const FieldRange& range, const V& current, LoadContext& ctx) {
  using R = RangeTraits<V>;
  bool outside = false;
  bool notANumber = false;
  for (int i = 0; i < R::kCount; ++i) {
    const double d = R::Get(read, i);
    if (std::isnan(d)) {
      notANumber = true;
    } else if (d < range.min || d > range.max) {
      outside = true;
    }
  }
  if (!outside && !notANumber) return true;
  const std::string given = ValueText(read);
  if (notANumber || range.mode == OutOfRange::Refuse) {
    ctx.Warning(given + " is out of range (" + RangeText(range) + "); kept " + ValueText(current));
    return false;
  }
  for (int i = 0; i < R::kCount; ++i) {
    const double d = R::Get(read, i);
    R::Set(read, i, d < range.min ? range.min : d > range.max ? range.max : d);
  }
  ctx.Warning(given + " is out of range (" + RangeText(range) + "); clamped to " + ValueText(read));
  return true;
}

}  // namespace detail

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
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && !std::is_same_v<T, Component> &&
                    !std::is_same_v<T, DataAsset>) {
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
    field.range = std::make_shared<std::optional<FieldRange>>();
    field.read = [member, range = field.range](void* self, const Json& value, LoadContext& ctx) {
      M& target = static_cast<T*>(self)->*member;
      if constexpr (detail::RangeTraits<M>::kCount > 0) {
        if (range->has_value()) {
          // Read aside first so a refused value leaves the member as it was.
          M read = target;
          if (!Codec<M>::Read(value, read, ctx)) return false;
          if (detail::ApplyRange(read, **range, target, ctx)) target = read;
          return true;
        }
      }
      return Codec<M>::Read(value, target, ctx);
    };
    field.write = [member](const void* self, Json& out, WriteContext& ctx) {
      Codec<M>::Write(out, static_cast<const T*>(self)->*member, ctx);
    };
    AddField(std::move(field), detail::RangeTraits<M>::kCount > 0);
    if constexpr (detail::RangeTraits<M>::kCount > 0) KeepForRangeFrom(&SettleMember<C, M>, member);
    return *this;
  }

  // A field read through the class's getter and setter: the setter's own
  // checks apply, and a value the setter changed is reported as a warning.
  template <class C, class G, class R, class S>
  TypeBuilder& Property(std::string name, G (C::*getter)() const, R (C::*setter)(S)) {
    static_assert(std::is_base_of_v<C, T>, "Property: the accessors must belong to T or a base of T");
    using V = std::remove_cvref_t<G>;
    FieldInfo field;
    field.name = std::move(name);
    field.viaSetter = true;
    field.range = std::make_shared<std::optional<FieldRange>>();
    field.read = [getter, setter, range = field.range](void* self, const Json& value, LoadContext& ctx) {
      T& object = *static_cast<T*>(self);
      const V before = (object.*getter)();
      V read = before;
      if (!Codec<V>::Read(value, read, ctx)) return false;
      if constexpr (detail::RangeTraits<V>::kCount > 0) {
        if (range->has_value() && !detail::ApplyRange(read, **range, before, ctx)) return true;
      }
      (object.*setter)(read);
      if constexpr (requires(const V& a, const V& b) { a == b; }) {
        const V stored = (object.*getter)();
        if (!(stored == read)) {
          ctx.Warning(detail::ValueText(read) + " was changed to " + detail::ValueText(stored) + " by its setter");
        }
      }
      return true;
    };
    field.write = [getter](const void* self, Json& out, WriteContext& ctx) {
      Codec<V>::Write(out, (static_cast<const T*>(self)->*getter)(), ctx);
    };
    AddField(std::move(field), detail::RangeTraits<V>::kCount > 0);
    if constexpr (detail::RangeTraits<V>::kCount > 0) {
      KeepForRangeFrom(&SettleProperty<C, G, R, S>, Accessors<C, G, R, S>{getter, setter});
    }
    return *this;
  }

  // The range of the field just added (a number, or each component of a
  // vector): out-of-range designer values are clamped, or refused so the
  // field keeps its value; both warn, naming the field.
  TypeBuilder& Range(double min, double max, OutOfRange mode = OutOfRange::Clamp) {
    if (!lastRange_) {
      RangeMisuse("Range() follows a number or vector Field() or Property()");
    } else {
      *lastRange_ = FieldRange{min, max, mode};
    }
    return *this;
  }
  TypeBuilder& AtLeast(double min, OutOfRange mode = OutOfRange::Clamp) {
    return Range(min, std::numeric_limits<double>::infinity(), mode);
  }

  // A range whose bounds are the object's other fields (a slider's value lies
  // between its minValue and maxValue). It is checked once every field the
  // data gives is read, so the file's key order does not matter, and also
  // when the data gives only the bounds; the warning reads like Range()'s.
  // Refuse keeps the value the field held after reading.
  using FieldBounds = std::function<FieldRange(const T&)>;
  TypeBuilder& RangeFrom(FieldBounds bounds) {
    if (!lastSettle_) {
      RangeMisuse("RangeFrom() follows a number or vector Field() or Property()");
    } else {
      info_.fields_.back().settle = [settle = lastSettle_, access = lastAccess_, bounds = std::move(bounds)](
                                        void* self, LoadContext& ctx) {
        settle(access.bytes, self, bounds(*static_cast<const T*>(self)), ctx);
      };
    }
    return *this;
  }

  // State the component sets while it runs (not designer data): clones carry
  // it, content files that name it get a warning and are not read.
  template <class C, class M>
  TypeBuilder& RuntimeState(std::string name, M C::*member) {
    Field(std::move(name), member);
    info_.fields_.back().runtimeState = true;
    lastRange_ = nullptr;
    lastSettle_ = nullptr;
    return *this;
  }

  // State outside the fields (set from code, or built from assets) that a
  // clone must carry: `copy` runs on the finished clone before any of its
  // lifecycle, bases' rules first.
  TypeBuilder& Clone(std::function<void(const T& from, T& to)> copy) {
    info_.cloneRules_.push_back([copy = std::move(copy)](const void* from, void* to) {
      copy(*static_cast<const T*>(from), *static_cast<T*>(to));
      return std::string();
    });
    return *this;
  }
  // A rule that may find this object's state cannot be copied: it returns the
  // reason (Instantiate then fails naming it), or an empty string.
  TypeBuilder& CloneOrRefuse(std::function<std::string(const T& from, T& to)> copy) {
    info_.cloneRules_.push_back([copy = std::move(copy)](const void* from, void* to) {
      return copy(*static_cast<const T*>(from), *static_cast<T*>(to));
    });
    return *this;
  }
  // Objects of this type cannot be cloned faithfully: Instantiate fails with
  // this reason instead of making a clone that lacks the state.
  TypeBuilder& CloneRefused(std::string reason) {
    info_.cloneRefusal_ = std::move(reason);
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
    AddField(std::move(field), false);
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
    return AddOperation1<std::decay_t<A>>(std::move(name),
                                          [method](T& self, const std::decay_t<A>& a) { (self.*method)(a); });
  }
  template <class R, class C, class A>
  TypeBuilder& Operation(std::string name, R (C::*method)(A) const) {
    return AddOperation1<std::decay_t<A>>(std::move(name),
                                          [method](T& self, const std::decay_t<A>& a) { (self.*method)(a); });
  }
  // Free-form operations (e.g. a property setter).
  TypeBuilder& Operation(std::string name, std::function<void(T&)> fn) {
    return AddOperation0(std::move(name), std::move(fn));
  }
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
  void AddField(FieldInfo field, bool rangeable) {
    lastRange_ = rangeable ? field.range : nullptr;
    lastSettle_ = nullptr;
    info_.fields_.push_back(std::move(field));
  }
  void RangeMisuse(const char* what);

  // What RangeFrom() needs of the field just added: a plain function and the
  // member (or accessors) it reaches, kept as bytes, so that a field makes no
  // function object of its own unless RangeFrom() follows it.
  using SettleFn = void (*)(const void* access, void* self, const FieldRange& range, LoadContext& ctx);
  struct Access {
    alignas(std::max_align_t) unsigned char bytes[64];
  };
  template <class C, class G, class R, class S>
  struct Accessors {
    G (C::*getter)() const;
    R (C::*setter)(S);
  };
  template <class A>
  void KeepForRangeFrom(SettleFn settle, const A& access) {
    static_assert(sizeof(A) <= sizeof(Access::bytes) && std::is_trivially_copyable_v<A>);
    std::memcpy(lastAccess_.bytes, &access, sizeof(A));
    lastSettle_ = settle;
  }
  template <class C, class M>
  static void SettleMember(const void* access, void* self, const FieldRange& range, LoadContext& ctx) {
    M C::*member;
    std::memcpy(&member, access, sizeof member);
    M& target = static_cast<T*>(self)->*member;
    M settled = target;
    if (detail::ApplyRange(settled, range, target, ctx)) target = settled;
  }
  template <class C, class G, class R, class S>
  static void SettleProperty(const void* access, void* self, const FieldRange& range, LoadContext& ctx) {
    using V = std::remove_cvref_t<G>;
    Accessors<C, G, R, S> a;
    std::memcpy(&a, access, sizeof a);
    T& object = *static_cast<T*>(self);
    const V before = (object.*a.getter)();
    V settled = before;
    if (detail::ApplyRange(settled, range, before, ctx) && !(settled == before)) (object.*a.setter)(settled);
  }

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
  std::shared_ptr<std::optional<FieldRange>> lastRange_;
  SettleFn lastSettle_ = nullptr;  // null when the field just added takes no RangeFrom()
  Access lastAccess_{};
};

template <class T>
void TypeBuilder<T>::RangeMisuse(const char* what) {
  ReportRegistrationFault(info_.Name(), what);
}

}  // namespace engine
