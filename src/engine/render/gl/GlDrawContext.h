#pragma once
// What the drawing passes share: programs, the batch, GPU caches, the font,
// and the counters a frame's report reads.

namespace engine {

class FontAtlas;
class GlBatch;
class GlMeshCache;
class GlProgram;
class GlTextureCache;

struct GlDrawContext {
  const GlProgram* lit = nullptr;    // meshes: one directional light, colour x texture, alpha cut-off
  const GlProgram* unlit = nullptr;  // the batch's program
  GlBatch* batch = nullptr;
  GlMeshCache* meshes = nullptr;
  GlTextureCache* textures = nullptr;
  FontAtlas* font = nullptr;  // null: texts are not drawn (reported once)
  int meshDraws = 0;
  int culled = 0;
};

}  // namespace engine
