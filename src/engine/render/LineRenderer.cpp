/*
 * Registers the line's points and flags for serialization, with Renderer as the base and the
 * strip's fields added by DescribeStrip.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
  type.Base<Renderer>().Field("positions", &LineRenderer::positions_);
  DescribeStrip(type).Field("useWorldSpace", &LineRenderer::useWorldSpace).Field("loop", &LineRenderer::loop);
}

}  // namespace engine
