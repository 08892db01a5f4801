#pragma once
// State of one load (a scene, a prefab, a data asset, a clone): where in the
// file we are (object path, component, field path) so that every error and
// warning names the file, the object and the field; the errors so far; and
// the file-local references waiting for the second phase.

#include "engine/core/Object.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetDatabase;
class PrefabLibrary;
class TypeRegistry;

struct PendingReference {
  std::string localId;
  std::string expectedType;
  std::string location;
  // Stores the resolved object; false when it is not of the expected type.
  std::function<bool(Object&)> assign;
};

class LoadContext {
 public:
  LoadContext(TypeRegistry& registry, std::string file);

  TypeRegistry& Registry() const { return *registry_; }
  const std::string& File() const { return file_; }

  // Where data assets ({"asset": id}) and templates ({"prefab": id}) come from;
  // null turns that reference form into an error.
  AssetDatabase* assets = nullptr;
  PrefabLibrary* prefabs = nullptr;
  // File-local {"ref": id} references (scenes and prefabs; not data assets).
  bool allowLocalReferences = true;
  // {"handle": [slot, generation]}: only inside a clone made by Instantiate.
  bool allowHandles = false;

  void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
  const std::string& ObjectPath() const { return objectPath_; }
  void SetComponent(std::string typeName) { component_ = std::move(typeName); }
  void PushField(std::string_view name);
  void PushIndex(size_t index);
  void PopField();
  // "file: object 'A/B', component 'T', field 'list[2].name'"
  std::string Location() const;
  // Where the innermost field scope was when an exception unwound it (empty
  // when none did): an exception's error is reported at the field it left.
  const std::string& UnwoundLocation() const { return unwoundLocation_; }
  void NoteUnwinding() {
    if (unwoundLocation_.empty()) unwoundLocation_ = Location();
  }
  void ClearUnwinding() { unwoundLocation_.clear(); }

  // Errors are logged at once and kept; a load with errors does not go live.
  void Error(const std::string& message);
  void Warning(const std::string& message);
  // An error at a location recorded earlier (second-phase references).
  void ErrorAt(const std::string& location, const std::string& message);
  bool HasErrors() const { return !errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }
  size_t WarningCount() const { return warnings_; }
  // The first error, with a count of the others.
  std::string ErrorSummary() const;

  void AddPendingReference(std::string localId, std::string expectedType, std::function<bool(Object&)> assign);
  std::vector<PendingReference>& PendingReferences() { return pending_; }

 private:
  TypeRegistry* registry_;
  std::string file_;
  std::string objectPath_;
  std::string component_;
  std::vector<std::string> fieldPath_;
  std::string unwoundLocation_;
  std::vector<std::string> errors_;
  size_t warnings_ = 0;
  std::vector<PendingReference> pending_;
};

// Pushes a field name (or list index) for the lifetime of the scope.
class FieldScope {
 public:
  FieldScope(LoadContext& ctx, std::string_view name) : ctx_(ctx) { ctx_.PushField(name); }
  FieldScope(LoadContext& ctx, size_t index) : ctx_(ctx) { ctx_.PushIndex(index); }
  ~FieldScope() {
    if (std::uncaught_exceptions() > exceptions_) ctx_.NoteUnwinding();
    ctx_.PopField();
  }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  LoadContext& ctx_;
  int exceptions_ = std::uncaught_exceptions();
};

}  // namespace engine
