#pragma once
// One kind of tree variable ("Bool", "Float", "GameObject", or a kind the
// game registers): its value type, how to make a variable of it and how to
// read a value of it from tree data.

#include "engine/ai/SharedVariable.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Object;

// What a value decoder may use besides the JSON value itself.
struct VariableDecodeContext {
  // Resolves an object reference written in the data; unset while trees are
  // loaded as standalone assets, where only null references are accepted.
  std::function<Object*(const nlohmann::json&)> resolveObject;
};

class VariableKind {
 public:
  VariableKind(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
  virtual ~VariableKind() = default;

  const std::string& Name() const { return name_; }
  std::type_index ValueType() const { return type_; }
  virtual std::unique_ptr<SharedVariableBase> Create(std::string variableName) const = 0;
  // Reads `json` into `*value`, which points to a value of ValueType().
  virtual bool Decode(const nlohmann::json& json, void* value, const VariableDecodeContext& context,
                      std::string& error) const = 0;
  // Decodes into a variable of this kind.
  bool DecodeVariable(const nlohmann::json& json, SharedVariableBase& variable, const VariableDecodeContext& context,
                      std::string& error) const;

 protected:
  virtual void* ValuePointer(SharedVariableBase& variable) const = 0;

 private:
  std::string name_;
  std::type_index type_;
};

template <class T>
class TypedVariableKind final : public VariableKind {
 public:
  using Decoder = std::function<bool(const nlohmann::json&, T&, const VariableDecodeContext&, std::string&)>;

  TypedVariableKind(std::string name, Decoder decoder)
      : VariableKind(std::move(name), typeid(T)), decoder_(std::move(decoder)) {}

  std::unique_ptr<SharedVariableBase> Create(std::string variableName) const override {
    return std::make_unique<SharedVariable<T>>(std::move(variableName), *this);
  }
  bool Decode(const nlohmann::json& json, void* value, const VariableDecodeContext& context,
              std::string& error) const override {
    return decoder_(json, *static_cast<T*>(value), context, error);
  }

 protected:
  void* ValuePointer(SharedVariableBase& variable) const override {
    return &static_cast<SharedVariable<T>&>(variable).value;
  }

 private:
  Decoder decoder_;
};

}  // namespace engine
