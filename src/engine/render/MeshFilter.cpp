/*
 * Copies the bounds of the assigned mesh asset to the MeshRenderer on the same object, at Awake
 * and again when another mesh is set.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshFilter::Awake() { FitRenderer(); }

void MeshFilter::SetSharedMesh(MeshAsset* mesh) {
  sharedMesh_ = mesh;
  FitRenderer();
}

void MeshFilter::FitRenderer() {
  const MeshAsset* mesh = sharedMesh_.Get();
  // With no mesh assigned, the renderer keeps the bounds it already has.
  if (!mesh) return;
  if (auto* renderer = GetGameObject().GetComponent<MeshRenderer>()) renderer->localBounds = mesh->GetBounds();
}

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) { type.Field("mesh", &MeshFilter::sharedMesh_); }

}  // namespace engine
