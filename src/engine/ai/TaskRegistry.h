#pragma once
// Every task type a tree may name, with its designer fields, and every kind
// of tree variable. The engine registers its composites, decorators, the
// navigation task base and the built-in variable kinds; the game registers its
// own tasks and kinds at start, before trees load:
//
//   registry.RegisterVariableKind<Ref<Enemy>>("Enemy", DecodeEnemyRef);
//   registry.Register<Wander>("Wander")
//       .Field("searchDistance", &Wander::searchDistance)   // SharedFloat: value or variable
//       .Field("pause", &Wander::pause);                     // plain float: value only

#include "engine/ai/Composite.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/Decorator.h"
#include "engine/ai/Shared.h"
#include "engine/ai/VariableKind.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

enum class TaskCategory { Action, Conditional, Composite, Decorator };

struct TaskFieldInfo {
  std::string name;
  std::type_index valueType = typeid(void);
  bool bindable = false;  // a Shared<T> field: may name a tree variable
  // Decodes a fixed value into the field of `task` with the kind of valueType.
  std::function<bool(Task&, const nlohmann::json&, const VariableKind&, const VariableDecodeContext&, std::string&)>
      decode;
  // Binds a Shared<T> field to a variable of the same value type.
  std::function<bool(Task&, SharedVariableBase&)> bind;
};

struct TaskTypeInfo {
  std::string name;
  TaskCategory category = TaskCategory::Action;
  std::function<std::unique_ptr<Task>()> create;
  std::vector<TaskFieldInfo> fields;

  const TaskFieldInfo* FindField(std::string_view fieldName) const;
};

template <class TaskT>
class TaskTypeBuilder {
 public:
  explicit TaskTypeBuilder(TaskTypeInfo& info) : info_(&info) {}

  template <class C, class T>
  TaskTypeBuilder& Field(std::string name, Shared<T> C::*member) {
    static_assert(std::is_base_of_v<C, TaskT>, "the field must belong to the task type or a base of it");
    TaskFieldInfo f;
    f.name = std::move(name);
    f.valueType = typeid(T);
    f.bindable = true;
    f.decode = [member](Task& task, const nlohmann::json& json, const VariableKind& kind,
                        const VariableDecodeContext& context, std::string& error) {
      T value{};
      if (!kind.Decode(json, &value, context, error)) return false;
      (static_cast<TaskT&>(task).*member).SetValue(std::move(value));
      return true;
    };
    f.bind = [member](Task& task, SharedVariableBase& variable) {
      auto* typed = dynamic_cast<SharedVariable<T>*>(&variable);
      if (!typed) return false;
      (static_cast<TaskT&>(task).*member).Bind(typed);
      return true;
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  template <class C, class T>
  requires(!IsShared<T>::value) TaskTypeBuilder& Field(std::string name, T C::*member) {
    static_assert(std::is_base_of_v<C, TaskT>, "the field must belong to the task type or a base of it");
    TaskFieldInfo f;
    f.name = std::move(name);
    f.valueType = typeid(T);
    f.decode = [member](Task& task, const nlohmann::json& json, const VariableKind& kind,
                        const VariableDecodeContext& context, std::string& error) {
      return kind.Decode(json, &(static_cast<TaskT&>(task).*member), context, error);
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }

 private:
  TaskTypeInfo* info_;
};

class TaskRegistry {
 public:
  // With the built-in kinds, composites, decorators and the navigation base registered.
  static TaskRegistry& Global();

  // Empty; RegisterBuiltins adds what Global() starts with.
  TaskRegistry() = default;
  TaskRegistry(const TaskRegistry&) = delete;
  TaskRegistry& operator=(const TaskRegistry&) = delete;
  void RegisterBuiltins();

  // Registering a name again replaces its factory and fields (with a warning).
  template <class TaskT>
  TaskTypeBuilder<TaskT> Register(std::string name) {
    static_assert(std::is_base_of_v<Task, TaskT>, "tasks derive from engine::Task");
    TaskCategory category = TaskCategory::Action;
    if constexpr (std::is_base_of_v<Composite, TaskT>) {
      category = TaskCategory::Composite;
    } else if constexpr (std::is_base_of_v<Decorator, TaskT>) {
      category = TaskCategory::Decorator;
    } else if constexpr (std::is_base_of_v<Conditional, TaskT>) {
      category = TaskCategory::Conditional;
    }
    TaskTypeInfo& info = AddTask(std::move(name), category, [] { return std::unique_ptr<Task>(new TaskT()); });
    return TaskTypeBuilder<TaskT>(info);
  }

  template <class T>
  void RegisterVariableKind(std::string name, typename TypedVariableKind<T>::Decoder decoder) {
    AddKind(std::make_unique<TypedVariableKind<T>>(std::move(name), std::move(decoder)));
  }

  const TaskTypeInfo* FindTask(std::string_view name) const;
  const VariableKind* FindKind(std::string_view name) const;
  const VariableKind* FindKind(std::type_index valueType) const;

 private:
  TaskTypeInfo& AddTask(std::string name, TaskCategory category, std::function<std::unique_ptr<Task>()> create);
  void AddKind(std::unique_ptr<VariableKind> kind);

  std::map<std::string, std::unique_ptr<TaskTypeInfo>, std::less<>> tasks_;
  std::map<std::string, std::unique_ptr<VariableKind>, std::less<>> kinds_;
  std::unordered_map<std::type_index, const VariableKind*> kindsByType_;
};

}  // namespace engine
