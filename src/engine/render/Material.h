#pragma once
// A material as state: its shader, named colour, float, vector and texture
// properties, and enabled keywords. Materials are shared by the renderers
// that hold them (std::shared_ptr); a copy is a new, independent material.
// A new material's "_Color" is white; every other property reads as zero /
// null until set.

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader;
class Texture;

class Material : public Object {
 public:
  explicit Material(const Shader* shader);
  static std::shared_ptr<Material> Make(const Shader* shader, std::string name = {});
  // Like constructing from another material: same shader, properties, keywords, name.
  static std::shared_ptr<Material> CopyOf(const Material& source);
  void CopyPropertiesFromMaterial(const Material& source);

  const Shader* GetShader() const { return shader_; }
  void SetShader(const Shader* shader) { shader_ = shader; }

  void SetColor(std::string_view name, const Color& value) { colors_[std::string(name)] = value; }
  Color GetColor(std::string_view name) const;
  // "_Color".
  Color GetMainColor() const { return GetColor("_Color"); }
  void SetMainColor(const Color& value) { SetColor("_Color", value); }
  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetVector(std::string_view name, const Vector4& value) { vectors_[std::string(name)] = value; }
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    textures_[std::string(name)] = std::move(texture);
  }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  // "_MainTex".
  std::shared_ptr<Texture> GetMainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  // True when any property of that name was set (the shader declares none in a headless run).
  bool HasProperty(std::string_view name) const;

  void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
  std::vector<std::string> GetShaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

  int renderQueue = -1;  // -1: the shader's

  // The material asset this is the shared material of; empty for materials
  // made in code and for copies (so scene data can name it again).
  const std::string& GetAssetId() const { return assetId_; }
  void SetAssetId(std::string id) { assetId_ = std::move(id); }

 private:
  const Shader* shader_ = nullptr;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::set<std::string> keywords_;
  std::string assetId_;
};

}  // namespace engine
