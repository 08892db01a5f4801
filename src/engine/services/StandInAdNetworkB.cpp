/*
 * Simulates network B's full-screen adverts and banner views, with outcomes and delays taken from
 * the settings. A call validates its input, writes to the journal and schedules a ServiceClock
 * timer; the timer looks its advert or view up again under mutex_, copies the listener, releases
 * the lock and hands the callback to worker_ through Deliver. Adverts and views are addressed by
 * handles, which stay valid until Destroy or DestroyBanner. Full-screen use runs Initialize,
 * LoadFullScreen, SetFullScreenListener, Show; banners run CreateBannerView, SetBannerListener,
 * LoadBanner, ShowBanner. A load that is to be answered fails until initialisation has succeeded.
 */
#include "engine/services/StandInAdNetworkB.h"

#include "engine/core/Log.h"
#include "engine/services/SecretMask.h"

#include <cmath>

namespace engine {
namespace {
constexpr const char* kNetwork = "B";

// The match is exact and case-sensitive; an empty or unlisted text gives Unknown and raises no
// error.
NetworkBPrecision ParsePrecision(const std::string& text) {
  if (text == "estimated") return NetworkBPrecision::Estimated;
  if (text == "publisher_provided") return NetworkBPrecision::PublisherProvided;
  if (text == "precise") return NetworkBPrecision::Precise;
  return NetworkBPrecision::Unknown;
}

// Builds the journal detail of a load: a manager request with the extra collapsible=top becomes
// "manager collapsible=top".
std::string DescribeExtras(const NetworkBRequest& request) {
  std::string out = request.kind == NetworkBRequestKind::Manager ? "manager" : "plain";
  for (const auto& [key, value] : request.extras) out += " " + key + "=" + value;
  return out;
}

// Returns the first match, or null when the key is absent. The pointer refers into the request, so
// it must not be kept beyond the call that received the request.
const std::string* FindExtra(const NetworkBRequest& request, const std::string& key) {
  for (const auto& [name, value] : request.extras) {
    if (name == key) return &value;
  }
  return nullptr;
}

// The network's words for a load it did not fill or could not make.
std::string LoadErrorText(int code) {
  return code == static_cast<int>(NetworkBErrorCode::NoFill) ? "No fill." : "Request failed.";
}
}  // namespace

StandInAdNetworkB::StandInAdNetworkB(ServiceClock& clock, const ScreenMetrics& screen, AdRequestJournal& journal,
                                     const AdNetworkSettings& settings)
    : clock_(clock), screen_(screen), journal_(journal), settings_(settings) {
  // Formats without settings keep a null slot in behaviours_, which is why the load calls test
  // Behaviour(format) before they use it.
  for (const auto& [format, formatSettings] : settings_.formats) {
    if (format == AdFormat::MediumRectangle) continue;  // not a format of this network
    behaviours_[static_cast<size_t>(format)] =
        std::make_unique<AdFormatBehaviour>(format, formatSettings, settings_.seed);
  }
}

// Each timer here captures this and is scheduled with this as its owner, so cancelling by owner
// stops a later clock advance from running a lambda on a destroyed object.
StandInAdNetworkB::~StandInAdNetworkB() { clock_.CancelAll(this); }

AdFormatBehaviour* StandInAdNetworkB::Behaviour(AdFormat format) {
  return behaviours_[static_cast<size_t>(format)].get();
}

// Also called while mutex_ is held, so it must not lock it; it only logs and builds the result.
AdCallResult StandInAdNetworkB::Refuse(AdCallStatus status, const std::string& message) const {
  Log::Warning("Ad network B: {} ({})", message, AdCallStatusName(status));
  return {status, message};
}

// Call it with mutex_ released: a callback may re-enter this class, for example through Show or
// Destroy, and those take the lock themselves. Callers pass lambdas that capture locals by
// reference, so the callback has to finish before this returns.
void StandInAdNetworkB::Deliver(const std::function<void()>& callback) {
  if (callback) worker_.RunAndWait(callback);
}

NetworkBAdValue StandInAdNetworkB::Value(const AdFormatSettings& settings) const {
  return NetworkBAdValue{std::llround(settings.revenuePerImpression * 1e6), settings.currency,
                         ParsePrecision(settings.precision)};
}

// Needs a format whose behaviour exists, since the pointer is dereferenced unchecked. The order
// matters: a format set to never answer stays silent even before initialisation, then a missing
// initialisation fails the load, and only after that does the behaviour choose, with NoFill as the
// code it is given.
AdFormatBehaviour::Decision StandInAdNetworkB::DecideLoad(AdFormat format) {
  AdFormatBehaviour& behaviour = *Behaviour(format);
  if (behaviour.Settings().neverAnswers) return {AdFormatBehaviour::Kind::Never, 0};
  bool ready;
  {
    std::lock_guard lock(mutex_);
    ready = initialized_;
  }
  if (!ready) {
    return {AdFormatBehaviour::Kind::Failure, static_cast<int>(NetworkBErrorCode::NotInitialized)};
  }
  return behaviour.DecideLoad(static_cast<int>(NetworkBErrorCode::NoFill));
}

AdCallResult StandInAdNetworkB::Initialize(std::function<void(const AdInitResult&)> onComplete) {
  {
    std::lock_guard lock(mutex_);
    if (initializing_) return Refuse(AdCallStatus::AlreadyInProgress, "Initialize already running");
    // With the Never outcome the flag stays false because no timer will come to clear it, so a
    // later Initialize is accepted instead of being refused as already running.
    initializing_ = settings_.initialize.outcome != ServiceOutcome::Never;
  }
  Log::Info("Ad network B: initialising");
  journal_.Record(kNetwork, "initialize", "", "");
  const ServiceResponseSettings response = settings_.initialize;
  if (response.outcome == ServiceOutcome::Never) return {};
  clock_.ScheduleAfter(
      response.latencySeconds,
      [this, response, onComplete = std::move(onComplete)] {
        AdInitResult result;
        result.success = response.outcome == ServiceOutcome::Success;
        if (!result.success) {
          result.errorCode = response.errorCode;
          result.message = response.message.empty() ? "initialisation failed" : response.message;
        }
        {
          // The flags change before onComplete is delivered, so the callback can already load
          // adverts after a success or call Initialize again after a failure. A failed run leaves
          // initialized_ as it was.
          std::lock_guard lock(mutex_);
          initializing_ = false;
          if (result.success) initialized_ = true;
        }
        journal_.Record(kNetwork, result.success ? "initialized" : "initialize_failed", "", "");
        Deliver([&] {
          if (onComplete) onComplete(result);
        });
      },
      this);
  return {};
}

bool StandInAdNetworkB::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

// A bad format or empty unit id is refused at once through the return value. Other failures,
// including a load before initialisation, arrive later through onComplete, so a default result
// means only that the request was accepted.
AdCallResult StandInAdNetworkB::LoadFullScreen(AdFormat format, const std::string& unitId,
                                               const NetworkBRequest& request, LoadCompletion onComplete) {
  if (!IsFullScreenFormat(format) || !Behaviour(format)) {
    return Refuse(AdCallStatus::UnsupportedFormat,
                  fmt::format("format '{}' is not a full-screen format", AdFormatKey(format)));
  }
  if (unitId.empty()) return Refuse(AdCallStatus::InvalidArgument, "LoadFullScreen without a unit id");
  journal_.Record(kNetwork, "load", AdFormatKey(format), unitId, DescribeExtras(request));
  const AdFormatBehaviour::Decision decision = DecideLoad(format);
  // The request is accepted and journalled, but onComplete is dropped without being called.
  if (decision.kind == AdFormatBehaviour::Kind::Never) return {};
  clock_.ScheduleAfter(
      Behaviour(format)->Settings().loadLatencySeconds,
      [this, format, unitId, decision, onComplete = std::move(onComplete)] {
        if (decision.kind == AdFormatBehaviour::Kind::Answer) {
          NetworkBAdId ad;
          {
            // The advert exists only from the moment the load is answered, and it is stored before
            // onComplete runs so that the callback can attach a listener or show it straight away.
            // nextHandle_ also numbers banner views, so an advert and a view do not share a value.
            std::lock_guard lock(mutex_);
            ad.value = nextHandle_++;
            adverts_[ad.value] = Advert{format, unitId, false, {}};
          }
          journal_.Record(kNetwork, "loaded", AdFormatKey(format), unitId);
          Deliver([&] {
            if (onComplete) onComplete(ad, std::nullopt);
          });
        } else {
          const NetworkBError error{decision.errorCode, LoadErrorText(decision.errorCode)};
          journal_.Record(kNetwork, "load_failed", AdFormatKey(format), unitId, std::to_string(error.code));
          Deliver([&] {
            if (onComplete) onComplete(NetworkBAdId{}, error);
          });
        }
      },
      this);
  return {};
}

// Replaces the whole listener. The show timers read it when they fire, so one set after Show but
// before the timer still takes effect.
AdCallResult StandInAdNetworkB::SetFullScreenListener(NetworkBAdId ad, NetworkBFullScreenListener listener) {
  std::lock_guard lock(mutex_);
  auto found = adverts_.find(ad.value);
  if (found == adverts_.end()) return Refuse(AdCallStatus::NotFound, "listener for no advert");
  found->second.listener = std::move(listener);
  return {};
}

// Does not look at fullScreenShowing_: an unused advert passes while another is on screen, and
// Show then reports the conflict through onFailedToShow.
bool StandInAdNetworkB::CanShow(NetworkBAdId ad) const {
  std::lock_guard lock(mutex_);
  auto found = adverts_.find(ad.value);
  return initialized_ && found != adverts_.end() && !found->second.used;
}

// Only an unknown handle is refused directly. An advert already used, another one on screen or a
// picked failure is reported after the show latency through the listener, while a successful show
// schedules two timers, one for the display and one for the close. The reward callback belongs to
// the close timer, so a failed show drops it.
AdCallResult StandInAdNetworkB::Show(NetworkBAdId ad, std::function<void(const NetworkBReward&)> onReward) {
  AdFormat format;
  std::string unitId;
  bool used;
  bool busy;
  {
    std::lock_guard lock(mutex_);
    auto found = adverts_.find(ad.value);
    if (found == adverts_.end()) return Refuse(AdCallStatus::NotFound, "Show of no advert");
    format = found->second.format;
    unitId = found->second.unitId;
    used = found->second.used;
    busy = fullScreenShowing_;
  }
  journal_.Record(kNetwork, "show", AdFormatKey(format), unitId);
  AdFormatBehaviour& behaviour = *Behaviour(format);
  const AdFormatSettings settings = behaviour.Settings();
  const uint64_t id = ad.value;

  // The outer lambda borrows locals and runs only inside this call, while the timer lambda copies
  // what it needs. The listener is looked up when the timer fires: if the advert is gone by then,
  // the failure is still journalled but nobody is called.
  auto failLater = [&](int code, std::string message) {
    clock_.ScheduleAfter(
        settings.showLatencySeconds,
        [this, id, format, unitId, code, message] {
          std::function<void(const NetworkBError&)> callback;
          {
            std::lock_guard lock(mutex_);
            auto found = adverts_.find(id);
            if (found != adverts_.end()) callback = found->second.listener.onFailedToShow;
          }
          journal_.Record(kNetwork, "display_failed", AdFormatKey(format), unitId, std::to_string(code));
          const NetworkBError error{code, message};
          Deliver([&] {
            if (callback) callback(error);
          });
        },
        this);
    return AdCallResult{};
  };

  if (settings.neverAnswers) {
    std::lock_guard lock(mutex_);
    adverts_[id].used = true;  // swallowed
    return {};
  }
  if (used) return failLater(static_cast<int>(NetworkBErrorCode::AdAlreadyUsed), "Ad already shown.");
  // This path does not mark the advert as used, so it can be shown again once the other one has
  // closed.
  if (busy) {
    return failLater(static_cast<int>(NetworkBErrorCode::FullScreenAlreadyShowing), "Another advert is on screen.");
  }
  const AdFormatBehaviour::Decision decision = behaviour.DecideShow();
  {
    std::lock_guard lock(mutex_);
    // The advert is spent even when the picked outcome is a failure, so a second Show reports
    // AdAlreadyUsed. The screen counts as taken from here, not from the display, so another Show
    // during the latency is already turned down as busy.
    adverts_[id].used = true;
    if (decision.kind == AdFormatBehaviour::Kind::Answer) fullScreenShowing_ = true;
  }
  if (decision.kind == AdFormatBehaviour::Kind::Failure) {
    return failLater(decision.errorCode, "Failed to show the advert.");
  }

  clock_.ScheduleAfter(
      settings.showLatencySeconds,
      [this, id, format, unitId, settings] {
        NetworkBFullScreenListener listener;
        {
          std::lock_guard lock(mutex_);
          auto found = adverts_.find(id);
          if (found == adverts_.end()) return;  // destroyed while opening
          listener = found->second.listener;
        }
        journal_.Record(kNetwork, "displayed", AdFormatKey(format), unitId);
        Deliver(listener.onImpression);
        PayForImpression(format, unitId, settings, listener.onPaid, listener.onClicked);
      },
      this);
  // Both timers are measured from the Show call: with a latency of 0.5 s and a display time of 3
  // s, the advert is displayed at 0.5 s and closes at 3.5 s.
  clock_.ScheduleAfter(
      settings.showLatencySeconds + settings.displaySeconds,
      [this, id, format, unitId, settings, onReward = std::move(onReward)] {
        NetworkBFullScreenListener listener;
        bool alive;
        {
          std::lock_guard lock(mutex_);
          // Cleared before the check that the advert still exists. If it was destroyed while open,
          // there is no close event or reward, but leaving the flag set would make every later
          // show fail as busy.
          fullScreenShowing_ = false;
          auto found = adverts_.find(id);
          alive = found != adverts_.end();
          if (alive) listener = found->second.listener;
        }
        if (!alive) return;
        const NetworkBReward reward{settings.rewardLabel, static_cast<double>(settings.rewardAmount)};
        const bool rewarded = format == AdFormat::Rewarded;
        // Shared by the two reward timings so that the reward can come on either side of onClosed;
        // the setting selects one of them, and formats other than Rewarded skip both.
        auto grant = [&] {
          journal_.Record(kNetwork, "reward_received", AdFormatKey(format), unitId, reward.type);
          Deliver([&] {
            if (onReward) onReward(reward);
          });
        };
        if (rewarded && settings.rewardTiming == RewardTiming::BeforeClose) grant();
        journal_.Record(kNetwork, "hidden", AdFormatKey(format), unitId);
        Deliver(listener.onClosed);
        if (rewarded && settings.rewardTiming == RewardTiming::AfterClose) grant();
      },
      this);
  return {};
}

// An unknown or already destroyed handle is ignored. Pending show timers are not cancelled; they
// find the entry missing and skip the listener.
void StandInAdNetworkB::Destroy(NetworkBAdId ad) {
  std::lock_guard lock(mutex_);
  adverts_.erase(ad.value);
}

size_t StandInAdNetworkB::LiveAdvertCount() const {
  std::lock_guard lock(mutex_);
  return adverts_.size();
}

size_t StandInAdNetworkB::LiveViewCount() const {
  std::lock_guard lock(mutex_);
  return views_.size();
}

// Full width is converted from pixels to dp at 160 dpi per unit: 1080 px on a 480 dpi screen gives
// 360 dp. The height comes from the settings and does not depend on the width.
NetworkBAdSize StandInAdNetworkB::AnchoredAdaptiveBannerSize(int widthDp) const {
  NetworkBAdSize size;
  size.widthDp = widthDp == NetworkBAdSize::kFullWidth
                     ? static_cast<int>(std::lround(screen_.Width() * 160.0f / screen_.Dpi()))
                     : widthDp;
  size.heightDp = static_cast<int>(std::lround(settings_.adaptiveBannerHeightDp));
  return size;
}

// Reports bad input as an empty id with a message, and success as a new id with an empty message.
// The view starts with no advert; LoadBanner has to follow.
NetworkBViewResult StandInAdNetworkB::CreateBannerView(const std::string& unitId, NetworkBAdSize size,
                                                       NetworkBAdPosition position) {
  if (unitId.empty()) {
    return {{}, Refuse(AdCallStatus::InvalidArgument, "banner view without a unit id").message};
  }
  // An enum variable can hold an integer that matches none of its enumerators, so the value is
  // checked before it is stored.
  if (!IsNetworkBAdPosition(static_cast<int>(position))) {
    return {{},
            Refuse(AdCallStatus::InvalidArgument,
                   fmt::format("position {} is not one of the seven ad positions", static_cast<int>(position)))
                .message};
  }
  // kFullWidth is exempt from the positive-width check because it is a marker, resolved to the
  // screen width when pixels are asked for. The height has no such marker, so 320x0 is refused.
  if ((size.widthDp <= 0 && size.widthDp != NetworkBAdSize::kFullWidth) || size.heightDp <= 0) {
    return {{},
            Refuse(AdCallStatus::InvalidArgument, fmt::format("banner size {}x{} dp", size.widthDp, size.heightDp))
                .message};
  }
  NetworkBViewId id;
  {
    std::lock_guard lock(mutex_);
    id.value = nextHandle_++;
    View& view = views_[id.value];
    view.unitId = unitId;
    view.size = size;
    view.position = position;
  }
  journal_.Record(kNetwork, "create_view", AdFormatKey(AdFormat::Banner), unitId,
                  std::to_string(static_cast<int>(position)));
  return {id, {}};
}

AdCallResult StandInAdNetworkB::SetBannerListener(NetworkBViewId view, NetworkBBannerListener listener) {
  std::lock_guard lock(mutex_);
  auto found = views_.find(view.value);
  if (found == views_.end()) return Refuse(AdCallStatus::NotFound, "listener for no banner view");
  found->second.listener = std::move(listener);
  return {};
}

// One view serves two formats: the presence of the "collapsible" extra, not the view, decides
// which behaviour and journal name this load uses.
AdCallResult StandInAdNetworkB::LoadBanner(NetworkBViewId view, const NetworkBRequest& request) {
  std::string unitId;
  NetworkBAdPosition position;
  {
    std::lock_guard lock(mutex_);
    auto found = views_.find(view.value);
    if (found == views_.end()) return Refuse(AdCallStatus::NotFound, "load of no banner view");
    unitId = found->second.unitId;
    position = found->second.position;
  }
  const std::string* edge = FindExtra(request, "collapsible");
  const bool collapsible = edge != nullptr;
  const AdFormat format = collapsible ? AdFormat::CollapsibleBanner : AdFormat::Banner;
  if (!Behaviour(format)) {
    return Refuse(AdCallStatus::UnsupportedFormat, fmt::format("format '{}' is not configured", AdFormatKey(format)));
  }
  journal_.Record(kNetwork, "load", AdFormatKey(format), unitId, DescribeExtras(request));
  AdFormatBehaviour::Decision decision;
  // The requested edge has to agree with where the view was created: "top" on a view at Bottom
  // does not fit, nor does any value other than "top" or "bottom". A plain banner passes at every
  // position.
  const bool edgeFits = !collapsible || (*edge == "top" && position == NetworkBAdPosition::Top) ||
                        (*edge == "bottom" && position == NetworkBAdPosition::Bottom);
  if (!edgeFits && !Behaviour(format)->Settings().neverAnswers) {
    // The network answers such a request, with an error, like any other.
    decision = {AdFormatBehaviour::Kind::Failure, static_cast<int>(NetworkBErrorCode::InvalidRequest)};
  } else {
    decision = DecideLoad(format);
  }
  if (decision.kind == AdFormatBehaviour::Kind::Never) return {};
  uint64_t requestId;
  {
    std::lock_guard lock(mutex_);
    // Each load that will be answered takes a new number, which makes it the view's current one. A
    // swallowed load has returned before this point, so it does not displace an earlier load still
    // waiting.
    requestId = views_[view.value].request = nextRequest_++;
  }
  const uint64_t id = view.value;
  clock_.ScheduleAfter(
      Behaviour(format)->Settings().loadLatencySeconds,
      [this, id, requestId, format, unitId, decision, collapsible, edgeFits] {
        NetworkBBannerListener listener;
        {
          std::lock_guard lock(mutex_);
          auto found = views_.find(id);
          // Drops the answer when the view is gone or a newer load has replaced this one: if
          // request 7 is waiting and a second load stores 8, the timer of 7 ends here without a
          // callback.
          if (found == views_.end() || found->second.request != requestId) return;
          View& target = found->second;
          if (decision.kind == AdFormatBehaviour::Kind::Answer) {
            target.loaded = true;
            target.collapsible = collapsible;
            // A new creative earns its own impression. Raising the creative number also makes
            // impression and collapse timers of the previous one stop when they fire.
            target.impressionPaid = false;
            ++target.creative;
          }
          listener = target.listener;
        }
        if (decision.kind == AdFormatBehaviour::Kind::Answer) {
          journal_.Record(kNetwork, "loaded", AdFormatKey(format), unitId);
          Deliver(listener.onLoaded);
          // The view is looked up again because onLoaded ran without the lock and may have
          // destroyed, hidden or shown it. If the callback called ShowBanner, impressionPaid is
          // already set and no second impression is scheduled.
          std::lock_guard lock(mutex_);
          auto found = views_.find(id);
          if (found != views_.end() && found->second.visible && !found->second.impressionPaid) {
            ScheduleImpression(id);
          }
          return;
        }
        const NetworkBError error{decision.errorCode, !edgeFits
                                                          ? "Collapsible banners anchor at the top or bottom edge."
                                                          : LoadErrorText(decision.errorCode)};
        journal_.Record(kNetwork, "load_failed", AdFormatKey(format), unitId, std::to_string(error.code));
        Deliver([&] {
          if (listener.onLoadFailed) listener.onLoadFailed(error);
        });
      },
      this);
  return {};
}

// Shared by full-screen adverts and banners. The revenue is journalled even if no onPaid is set,
// and a click, when the settings ask for one, follows the payment. Delivers callbacks, so mutex_
// must be free.
void StandInAdNetworkB::PayForImpression(AdFormat format, const std::string& unitId, const AdFormatSettings& settings,
                                         const std::function<void(const NetworkBAdValue&)>& onPaid,
                                         const std::function<void()>& onClicked) {
  const NetworkBAdValue value = Value(settings);
  journal_.Record(kNetwork, "revenue_paid", AdFormatKey(format), unitId, std::to_string(value.valueMicros));
  Deliver([&] {
    if (onPaid) onPaid(value);
  });
  if (settings.clickThrough) {
    journal_.Record(kNetwork, "clicked", AdFormatKey(format), unitId);
    Deliver(onClicked);
  }
}

// Call it with mutex_ held and for an existing view: it reads and changes the view without
// locking, and at() throws for an unknown id.
void StandInAdNetworkB::ScheduleImpression(uint64_t viewId) {
  View& view = views_.at(viewId);
  // Set when the timer is scheduled, not when it pays, so a reload check or repeated ShowBanner
  // cannot start a second one. Hiding and showing again within the latency keeps the first timer,
  // which then finds the view visible and pays once.
  view.impressionPaid = true;
  const uint64_t creative = view.creative;
  const AdFormat format = view.collapsible ? AdFormat::CollapsibleBanner : AdFormat::Banner;
  const AdFormatSettings settings = Behaviour(format)->Settings();
  const std::string unitId = view.unitId;
  clock_.ScheduleAfter(
      settings.showLatencySeconds,
      [this, viewId, creative, format, settings, unitId] {
        NetworkBBannerListener listener;
        bool expands;
        {
          std::lock_guard lock(mutex_);
          auto found = views_.find(viewId);
          if (found == views_.end() || found->second.creative != creative) return;
          if (!found->second.visible) {
            found->second.impressionPaid = false;  // hidden before it was seen
            return;
          }
          listener = found->second.listener;
          // A plain banner expands too when click-through is on.
          expands = found->second.collapsible || settings.clickThrough;
        }
        PayForImpression(format, unitId, settings, listener.onPaid, listener.onClicked);
        if (!expands) return;
        journal_.Record(kNetwork, "expanded", AdFormatKey(format), unitId);
        Deliver(listener.onExpanded);
        // Runs from the expansion, not from the load: a latency of 0.5 s and a display time of 3 s
        // put the collapse 3.5 s after the impression was scheduled. Hiding the view does not stop
        // it, but destroying the view or loading a new creative does.
        clock_.ScheduleAfter(
            settings.displaySeconds,
            [this, viewId, creative, format, unitId] {
              std::function<void()> collapsed;
              {
                std::lock_guard lock(mutex_);
                auto found = views_.find(viewId);
                if (found == views_.end() || found->second.creative != creative) return;
                collapsed = found->second.listener.onCollapsed;
              }
              journal_.Record(kNetwork, "collapsed", AdFormatKey(format), unitId);
              Deliver(collapsed);
            },
            this);
      },
      this);
}

AdCallResult StandInAdNetworkB::ShowBanner(NetworkBViewId view) { return SetBannerVisible(view, true); }

AdCallResult StandInAdNetworkB::HideBanner(NetworkBViewId view) { return SetBannerVisible(view, false); }

// May be called before any advert has loaded: the wish is stored, and LoadBanner's timer schedules
// the impression once a creative arrives. Showing a view that is already loaded schedules it here,
// unless this creative's impression is already pending or paid.
AdCallResult StandInAdNetworkB::SetBannerVisible(NetworkBViewId view, bool visible) {
  std::string unitId;
  {
    std::lock_guard lock(mutex_);
    auto found = views_.find(view.value);
    if (found == views_.end()) {
      return Refuse(AdCallStatus::NotFound, visible ? "show of no banner view" : "hide of no banner view");
    }
    found->second.visible = visible;
    unitId = found->second.unitId;
    if (visible && found->second.loaded && !found->second.impressionPaid) ScheduleImpression(view.value);
  }
  journal_.Record(kNetwork, visible ? "show_view" : "hide_view", AdFormatKey(AdFormat::Banner), unitId);
  return {};
}

// Destroying an unknown view does nothing and leaves no journal entry. Timers still pending for it
// find no entry and end quietly.
void StandInAdNetworkB::DestroyBanner(NetworkBViewId view) {
  std::string unitId;
  {
    std::lock_guard lock(mutex_);
    auto found = views_.find(view.value);
    if (found == views_.end()) return;
    unitId = found->second.unitId;
    views_.erase(found);
  }
  journal_.Record(kNetwork, "destroy_view", AdFormatKey(AdFormat::Banner), unitId);
}

bool StandInAdNetworkB::IsBannerVisible(NetworkBViewId view) const {
  std::lock_guard lock(mutex_);
  auto found = views_.find(view.value);
  return found != views_.end() && found->second.visible;
}

// An unknown view measures 0. Full width returns the screen's pixel width directly, which avoids
// the rounding of a trip through dp; other widths are converted and rounded to whole pixels.
float StandInAdNetworkB::BannerWidthPixels(NetworkBViewId view) const {
  std::lock_guard lock(mutex_);
  auto found = views_.find(view.value);
  if (found == views_.end()) return 0.0f;
  if (found->second.size.widthDp == NetworkBAdSize::kFullWidth) {
    return static_cast<float>(screen_.Width());
  }
  return std::round(screen_.DpToPixels(static_cast<float>(found->second.size.widthDp)));
}

float StandInAdNetworkB::BannerHeightPixels(NetworkBViewId view) const {
  std::lock_guard lock(mutex_);
  auto found = views_.find(view.value);
  if (found == views_.end()) return 0.0f;
  return std::round(screen_.DpToPixels(static_cast<float>(found->second.size.heightDp)));
}

}  // namespace engine
