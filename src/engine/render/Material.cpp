/*
 * Stores properties in four maps, one per value type, so one name can hold a colour and a float at
 * once. Getters look up without inserting and fall back to a default for a missing name.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

Material::Material(const Shader* shader) : shader_(shader) {
  colors_["_Color"] = Color::white;
  if (shader) SetName(shader->GetName());
}

std::shared_ptr<Material> Material::Make(const Shader* shader, std::string name) {
  auto material = std::make_shared<Material>(shader);
  // An empty name keeps the one the constructor took from the shader.
  if (!name.empty()) material->SetName(std::move(name));
  return material;
}

std::shared_ptr<Material> Material::CopyOf(const Material& source) {
  auto material = std::make_shared<Material>(source.shader_);
  // Replaces the white "_Color" the constructor set. The asset id is not copied, so the copy does
  // not pass for the asset's shared material.
  material->CopyPropertiesFromMaterial(source);
  material->keywords_ = source.keywords_;
  material->renderQueue = source.renderQueue;
  material->SetName(source.GetName());
  return material;
}

// Whole maps are replaced, not merged: properties only this material had are gone afterwards.
// Textures stay shared, and shader, keywords, queue and name are untouched.
void Material::CopyPropertiesFromMaterial(const Material& source) {
  colors_ = source.colors_;
  floats_ = source.floats_;
  vectors_ = source.vectors_;
  textures_ = source.textures_;
}

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color() : it->second;
}

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Vector4 Material::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4() : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view name) const {
  return colors_.find(name) != colors_.end() || floats_.find(name) != floats_.end() ||
         vectors_.find(name) != vectors_.end() || textures_.find(name) != textures_.end();
}

}  // namespace engine
