/*
 * Maps each unit id and the SDK key to a serialized field name. The names are the keys stored in
 * config assets, so renaming one detaches existing values.
 */
#include "Vorlag/Ads/SOAdConfig.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SOAdConfig::Describe(engine::TypeBuilder<SOAdConfig>& type) {
  type.Field("appOpenId", &SOAdConfig::appOpenId)
      .Field("bannerId", &SOAdConfig::bannerId)
      .Field("collapsibleBannerId", &SOAdConfig::collapsibleBannerId)
      .Field("mrecId", &SOAdConfig::mrecId)
      .Field("interstitialId", &SOAdConfig::interstitialId)
      .Field("rewardedAdId", &SOAdConfig::rewardedAdId)
      .Field("sdkKey", &SOAdConfig::sdkKey);
}

}  // namespace game
