/*
 * Holds a checked grid of height samples and turns it into heights at a point. Loading gathers the
 * JSON rows into one flat list and hands it to SetHeights, which checks and stores the grid;
 * SampleHeight and the writer then rely on its z * samplesX + x order. Until a grid is accepted,
 * the asset is empty and samples as 0.
 */
#include "engine/render/HeightFieldAsset.h"

#include "engine/core/serialization/Json.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <string>

namespace engine {

// All checks come before the first assignment, so a rejected grid leaves the former one in place.
bool HeightFieldAsset::SetHeights(int samplesX, int samplesZ, std::vector<float> heights, std::string* error) {
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  // SampleHeight blends each sample with its next neighbour, so it needs two per axis.
  if (samplesX < 2 || samplesZ < 2) return fail("a height field needs at least 2 x 2 samples");
  if (heights.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ)) {
    return fail(std::to_string(heights.size()) + " samples for a " + std::to_string(samplesX) + " x " +
                std::to_string(samplesZ) + " grid");
  }
  for (size_t i = 0; i < heights.size(); ++i) {
    // NaN fails both range comparisons, so only the isfinite test catches it.
    if (!std::isfinite(heights[i]) || heights[i] < 0.0f || heights[i] > 1.0f) {
      return fail("sample " + std::to_string(i) + " is outside 0..1");
    }
  }
  samplesX_ = samplesX;
  samplesZ_ = samplesZ;
  heights_ = std::move(heights);
  return true;
}

float HeightFieldAsset::SampleHeight(float x, float z) const {
  if (heights_.empty()) return 0.0f;
  // Positions outside the grid clamp to its edge; an extent of 0 reads the first column or row
  // instead of dividing by zero.
  const float gx = Mathf::Clamp(size.x > 0.0f ? x / size.x : 0.0f, 0.0f, 1.0f) * static_cast<float>(samplesX_ - 1);
  const float gz = Mathf::Clamp(size.z > 0.0f ? z / size.z : 0.0f, 0.0f, 1.0f) * static_cast<float>(samplesZ_ - 1);
  // The cell index stops one short of the last sample so that x0 + 1 exists. With 3 samples over
  // size.x = 10, x = 10 gives gx = 2, x0 = 1 and fx = 1, which lands on the last sample.
  const int x0 = Mathf::Min(static_cast<int>(gx), samplesX_ - 2);
  const int z0 = Mathf::Min(static_cast<int>(gz), samplesZ_ - 2);
  const float fx = gx - static_cast<float>(x0);
  const float fz = gz - static_cast<float>(z0);
  auto at = [&](int ix, int iz) {
    return heights_[static_cast<size_t>(iz) * static_cast<size_t>(samplesX_) + static_cast<size_t>(ix)];
  };
  const float near = Mathf::Lerp(at(x0, z0), at(x0 + 1, z0), fx);
  const float far = Mathf::Lerp(at(x0, z0 + 1), at(x0 + 1, z0 + 1), fx);
  return Mathf::Lerp(near, far, fz) * size.y;
}

void HeightFieldAsset::Describe(TypeBuilder<HeightFieldAsset>& type) {
  type.Field("size", &HeightFieldAsset::size);
  type.FieldWith(
      "heights",
      [](HeightFieldAsset& asset, const Json& value, LoadContext& ctx) {
        if (!value.is_array()) {
          ctx.Error("expected a list of rows, got " + JsonKindName(value));
          return false;
        }
        std::vector<float> heights;
        size_t width = 0;
        for (size_t row = 0; row < value.size(); ++row) {
          FieldScope rowScope(ctx, row);
          std::vector<float> samples;
          if (!Codec<std::vector<float>>::Read(value[row], samples, ctx)) return false;
          if (row == 0) width = samples.size();
          if (samples.size() != width) {
            ctx.Error("row of " + std::to_string(samples.size()) + " samples; the first row has " +
                      std::to_string(width));
            return false;
          }
          for (size_t i = 0; i < samples.size(); ++i) {
            // SetHeights tests this again, but here the scopes can tie the error to its row and
            // sample.
            if (!std::isfinite(samples[i]) || samples[i] < 0.0f || samples[i] > 1.0f) {
              FieldScope sampleScope(ctx, i);
              ctx.Error("a height sample is 0..1 of size.y, got " + std::to_string(samples[i]));
              return false;
            }
          }
          heights.insert(heights.end(), samples.begin(), samples.end());
        }
        std::string error;
        // What can still fail here is a grid under 2 x 2, such as an empty list with width 0.
        if (!asset.SetHeights(static_cast<int>(width), static_cast<int>(value.size()), std::move(heights), &error)) {
          ctx.Error(error);
          return false;
        }
        return true;
      },
      [](const HeightFieldAsset& asset, Json& out, WriteContext&) {
        out = Json::array();
        for (int z = 0; z < asset.SamplesZ(); ++z) {
          Json row = Json::array();
          for (int x = 0; x < asset.SamplesX(); ++x) {
            row.push_back(asset.Heights()[static_cast<size_t>(z) * static_cast<size_t>(asset.SamplesX()) +
                                          static_cast<size_t>(x)]);
          }
          out.push_back(std::move(row));
        }
      });
}

}  // namespace engine
