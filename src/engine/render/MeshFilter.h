#pragma once
// Names the mesh asset the object's MeshRenderer draws. At Awake (and when
// set again) the renderer's local bounds become the mesh's bounds.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {

class MeshAsset;

class MeshFilter final : public Component {
 public:
  static void Describe(TypeBuilder<MeshFilter>& type);

  void Awake() override;
  MeshAsset* GetSharedMesh() const { return sharedMesh_.Get(); }
  void SetSharedMesh(MeshAsset* mesh);

 private:
  void FitRenderer();
  Ref<MeshAsset> sharedMesh_;
};

}  // namespace engine
