#pragma once
// Shaders by name. A headless run compiles nothing: a shader is a name, a
// "supported on this device" flag and its tags (such as "RenderType"), and
// exists once content or code declared it. Shaders live for the whole
// process, so a pointer to one never dangles.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Shader {
 public:
  // Null for a name nobody declared.
  static const Shader* Find(std::string_view name);
  // Adds the shader or updates its flag; returns it.
  static const Shader* Declare(const std::string& name, bool supported = true);
  static void SetSupported(const std::string& name, bool supported);
  static void SetTag(const std::string& name, const std::string& tag, const std::string& value);

  const std::string& GetName() const { return name_; }
  bool IsSupported() const { return supported_; }
  // Empty when the tag is not set.
  std::string GetTag(const std::string& tag) const;

  explicit Shader(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  bool supported_ = true;
  std::map<std::string, std::string> tags_;
};

}  // namespace engine
