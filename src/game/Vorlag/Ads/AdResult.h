#pragma once
// The outcome of one advert load, show, reward or revenue event, and its enumerations.

#include <string>
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

enum class AdResultType : int32_t { Unavailable = 0, Success = 1, Failed = 2 };
enum class AdvertiserType : int32_t { None = 0, Applovin = 1, Admob = 2 };
enum class BannerPosition : int32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8
};
enum class MRECPosition : int32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8
};

const char* AdResultTypeName(AdResultType type);

// A fresh record per event; unset texts stay empty and numbers 0.
struct AdResult {
  static void Describe(engine::TypeBuilder<AdResult>& type);
  AdResultType type = AdResultType::Unavailable;
  AdvertiserType advertiser = AdvertiserType::None;
  std::string adUnitId;
  std::string adFormat;
  std::string networkName;
  std::string placement;
  float revenue = 0.0f;
  std::string errorCode;
  std::string errorMessage;

  bool operator==(const AdResult&) const = default;
};

}  // namespace game
