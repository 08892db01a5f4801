/*
 * Gives a collider a shared grid of heights as its shape. The grid arrives from code through
 * SetHeightField, or from scene data, where the loader turns a HeightFieldAsset into a HeightField
 * and passes it to the same setter. DescribeShape then hands out the shared pointer, so the
 * samples are not copied again.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/internal/ShapeDesc.h"
#include "engine/render/HeightFieldAsset.h"

namespace engine {

void TerrainCollider::SetHeightField(std::shared_ptr<const HeightField> field) {
  // The cast makes the product run in size_t, so large sample counts do not overflow int. A null
  // field skips the test and clears the stored one.
  if (field && (field->samplesX < 2 || field->samplesZ < 2 ||
                field->heights.size() != static_cast<size_t>(field->samplesX) * field->samplesZ)) {
    Log::Warning("TerrainCollider on '{}': height field {}x{} with {} samples is malformed; ignored",
                 GetGameObject().GetName(), field->samplesX, field->samplesZ, field->heights.size());
    field.reset();
  }
  field_ = std::move(field);
  ShapeChanged();
}

void TerrainCollider::DescribeShape(detail::ShapeDesc& desc) const {
  desc.kind = detail::DescKind::Terrain;
  desc.heights = field_;
}

void TerrainCollider::Describe(TypeBuilder<TerrainCollider>& type) {
  // The height field is set from code (or an asset): clones share it.
  type.Base<Collider>()
      .FieldWith(
          "heightField",
          [](TerrainCollider& c, const Json& value, LoadContext& ctx) {
            if (!Codec<Ref<HeightFieldAsset>>::Read(value, c.heightField, ctx)) return false;
            // An asset reference that yields nothing leaves field_ alone and still counts as a
            // successful read.
            if (const HeightFieldAsset* asset = c.heightField.Get()) {
              auto field = std::make_shared<HeightField>();
              field->samplesX = asset->SamplesX();
              field->samplesZ = asset->SamplesZ();
              field->heights = asset->Heights();
              field->size = asset->Size();
              c.SetHeightField(std::move(field));
            }
            return true;
          },
          [](const TerrainCollider& c, Json& out, WriteContext& ctx) {
            Codec<Ref<HeightFieldAsset>>::Write(out, c.heightField, ctx);
          })
      .Clone([](const TerrainCollider& from, TerrainCollider& to) { to.field_ = from.field_; });
}

}  // namespace engine
