/*
 * Enters the advert layer into the type registry in three groups, followed by the two game-side
 * components. RegisterAdsTypes is the single entry point, and the helpers in the unnamed namespace
 * each take the same registry and keep no state. The registered strings are the names content
 * uses, so changing one breaks content that still has the old name.
 */
#include "Vorlag/Ads/AdsTypes.h"

#include "Vorlag/Ads/AdResultTypes.h"
#include "Vorlag/Ads/AppOpenPauseGame.h"
#include "Vorlag/Ads/BannerInGame.h"
#include "Vorlag/Ads/SOAdConfig.h"
#include "Vorlag/Ads/TAdAppOpen.h"
#include "Vorlag/Ads/TAdBanner.h"
#include "Vorlag/Ads/TAdInter.h"
#include "Vorlag/Ads/TAdMREC.h"
#include "Vorlag/Ads/TAdRewardedVideo.h"
#include "Vorlag/Ads/TAdvertiser.h"
#include "Vorlag/Ads/TControllableAd.h"
#include "Vorlag/Ads/VorlagAdManager.h"
#include "Vorlag/Events/EventsTypes.h"

namespace game {
namespace {

// BannerPosition and MRECPosition are separate types with the same nine enumerator names, so one
// template can serve both. An enum that lacks one of these names fails to compile here.
template <class E>
void RegisterAnchorEnum(engine::TypeRegistry& r, const char* name) {
  r.RegisterEnum<E>(name, {{"TopLeft", E::TopLeft},
                           {"TopCenter", E::TopCenter},
                           {"TopRight", E::TopRight},
                           {"Centered", E::Centered},
                           {"CenterLeft", E::CenterLeft},
                           {"CenterRight", E::CenterRight},
                           {"BottomLeft", E::BottomLeft},
                           {"BottomCenter", E::BottomCenter},
                           {"BottomRight", E::BottomRight}});
}

void RegisterResults(engine::TypeRegistry& r) {
  r.RegisterEnum<AdResultType>("AdResultType", {{"Unavailable", AdResultType::Unavailable},
                                                {"Success", AdResultType::Success},
                                                {"Failed", AdResultType::Failed}});
  r.RegisterEnum<AdvertiserType>(
      "AdvertiserType",
      {{"None", AdvertiserType::None}, {"Applovin", AdvertiserType::Applovin}, {"Admob", AdvertiserType::Admob}});
  RegisterAnchorEnum<BannerPosition>(r, "BannerPosition");
  RegisterAnchorEnum<MRECPosition>(r, "MRECPosition");
  r.Register<AdResult>("AdResult");
  // AdResult itself goes in just before the channel, listener, variable and reference types built
  // over it. Each of those has its own helper from the events layer, not plain Register.
  RegisterChannelType<AdResultGameEvent>(r, "AdResultGameEvent");
  RegisterListenerType<AdResultGameEventListener>(r, "AdResultGameEventListener");
  RegisterVariableType<AdResultVariable>(r, "AdResultVariable");
  RegisterReferenceType<AdResultReference>(r, "AdResultReference");
}

// TAd, TAdAppOpen and TAdInter still have pure virtual methods, so they cannot be instantiated;
// registering them makes the types known, while network adapters supply the concrete classes.
// TAdView comes before TAdBanner and TAdMREC, which derive from it.
void RegisterFormats(engine::TypeRegistry& r) {
  r.Register<TAd>("TAd");
  r.Register<TAdAppOpen>("TAdAppOpen");
  r.Register<TAdInter>("TAdInter");
  r.Register<TAdRewardedVideo>("TAdRewardedVideo");
  r.Register<TControllableAd>("TControllableAd");
  r.Register<TAdView>("TAdView");
  r.Register<TAdBanner>("TAdBanner");
  r.Register<TAdMREC>("TAdMREC");
}

void RegisterNetworks(engine::TypeRegistry& r) {
  r.Register<SOAdConfig>("SOAdConfig");
  r.Register<TAdvertiser>("TAdvertiser");
  r.Register<VorlagAdManager>("VorlagAdManager");
}

}  // namespace

void RegisterAdsTypes(engine::TypeRegistry& registry) {
  RegisterResults(registry);
  RegisterFormats(registry);
  RegisterNetworks(registry);
  registry.Register<BannerInGame>("BannerInGame");
  registry.Register<AppOpenPauseGame>("AppOpenPauseGame");
}

}  // namespace game
