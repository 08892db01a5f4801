/*
 * Gives advert outcomes a printable name and lists the record's fields for serialization.
 */
#include "Vorlag/Ads/AdResult.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

const char* AdResultTypeName(AdResultType type) {
  switch (type) {
    case AdResultType::Unavailable:
      return "Unavailable";
    case AdResultType::Success:
      return "Success";
    case AdResultType::Failed:
      return "Failed";
  }
  // Reached only by a value outside the three enumerators, such as a cast 7. The switch has no
  // default, so compilers can warn when a new enumerator is not handled.
  return "Unavailable";
}

void AdResult::Describe(engine::TypeBuilder<AdResult>& type) {
  type.Field("type", &AdResult::type)
      .Field("advertiser", &AdResult::advertiser)
      .Field("adUnitId", &AdResult::adUnitId)
      .Field("adFormat", &AdResult::adFormat)
      .Field("networkName", &AdResult::networkName)
      .Field("placement", &AdResult::placement)
      .Field("revenue", &AdResult::revenue)
      .Field("errorCode", &AdResult::errorCode)
      .Field("errorMessage", &AdResult::errorMessage);
}

}  // namespace game
