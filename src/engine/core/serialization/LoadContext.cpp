/*
 * Tracks where a load currently is and turns that position into the prefix of every error and
 * warning. Readers push a field or index on the way in and pop it on the way out, while the object
 * path and component are set directly. Errors are logged and kept, warnings are logged and only
 * counted. References to file-local ids are queued with their position for a later pass.
 */
#include "engine/core/serialization/LoadContext.h"

#include "engine/core/Log.h"

namespace engine {

LoadContext::LoadContext(TypeRegistry& registry, std::string file) : registry_(&registry), file_(std::move(file)) {}

// Each entry holds the whole path so far, so a pop restores the outer one: "list", then "list[2]",
// then "list[2].name".
void LoadContext::PushField(std::string_view name) {
  if (fieldPath_.empty()) {
    fieldPath_.emplace_back(name);
  } else {
    fieldPath_.push_back(fieldPath_.back() + "." + std::string(name));
  }
}

void LoadContext::PushIndex(size_t index) {
  std::string base = fieldPath_.empty() ? std::string() : fieldPath_.back();
  fieldPath_.push_back(base + "[" + std::to_string(index) + "]");
}

void LoadContext::PopField() {
  if (!fieldPath_.empty()) fieldPath_.pop_back();
}

std::string LoadContext::Location() const {
  std::string out = file_;
  if (!objectPath_.empty()) out += ": object '" + objectPath_ + "'";
  if (!component_.empty()) out += (objectPath_.empty() ? ": " : ", ") + std::string("component '") + component_ + "'";
  if (!fieldPath_.empty()) {
    out += (objectPath_.empty() && component_.empty()) ? ": " : ", ";
    out += "field '" + fieldPath_.back() + "'";
  }
  return out;
}

void LoadContext::Error(const std::string& message) {
  std::string text = Location() + ": " + message;
  Log::Error("{}", text);
  errors_.push_back(std::move(text));
}

void LoadContext::ErrorAt(const std::string& location, const std::string& message) {
  std::string text = location + ": " + message;
  Log::Error("{}", text);
  errors_.push_back(std::move(text));
}

void LoadContext::Warning(const std::string& message) {
  ++warnings_;
  Log::Warning("{}: {}", Location(), message);
}

// Three errors give the first one's text followed by "(and 2 more errors)".
std::string LoadContext::ErrorSummary() const {
  if (errors_.empty()) return {};
  if (errors_.size() == 1) return errors_.front();
  return errors_.front() + " (and " + std::to_string(errors_.size() - 1) + " more errors)";
}

void LoadContext::AddPendingReference(std::string localId, std::string expectedType,
                                      std::function<bool(Object&)> assign) {
  // Location() is taken now, since the field scopes have been left by the time the reference is
  // resolved.
  pending_.push_back({std::move(localId), std::move(expectedType), Location(), std::move(assign)});
}

}  // namespace engine
