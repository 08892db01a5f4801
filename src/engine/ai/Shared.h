#pragma once
// A task field of a variable kind: either a fixed value of the task or, when
// the tree data binds it, a reference to a named variable of the tree, so that
// a change of the variable is seen by every task bound to it.
//
//   SharedFloat searchDistance{10.0f};
//   float d = searchDistance.Value();

#include "engine/ai/SharedVariable.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {

template <class T>
class Shared {
 public:
  using ValueType = T;

  Shared() = default;
  Shared(T value) : local_(std::move(value)) {}  // NOLINT: a fixed value reads naturally

  const T& Value() const { return bound_ ? bound_->value : local_; }
  T& MutableValue() { return bound_ ? bound_->value : local_; }
  void SetValue(T value) { MutableValue() = std::move(value); }
  Shared& operator=(T value) {
    SetValue(std::move(value));
    return *this;
  }

  bool IsBound() const { return bound_ != nullptr; }
  // Name of the bound variable; empty for a fixed value.
  const std::string& VariableName() const {
    static const std::string kNone;
    return bound_ ? bound_->Name() : kNone;
  }
  void Bind(SharedVariable<T>* variable) { bound_ = variable; }

 private:
  T local_{};
  SharedVariable<T>* bound_ = nullptr;  // owned by the same tree as the task
};

using SharedBool = Shared<bool>;
using SharedInt = Shared<int>;
using SharedFloat = Shared<float>;
using SharedString = Shared<std::string>;
using SharedVector3 = Shared<Vector3>;
using SharedLayerMask = Shared<LayerMask>;
using SharedGameObject = Shared<Ref<GameObject>>;
using SharedTransform = Shared<Ref<Transform>>;
using SharedGameObjectList = Shared<std::vector<Ref<GameObject>>>;
using SharedTransformList = Shared<std::vector<Ref<Transform>>>;

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<Shared<T>> : std::true_type {};

}  // namespace engine
