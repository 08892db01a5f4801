#pragma once
// A material as a data asset: shader name, colour, main texture name and how
// it blends. content/assets/<id>.json:
//   {"type": "MaterialAsset", "fields": {"shader": "Standard", "color": [1, 1, 1, 1],
//     "mainTexture": "rock_albedo", "renderingMode": "Transparent", "alphaCutoff": 0.5, "renderQueue": -1}}
// Every renderer that names the asset ({"materials": [{"asset": id}]})
// shares one Material made on first use; GetMaterial on a renderer still
// gives that renderer its own copy. A shader not declared yet is looked up
// again on later uses.
//
// The "Water" shader (drawn by the back end) tints by how far below the
// surface the depth capture saw something: "color" at the surface, deepColor
// at depthRange and beyond, foamColor in a band of foamDistance about the
// line where the water meets what was captured. Other shaders ignore these.

#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/Json.h"
#include "engine/math/Color.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <memory>
#include <string>

namespace engine {

class LoadContext;
class Material;
class Renderer;
class WriteContext;

enum class MaterialRenderingMode { Opaque, Cutout, Transparent };

class MaterialAsset final : public DataAsset {
 public:
  static void Describe(TypeBuilder<MaterialAsset>& type);

  const std::shared_ptr<Material>& GetSharedMaterial();

  // A renderer's "materials" field: a list of {"asset": id} (or null for an empty slot).
  static bool ReadRendererMaterials(Renderer& renderer, const Json& value, LoadContext& ctx);
  static void WriteRendererMaterials(const Renderer& renderer, Json& out, WriteContext& ctx);

  std::string shader = "Standard";
  Color color = Color::white;
  // Name of the texture for "_MainTex"; the renderer that draws resolves it.
  std::string mainTexture;
  MaterialRenderingMode renderingMode = MaterialRenderingMode::Opaque;
  float alphaCutoff = 0.5f;
  // -1: by rendering mode (2000 opaque, 2450 cutout, 3000 transparent).
  int renderQueue = -1;
  Color deepColor{0.02f, 0.12f, 0.3f, 0.95f};
  Color foamColor = Color::white;
  float foamDistance = 0.5f;  // world units; 0: no foam
  float depthRange = 4.0f;    // world units below the surface to the deep colour

  static constexpr const char* kWaterShader = "Water";

  // The queue the material draws in.
  int EffectiveRenderQueue() const;

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace engine
