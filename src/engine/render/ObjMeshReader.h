#pragma once
// Reads the Wavefront OBJ text form of a mesh: `v x y z`, `vt u v`,
// `vn x y z` and `f a b c ...` (faces of three or more corners as a fan, each
// corner `v`, `v/vt`, `v//vn` or `v/vt/vn`, negative numbers counting back).
// Groups, objects, smoothing and material lines are skipped.
//
// OBJ files are right-handed; the engine is left-handed. Like the usual
// importers the reader mirrors x and reverses the winding, so a model looks
// the same and its triangles still face outward.

#include "engine/core/Result.h"
#include "engine/render/MeshGeometry.h"

#include <string>
#include <string_view>

namespace engine {

class ObjMeshReader {
 public:
  // Errors name `sourceName` and the line.
  static Result<MeshGeometry> Read(std::string_view text, const std::string& sourceName);
};

}  // namespace engine
