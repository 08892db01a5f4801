/*
 * Describes a network's configurations, ad flags and format adapters as named fields, and Init as
 * a named operation. `actionInitCompleted` is left out of the description, so the ad manager
 * attaches its listeners in code at start.
 */
#include "Vorlag/Ads/TAdvertiser.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void TAdvertiser::Describe(engine::TypeBuilder<TAdvertiser>& type) {
  type.Field("androidConfig", &TAdvertiser::androidConfig)
      .Field("iosConfig", &TAdvertiser::iosConfig)
      .Field("adRemoved", &TAdvertiser::adRemoved)
      .Field("adDisabled", &TAdvertiser::adDisabled)
      .Field("appOpen", &TAdvertiser::appOpen)
      .Field("interstitial", &TAdvertiser::interstitial)
      .Field("banner", &TAdvertiser::banner)
      .Field("collapsibleBanner", &TAdvertiser::collapsibleBanner)
      .Field("rewardedVideo", &TAdvertiser::rewardedVideo)
      .Field("MRec", &TAdvertiser::MRec)
      .Operation("Init", &TAdvertiser::Init);
}

}  // namespace game
