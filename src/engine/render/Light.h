#pragma once
// The scene's sun: one directional light, shining along its object's forward
// axis (+Z of the transform). The drawing back end uses the first one enabled;
// a scene without any is lit from above at a slant.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Light final : public Component {
 public:
  static void Describe(TypeBuilder<Light>& type);
  void OnEnable() override;
  void OnDisable() override;

  // The first enabled light, in enable order; null when there is none.
  static Light* Main();
  // World direction the light travels in.
  Vector3 GetDirection() const;

  Color color = Color::white;
  float intensity = 1.0f;
  // Light reaching surfaces facing away from the sun, times the colour.
  float ambient = 0.35f;
};

}  // namespace engine
