#pragma once
// A named, typed variable of one behaviour tree. The tree owns its variables;
// task fields bound to one read and write it through Shared<T>.

#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class VariableKind;

class SharedVariableBase {
 public:
  SharedVariableBase(std::string name, const VariableKind& kind) : name_(std::move(name)), kind_(&kind) {}
  virtual ~SharedVariableBase() = default;
  SharedVariableBase(const SharedVariableBase&) = delete;
  SharedVariableBase& operator=(const SharedVariableBase&) = delete;

  const std::string& Name() const { return name_; }
  const VariableKind& Kind() const { return *kind_; }
  virtual std::type_index ValueType() const = 0;
  virtual std::unique_ptr<SharedVariableBase> Clone() const = 0;
  // Copies the value of a variable of the same type; false (nothing done) otherwise.
  virtual bool CopyValueFrom(const SharedVariableBase& other) = 0;

 private:
  std::string name_;
  const VariableKind* kind_;
};

template <class T>
class SharedVariable final : public SharedVariableBase {
 public:
  SharedVariable(std::string name, const VariableKind& kind, T initial = T{})
      : SharedVariableBase(std::move(name), kind), value(std::move(initial)) {}

  T value;

  std::type_index ValueType() const override { return typeid(T); }
  std::unique_ptr<SharedVariableBase> Clone() const override {
    return std::make_unique<SharedVariable<T>>(Name(), Kind(), value);
  }
  bool CopyValueFrom(const SharedVariableBase& other) override {
    const auto* typed = dynamic_cast<const SharedVariable<T>*>(&other);
    if (!typed) return false;
    value = typed->value;
    return true;
  }
};

}  // namespace engine
