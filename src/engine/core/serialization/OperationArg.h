#pragma once
// The one argument handed to a registered operation by a data-wired call:
// a typed pointer to the value, plus the object behind it when the value is
// a handle or pointer to an engine Object (so any Ref<U> parameter can take it).

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <type_traits>
#include <typeindex>

namespace engine {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

struct OperationArg {
  std::type_index type = typeid(void);
  const void* value = nullptr;
  Object* object = nullptr;  // set when the value is a Ref<X> or an X* of an Object type
  bool isObject = false;

  template <class A>
  static OperationArg Of(const A& a) {
    OperationArg arg;
    arg.type = typeid(A);
    arg.value = &a;
    if constexpr (IsRef<A>::value) {
      arg.object = a.Get();
      arg.isObject = true;
    } else if constexpr (std::is_pointer_v<A> &&
                         std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<A>>>) {
      arg.object = const_cast<Object*>(static_cast<const Object*>(a));
      arg.isObject = true;
    } else if constexpr (std::is_base_of_v<Object, A>) {
      arg.object = const_cast<Object*>(static_cast<const Object*>(&a));
      arg.isObject = true;
    }
    return arg;
  }
};

}  // namespace engine
