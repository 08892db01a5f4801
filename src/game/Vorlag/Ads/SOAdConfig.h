#pragma once
// The unit ids of one ad network and the app's SDK key for it. An empty id
// leaves that format unloaded.

#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>

namespace game {

class SOAdConfig : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<SOAdConfig>& type);
  std::string appOpenId;
  std::string bannerId;
  std::string collapsibleBannerId;
  std::string mrecId;
  std::string interstitialId;
  std::string rewardedAdId;
  std::string sdkKey;
};

}  // namespace game
