/*
 * Keeps a static list of lights that OnEnable appends to and OnDisable removes from, so Main finds
 * the first in enable order.
 */
#include "engine/render/Light.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Ref<Light>>& Enabled() {
  static std::vector<Ref<Light>> lights;
  return lights;
}
}  // namespace

void Light::OnEnable() { Enabled().emplace_back(this); }

void Light::OnDisable() {
  // Entries whose light is gone are swept out along with this one.
  std::erase_if(Enabled(), [this](const Ref<Light>& r) { return !r || r.Get() == this; });
}

Light* Light::Main() {
  for (const auto& ref : Enabled()) {
    // Being listed is not enough: the entry must still resolve and its light be active.
    if (Light* l = ref.Get(); l && l->IsActiveAndEnabled()) return l;
  }
  return nullptr;
}

Vector3 Light::GetDirection() const { return GetTransform().GetRotation() * Vector3::forward; }

void Light::Describe(TypeBuilder<Light>& type) {
  type.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Range(0.0, 8.0)
      .Field("ambient", &Light::ambient)
      .Range(0.0, 1.0);
}

}  // namespace engine
