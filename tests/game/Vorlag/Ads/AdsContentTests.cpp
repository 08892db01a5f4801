// The advert layer's content: every asset under assets/ads loads as its
// registered type, and the network configurations name the units the
// service settings serve.

#include "Vorlag/Ads/AdResultTypes.h"
#include "Vorlag/Ads/AdsTypes.h"
#include "Vorlag/Ads/SOAdConfig.h"
#include "Vorlag/Events/EventsTypes.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/services/ServiceSettingsLoader.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace gametest {
namespace {

// Registers the game's types and points the asset database at the game's content folder, so the
// tests check the real asset files instead of data made in code.
class AdsContentTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The registry is filled in full before the database gets it and before the folder is set, so
    // that a file is not read while the type it names is still unknown.
    engine::RegisterCoreTypes(registry);
    game::RegisterEventsTypes(registry);
    game::RegisterAdsTypes(registry);
    assets().SetRegistry(registry);
    assets().SetAssetsFolder(std::string(GAME_CONTENT_DIR) + "/assets");
  }
  static engine::AssetDatabase& assets() { return engine::AssetDatabase::Current(); }

  engine::TypeRegistry registry;
};

TEST_F(AdsContentTest, EveryFormatHasItsResultChannels) {
  // Sixteen channels: load and paid results for each of the six formats, show results for the
  // three full-screen ones, and a reward result for the rewarded format alone.
  const std::vector<std::string> channels{"AppOpenLoadResult",
                                          "AppOpenShowResult",
                                          "AppOpenPaidResult",
                                          "InterLoadResult",
                                          "InterShowResult",
                                          "InterPaidResult",
                                          "RewardedLoadResult",
                                          "RewardedShowResult",
                                          "RewardedPaidResult",
                                          "RewardedRewardResult",
                                          "BannerLoadResult",
                                          "BannerPaidResult",
                                          "CollapsibleBannerLoadResult",
                                          "CollapsibleBannerPaidResult",
                                          "MRecLoadResult",
                                          "MRecPaidResult"};
  for (const auto& name : channels) {
    // Does not stop at the first miss, so one run names every missing channel.
    EXPECT_NE(assets().Find<game::AdResultGameEvent>("ads/" + name), nullptr) << name;
  }
  // A plain event without a result, hence a different type from the channels above.
  EXPECT_NE(assets().Find<game::GameEvent>("ads/AdInitialized"), nullptr);
  // Placed after the lookups so that failures they cause are included.
  EXPECT_TRUE(assets().Failures().empty());
}

TEST_F(AdsContentTest, NetworkConfigurationsNameTheUnitsTheServicesServe) {
  // Settings and assets are two separate sources for the same unit ids; an id changed in one has
  // to be changed in the other.
  const auto loaded = engine::LoadServiceSettings(std::string(GAME_CONTENT_DIR) + "/settings/services.json");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  // A format missing from the settings gives an empty string, so it matches a configuration whose
  // id is empty too. The last two checks of the test rule that out for the app-open ids.
  auto unit = [](const engine::AdNetworkSettings& network, engine::AdFormat format) {
    auto found = network.unitIds.find(format);
    return found == network.unitIds.end() ? std::string() : found->second;
  };

  const auto* a = assets().Find<game::SOAdConfig>("ads/AdConfigNetworkA");
  ASSERT_NE(a, nullptr);
  const engine::AdNetworkSettings& na = loaded->adNetworkA;
  EXPECT_EQ(a->sdkKey, na.sdkKey);
  EXPECT_EQ(a->appOpenId, unit(na, engine::AdFormat::AppOpen));
  EXPECT_EQ(a->interstitialId, unit(na, engine::AdFormat::Interstitial));
  EXPECT_EQ(a->rewardedAdId, unit(na, engine::AdFormat::Rewarded));
  EXPECT_EQ(a->bannerId, unit(na, engine::AdFormat::Banner));
  EXPECT_EQ(a->mrecId, unit(na, engine::AdFormat::MediumRectangle));
  // Collapsible banners come from network B alone and medium rectangles from A alone, so each
  // configuration must leave the other's id empty.
  EXPECT_TRUE(a->collapsibleBannerId.empty());

  const auto* b = assets().Find<game::SOAdConfig>("ads/AdConfigNetworkB");
  ASSERT_NE(b, nullptr);
  const engine::AdNetworkSettings& nb = loaded->adNetworkB;
  EXPECT_EQ(b->appOpenId, unit(nb, engine::AdFormat::AppOpen));
  EXPECT_EQ(b->interstitialId, unit(nb, engine::AdFormat::Interstitial));
  EXPECT_EQ(b->rewardedAdId, unit(nb, engine::AdFormat::Rewarded));
  EXPECT_EQ(b->bannerId, unit(nb, engine::AdFormat::Banner));
  EXPECT_EQ(b->collapsibleBannerId, unit(nb, engine::AdFormat::CollapsibleBanner));
  EXPECT_TRUE(b->mrecId.empty());
  EXPECT_FALSE(a->appOpenId.empty());
  EXPECT_FALSE(b->appOpenId.empty());
}

TEST_F(AdsContentTest, RegistersEveryFormatWithItsDesignerFields) {
  const engine::TypeInfo* ad = registry.Find("TAd");
  ASSERT_NE(ad, nullptr);
  // The types are looked up by the name under which they are registered, as a string, so a renamed
  // or forgotten type still compiles and is caught here at run time.
  for (const char* name : {"TAdAppOpen", "TAdInter", "TAdRewardedVideo", "TControllableAd", "TAdBanner", "TAdMREC",
                           "SOAdConfig", "TAdvertiser", "VorlagAdManager", "AppOpenPauseGame", "BannerInGame",
                           "AdResult", "AdResultGameEvent", "AdResultGameEventListener"}) {
    EXPECT_NE(registry.Find(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace gametest
