/*
 * Keeps one process-wide table of shaders by name. Find only looks, while the setters add a
 * missing name. Entries are updated in place, so pointers handed out earlier see new flags and
 * tags.
 */
#include "engine/render/Shader.h"

#include <memory>

namespace engine {

namespace {
// Never destroyed: shaders outlive every material that points at one.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Table() {
  static auto* table = new std::map<std::string, std::unique_ptr<Shader>, std::less<>>();
  return *table;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
  // The transparent std::less<> lets a string_view be looked up without building a string.
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second.get();
}

const Shader* Shader::Declare(const std::string& name, bool supported) {
  auto& slot = Table()[name];
  if (!slot) slot = std::make_unique<Shader>(name);
  slot->supported_ = supported;
  return slot.get();
}

void Shader::SetSupported(const std::string& name, bool supported) { Declare(name, supported); }

void Shader::SetTag(const std::string& name, const std::string& tag, const std::string& value) {
  // Looks before declaring, because Declare would reset an existing shader's support flag to true.
  auto it = Table().find(name);
  if (it == Table().end()) {
    Declare(name, true);
    it = Table().find(name);
  }
  it->second->tags_[tag] = value;
}

std::string Shader::GetTag(const std::string& tag) const {
  auto it = tags_.find(tag);
  return it == tags_.end() ? std::string() : it->second;
}

}  // namespace engine
