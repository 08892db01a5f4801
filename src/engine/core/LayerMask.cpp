/*
 * Translates between layer names and numbers through the project settings and folds several names
 * into one bit mask.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/ProjectSettings.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  return ProjectSettings::Get().LayerByName(std::string(name));
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return ProjectSettings::Get().LayerName(layer);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t bits = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // Unknown names give -1 and are skipped, since shifting by a negative count is undefined;
    // layers 0 and 5 give 1 | 32 = 33.
    if (layer >= 0) bits |= 1u << layer;
  }
  return LayerMask(static_cast<int32_t>(bits));
}

}  // namespace engine
