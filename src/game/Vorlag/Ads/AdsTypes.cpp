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
  r.RegisterEnum<AdvertiserType>("AdvertiserType", {{"None", AdvertiserType::None},
                                                    {"Applovin", AdvertiserType::Applovin},
                                                    {"Admob", AdvertiserType::Admob}});
  RegisterAnchorEnum<BannerPosition>(r, "BannerPosition");
  RegisterAnchorEnum<MRECPosition>(r, "MRECPosition");
  r.RegisterRecord<AdResult>("AdResult")
      .Field("type", &AdResult::type)
      .Field("advertiser", &AdResult::advertiser)
      .Field("adUnitId", &AdResult::adUnitId)
      .Field("adFormat", &AdResult::adFormat)
      .Field("networkName", &AdResult::networkName)
      .Field("placement", &AdResult::placement)
      .Field("revenue", &AdResult::revenue)
      .Field("errorCode", &AdResult::errorCode)
      .Field("errorMessage", &AdResult::errorMessage);
  RegisterChannelType<AdResultGameEvent>(r, "AdResultGameEvent");
  RegisterListenerType<AdResultGameEventListener>(r, "AdResultGameEventListener");
  RegisterVariableType<AdResultVariable>(r, "AdResultVariable");
  RegisterReferenceType<AdResultReference>(r, "AdResultReference");
}

void RegisterFormats(engine::TypeRegistry& r) {
  r.RegisterComponent<TAd>("TAd")
      .Field("adRemoved", &TAd::adRemoved)
      .Field("adDisabled", &TAd::adDisabled)
      .Field("_maxRetry", &TAd::_maxRetry)
      .Field("refBlockDuration", &TAd::refBlockDuration)
      .Field("eventLoadResult", &TAd::eventLoadResult)
      .Field("eventShowResult", &TAd::eventShowResult)
      .Field("eventPaidResult", &TAd::eventPaidResult)
      .Field("HideListOnShow", &TAd::HideListOnShow)
      .Field("BlockListOnShow", &TAd::BlockListOnShow)
      .Field("ShowAgainListOnHide", &TAd::ShowAgainListOnHide)
      .Operation("Load", &TAd::Load)
      .Operation("OnAdRemoved", &TAd::OnAdRemoved)
      .Operation("BlockByOther", &TAd::BlockByOther)
      .Operation("BlockInDuration", &TAd::BlockInDuration);
  r.RegisterComponent<TAdAppOpen>("TAdAppOpen").Base<TAd>();
  r.RegisterComponent<TAdInter>("TAdInter").Base<TAd>();
  r.RegisterComponent<TAdRewardedVideo>("TAdRewardedVideo")
      .Base<TAd>()
      .Field("eventReceivedRewardResult", &TAdRewardedVideo::eventReceivedRewardResult);
  r.RegisterComponent<TControllableAd>("TControllableAd")
      .Base<TAd>()
      .Operation("ShowByOther", &TControllableAd::ShowByOther)
      .Operation("HideByOther", &TControllableAd::HideByOther);
  r.RegisterComponent<TAdView>("TAdView")
      .Base<TControllableAd>()
      .Field("_isUsed", &TAdView::_isUsed)
      .Operation("Show", &TAdView::Show)
      .Operation("Hide", &TAdView::Hide);
  r.RegisterComponent<TAdBanner>("TAdBanner").Base<TAdView>();
  r.RegisterComponent<TAdMREC>("TAdMREC").Base<TAdView>();
}

void RegisterNetworks(engine::TypeRegistry& r) {
  r.RegisterAsset<SOAdConfig>("SOAdConfig")
      .Field("appOpenId", &SOAdConfig::appOpenId)
      .Field("bannerId", &SOAdConfig::bannerId)
      .Field("collapsibleBannerId", &SOAdConfig::collapsibleBannerId)
      .Field("mrecId", &SOAdConfig::mrecId)
      .Field("interstitialId", &SOAdConfig::interstitialId)
      .Field("rewardedAdId", &SOAdConfig::rewardedAdId)
      .Field("sdkKey", &SOAdConfig::sdkKey);
  r.RegisterComponent<TAdvertiser>("TAdvertiser")
      .Field("androidConfig", &TAdvertiser::androidConfig)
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
  r.RegisterComponent<VorlagAdManager>("VorlagAdManager")
      .Field("AutoUnparentOnCreate", &VorlagAdManager::AutoUnparentOnCreate)
      .Field("advertisers", &VorlagAdManager::advertisers)
      .Field("appOpen", &VorlagAdManager::appOpen)
      .Field("interstitial", &VorlagAdManager::interstitial)
      .Field("banner", &VorlagAdManager::banner)
      .Field("collapsibleBanner", &VorlagAdManager::collapsibleBanner)
      .Field("MRec", &VorlagAdManager::MRec)
      .Field("rewardedVideo", &VorlagAdManager::rewardedVideo)
      .Field("eventAdInitialized", &VorlagAdManager::eventAdInitialized);
}

}  // namespace

void RegisterAdsTypes(engine::TypeRegistry& registry) {
  RegisterResults(registry);
  RegisterFormats(registry);
  RegisterNetworks(registry);
  registry.RegisterComponent<BannerInGame>("BannerInGame").Operation("OnAdInitialized", &BannerInGame::OnAdInitialized);
  registry.RegisterComponent<AppOpenPauseGame>("AppOpenPauseGame")
      .Field("adDisabled", &AppOpenPauseGame::adDisabled)
      .Field("adRemoved", &AppOpenPauseGame::adRemoved)
      .Field("placement", &AppOpenPauseGame::placement);
}

}  // namespace game
