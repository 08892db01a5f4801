/*
 * Stores task types by name and variable kinds by name and by value type. A repeated task name
 * overwrites the existing entry, while a repeated kind is refused and the first one kept. Entries
 * live behind unique_ptr, so pointers from the lookups stay valid as the maps grow.
 */
#include "engine/ai/TaskRegistry.h"

#include "engine/core/Log.h"

namespace engine {

const TaskFieldInfo* TaskTypeInfo::FindField(std::string_view fieldName) const {
  for (const TaskFieldInfo& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

TaskRegistry& TaskRegistry::Global() {
  // Built on first use and never deleted, so it is still there for static objects destroyed at
  // exit.
  static TaskRegistry* registry = [] {
    auto* r = new TaskRegistry();
    r->RegisterBuiltins();
    return r;
  }();
  return *registry;
}

TaskTypeInfo& TaskRegistry::AddTask(std::string name, TaskCategory category,
                                    std::function<std::unique_ptr<Task>()> create) {
  auto it = tasks_.find(name);
  if (it == tasks_.end()) {
    auto info = std::make_unique<TaskTypeInfo>();
    info->name = name;
    it = tasks_.emplace(std::move(name), std::move(info)).first;
  } else {
    // Replaced in place: trees that already loaded keep a valid description.
    Log::Warning("behaviour tree task type '{}' registered again; the new registration replaces the old", name);
    // The builder returned by Register appends to this list, so the old fields must go first or
    // both sets would remain.
    it->second->fields.clear();
  }
  it->second->category = category;
  it->second->create = std::move(create);
  return *it->second;
}

void TaskRegistry::AddKind(std::unique_ptr<VariableKind> kind) {
  const std::string name = kind->Name();
  if (kinds_.count(name)) {
    Log::Warning("behaviour tree variable kind '{}' registered again; the first registration stays", name);
    return;
  }
  if (kindsByType_.count(kind->ValueType())) {
    Log::Warning("behaviour tree variable kind '{}' has the value type of an earlier kind; not registered", name);
    return;
  }
  // Taken before the move below empties `kind`; the object itself keeps its address.
  kindsByType_[kind->ValueType()] = kind.get();
  kinds_.emplace(name, std::move(kind));
}

const TaskTypeInfo* TaskRegistry::FindTask(std::string_view name) const {
  auto it = tasks_.find(name);
  return it == tasks_.end() ? nullptr : it->second.get();
}

const VariableKind* TaskRegistry::FindKind(std::string_view name) const {
  auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : it->second.get();
}

const VariableKind* TaskRegistry::FindKind(std::type_index valueType) const {
  auto it = kindsByType_.find(valueType);
  return it == kindsByType_.end() ? nullptr : it->second;
}

}  // namespace engine
