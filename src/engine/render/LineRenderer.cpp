#include "engine/render/LineRenderer.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
  type.Base<Renderer>()
      .Field("positions", &LineRenderer::positions_)
      .Field("startWidth", &LineRenderer::startWidth)
      .AtLeast(0.0)
      .Field("endWidth", &LineRenderer::endWidth)
      .AtLeast(0.0)
      .Field("widthMultiplier", &LineRenderer::widthMultiplier)
      .AtLeast(0.0)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop);
}

}  // namespace engine
