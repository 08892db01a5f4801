/*
 * Imitates an advertising network: calls are checked, written to the journal and answered later by
 * timers on the shared clock. A refused call says so at once in its return value, while an
 * accepted one reports its outcome to the listeners through Emit. Full-screen units go from load
 * to ready to shown and hidden; views load when created and may then refresh, and each creative
 * can earn one impression. Timers may outlive what they were set for, so loads carry a request
 * number and views a generation, and a callback whose numbers no longer match does nothing.
 */
#include "engine/services/StandInAdNetworkA.h"

#include "engine/core/Log.h"
#include "engine/services/SecretMask.h"

namespace engine {
namespace {
constexpr const char* kNetwork = "A";

// CollapsibleBanner is not listed, so CheckFormat refuses it for the view calls.
bool IsViewFormat(AdFormat format) { return format == AdFormat::Banner || format == AdFormat::MediumRectangle; }
}  // namespace

StandInAdNetworkA::StandInAdNetworkA(ServiceClock& clock, AdRequestJournal& journal, const AdNetworkSettings& settings)
    : clock_(clock), journal_(journal), settings_(settings) {
  for (const auto& [format, formatSettings] : settings_.formats) {
    if (format == AdFormat::CollapsibleBanner) continue;  // not a format of this network
    // Formats missing from the settings leave their slot null, which CheckFormat takes as not
    // served.
    behaviours_[static_cast<size_t>(format)] =
        std::make_unique<AdFormatBehaviour>(format, formatSettings, settings_.seed);
  }
}

// The timers capture `this`, and each was scheduled with `this` as its owner; cancelling by owner
// keeps them from firing into a destroyed object.
StandInAdNetworkA::~StandInAdNetworkA() { clock_.CancelAll(this); }

// Null for a format that is not served. Callers dereference the result, so the format must have
// passed CheckFormat first, directly or when its view was created.
AdFormatBehaviour* StandInAdNetworkA::Behaviour(AdFormat format) {
  return behaviours_[static_cast<size_t>(format)].get();
}

void StandInAdNetworkA::Journal(const std::string& action, AdFormat format, const std::string& unitId,
                                const std::string& detail) {
  journal_.Record(kNetwork, action, AdFormatKey(format), unitId, detail);
}

// Callers refuse before they write to the journal, so a refused call leaves a warning in the log
// but no journal entry.
AdCallResult StandInAdNetworkA::Refuse(AdCallStatus status, const std::string& message) const {
  Log::Warning("Ad network A: {} ({})", message, AdCallStatusName(status));
  return {status, message};
}

AdCallResult StandInAdNetworkA::CheckFormat(AdFormat format, bool fullScreen) const {
  // Full-screen and view formats have separate calls: Load on a Banner fails here even though the
  // network serves banners.
  const bool kindMatches = fullScreen ? IsFullScreenFormat(format) : IsViewFormat(format);
  if (!kindMatches || !behaviours_[static_cast<size_t>(format)]) {
    return Refuse(AdCallStatus::UnsupportedFormat,
                  fmt::format("format '{}' is not served by this call", AdFormatKey(format)));
  }
  return {};
}

// The order decides which rule wins: a format that never answers stays silent even before
// initialisation. A load made too early is not refused but fails later with NotInitialized, before
// the format's own behaviour is consulted.
AdFormatBehaviour::Decision StandInAdNetworkA::DecideLoad(AdFormat format) {
  AdFormatBehaviour& behaviour = *Behaviour(format);
  if (behaviour.Settings().neverAnswers) return {AdFormatBehaviour::Kind::Never, 0};
  if (!initialized_) {
    return {AdFormatBehaviour::Kind::Failure, static_cast<int>(NetworkAErrorCode::NotInitialized)};
  }
  return behaviour.DecideLoad(static_cast<int>(NetworkAErrorCode::NoFill));
}

NetworkAAdInfo StandInAdNetworkA::Info(AdFormat format, const std::string& unitId, const std::string& placement) const {
  const AdFormatSettings& s = behaviours_[static_cast<size_t>(format)]->Settings();
  // Revenue is 0 here; the paid events set the amount themselves.
  return NetworkAAdInfo{unitId, AdFormatKey(format), s.servingNetwork, placement, 0.0, s.currency, s.precision};
}

AdCallResult StandInAdNetworkA::Initialize(const std::string& sdkKey,
                                           std::function<void(const AdInitResult&)> onComplete) {
  if (sdkKey.empty()) return Refuse(AdCallStatus::InvalidArgument, "Initialize without an SDK key");
  if (initializing_) return Refuse(AdCallStatus::AlreadyInProgress, "Initialize already running");
  Log::Info("Ad network A: initialising with SDK key {}", MaskSecret(sdkKey));
  journal_.Record(kNetwork, "initialize", "", "");
  const ServiceResponseSettings response = settings_.initialize;
  // Returns before the running flag is set, so a call that will never be answered does not block a
  // later Initialize.
  if (response.outcome == ServiceOutcome::Never) return {};
  initializing_ = true;
  clock_.ScheduleAfter(
      response.latencySeconds,
      [this, response, onComplete = std::move(onComplete)] {
        // Cleared before onComplete runs, so the callback may call Initialize again, for instance
        // after a failure.
        initializing_ = false;
        AdInitResult result;
        result.success = response.outcome == ServiceOutcome::Success;
        if (!result.success) {
          result.errorCode = response.errorCode;
          result.message = response.message.empty() ? "initialisation failed" : response.message;
        }
        // Set on success only; a later run that fails leaves an earlier success standing.
        if (result.success) initialized_ = true;
        journal_.Record(kNetwork, result.success ? "initialized" : "initialize_failed", "", "");
        if (onComplete) onComplete(result);
      },
      this);
  return {};
}

IAdNetworkA::ListenerId StandInAdNetworkA::AddListener(AdFormat format, NetworkAListener listener) {
  // Ids come from a rising counter, so an old id does not come to mean a newer listener.
  const ListenerId id = nextListener_++;
  listeners_.push_back({id, format, std::move(listener)});
  return id;
}

void StandInAdNetworkA::RemoveListener(ListenerId id) {
  std::erase_if(listeners_, [id](const ListenerEntry& entry) { return entry.id == id; });
}

AdCallResult StandInAdNetworkA::Load(AdFormat format, const std::string& unitId) {
  if (AdCallResult check = CheckFormat(format, true); !check.Ok()) return check;
  if (unitId.empty()) return Refuse(AdCallStatus::InvalidArgument, "Load without a unit id");
  // Creates the entry on first use. The key is the format together with the unit id, so one id
  // under two formats makes two separate units.
  FullScreenUnit& unit = units_[{format, unitId}];
  if (unit.loading) {
    return Refuse(AdCallStatus::AlreadyInProgress,
                  fmt::format("{} {} is already loading", AdFormatKey(format), MaskSecret(unitId)));
  }
  Journal("load", format, unitId);
  AdFormatBehaviour& behaviour = *Behaviour(format);
  const AdFormatBehaviour::Decision decision = DecideLoad(format);
  // A new load gives up the advert that was ready, even when no answer will follow. In that case
  // `loading` also stays false, so the unit can be loaded again.
  unit.ready = false;
  if (decision.kind == AdFormatBehaviour::Kind::Never) return {};
  unit.loading = true;
  // Kept in the unit and captured by the timer, so the answer can be matched to the load that
  // asked for it.
  const uint64_t request = unit.request = nextRequest_++;
  clock_.ScheduleAfter(
      behaviour.Settings().loadLatencySeconds,
      [this, format, unitId, request, decision] {
        // Looks the unit up again by key rather than holding the reference across the wait.
        auto found = units_.find({format, unitId});
        if (found == units_.end() || found->second.request != request) return;
        // The state is updated before the listeners are told, so that a listener may call Show or
        // Load from inside its callback.
        found->second.loading = false;
        if (decision.kind == AdFormatBehaviour::Kind::Answer) {
          found->second.ready = true;
          Journal("loaded", format, unitId);
          Emit(format, &NetworkAListener::onLoaded, unitId, Info(format, unitId, {}));
        } else {
          Journal("load_failed", format, unitId, NetworkAErrorCodeName(decision.errorCode));
          NetworkAErrorInfo error{decision.errorCode, decision.errorCode == static_cast<int>(NetworkAErrorCode::NoFill)
                                                          ? "no fill"
                                                          : "load failed"};
          Emit(format, &NetworkAListener::onLoadFailed, unitId, error);
        }
      },
      this);
  return {};
}

bool StandInAdNetworkA::IsReady(AdFormat format, const std::string& unitId) const {
  // No unit counts as ready before initialisation has succeeded.
  if (!initialized_) return false;
  auto found = units_.find({format, unitId});
  return found != units_.end() && found->second.ready;
}

AdCallResult StandInAdNetworkA::Show(AdFormat format, const std::string& unitId, const std::string& placement) {
  if (AdCallResult check = CheckFormat(format, true); !check.Ok()) return check;
  if (unitId.empty()) return Refuse(AdCallStatus::InvalidArgument, "Show without a unit id");
  // Written before readiness is tested, so a show that then fails still leaves its "show" entry.
  Journal("show", format, unitId, placement);
  AdFormatBehaviour& behaviour = *Behaviour(format);
  // A copy, which the timers below capture, so the whole show runs on the values it began with.
  const AdFormatSettings settings = behaviour.Settings();
  FullScreenUnit& unit = units_[{format, unitId}];

  // Reports a failed show after the usual show latency while the call itself returns success.
  // Capturing by reference is fine for this helper, which runs only inside Show; the timer within
  // takes copies, and `message` points to a string literal.
  auto failLater = [&](NetworkAErrorCode code, const char* message) {
    clock_.ScheduleAfter(
        settings.showLatencySeconds,
        [this, format, unitId, placement, code, message] {
          Journal("display_failed", format, unitId, NetworkAErrorCodeName(static_cast<int>(code)));
          Emit(format, &NetworkAListener::onDisplayFailed, unitId, NetworkAErrorInfo{static_cast<int>(code), message},
               Info(format, unitId, placement));
        },
        this);
    return AdCallResult{};
  };
  if (settings.neverAnswers) {
    unit.ready = false;  // swallowed: the advert is gone and nothing reports it
    return {};
  }
  if (!IsReady(format, unitId)) return failLater(NetworkAErrorCode::AdNotReady, "advert not ready");
  // Leaves `ready` set, so this unit can still be shown once the other advert has closed.
  if (fullScreenShowing_) {
    return failLater(NetworkAErrorCode::FullScreenAlreadyShowing, "another advert is on screen");
  }
  const AdFormatBehaviour::Decision decision = behaviour.DecideShow();
  // From here the advert is used up, whether the show succeeds or fails; another Show needs a new
  // Load.
  unit.ready = false;
  if (decision.kind == AdFormatBehaviour::Kind::Failure) {
    clock_.ScheduleAfter(
        settings.showLatencySeconds,
        [this, format, unitId, placement, code = decision.errorCode] {
          Journal("display_failed", format, unitId, NetworkAErrorCodeName(code));
          Emit(format, &NetworkAListener::onDisplayFailed, unitId, NetworkAErrorInfo{code, "display failed"},
               Info(format, unitId, placement));
        },
        this);
    return {};
  }
  // Set at the call and not when the advert appears, so a second Show during the latency fails as
  // already showing.
  fullScreenShowing_ = true;
  // Both stages are queued now, each measured from this call: with a latency of 0.5 and a display
  // time of 5, "displayed" is due at 0.5 and "hidden" at 5.5.
  clock_.ScheduleAfter(
      settings.showLatencySeconds,
      [this, format, unitId, placement, settings] {
        const NetworkAAdInfo info = Info(format, unitId, placement);
        Journal("displayed", format, unitId, placement);
        Emit(format, &NetworkAListener::onDisplayed, unitId, info);
        // The amount goes into a copy, so the click event below still carries a revenue of 0.
        NetworkAAdInfo paid = info;
        paid.revenue = settings.revenuePerImpression;
        Journal("revenue_paid", format, unitId, fmt::format("{}", paid.revenue));
        Emit(format, &NetworkAListener::onRevenuePaid, unitId, paid);
        if (settings.clickThrough) {
          Journal("clicked", format, unitId);
          Emit(format, &NetworkAListener::onClicked, unitId, info);
        }
      },
      this);
  clock_.ScheduleAfter(
      settings.showLatencySeconds + settings.displaySeconds,
      [this, format, unitId, placement, settings] {
        // Released before the events go out, so a listener may show the next advert from onHidden.
        fullScreenShowing_ = false;
        const NetworkAAdInfo info = Info(format, unitId, placement);
        const NetworkAReward reward{settings.rewardLabel, settings.rewardAmount};
        const bool rewarded = format == AdFormat::Rewarded;
        auto grant = [&] {
          Journal("reward_received", format, unitId, reward.label);
          Emit(format, &NetworkAListener::onRewardReceived, unitId, reward, info);
        };
        // The timing only places the reward before or after "hidden". RewardTiming::Never matches
        // neither test, so nothing is granted, and formats other than Rewarded earn no reward.
        if (rewarded && settings.rewardTiming == RewardTiming::BeforeClose) grant();
        Journal("hidden", format, unitId, placement);
        Emit(format, &NetworkAListener::onHidden, unitId, info);
        if (rewarded && settings.rewardTiming == RewardTiming::AfterClose) grant();
      },
      this);
  return {};
}

// Returns the view only if it is the very one the caller began with. After a destroy and a new
// create under the same key the generation differs, and old timers get null.
StandInAdNetworkA::View* StandInAdNetworkA::FindView(const UnitKey& key, uint64_t generation) {
  auto found = views_.find(key);
  if (found == views_.end() || found->second.generation != generation) return nullptr;
  return &found->second;
}

AdCallResult StandInAdNetworkA::CreateView(AdFormat format, const std::string& unitId, NetworkAViewPosition position) {
  if (AdCallResult check = CheckFormat(format, false); !check.Ok()) return check;
  if (unitId.empty()) return Refuse(AdCallStatus::InvalidArgument, "CreateView without a unit id");
  // An enum can hold a number outside its named values, for instance after a cast from int, so the
  // range is tested.
  if (!IsNetworkAViewPosition(static_cast<int>(position))) {
    return Refuse(AdCallStatus::InvalidArgument,
                  fmt::format("position {} is not one of the nine view positions", static_cast<int>(position)));
  }
  const UnitKey key{format, unitId};
  if (views_.count(key)) {
    return Refuse(AdCallStatus::AlreadyExists,
                  fmt::format("{} {} already has a view", AdFormatKey(format), MaskSecret(unitId)));
  }
  View& view = views_[key];
  view.position = position;
  view.generation = nextGeneration_++;
  Journal("create_view", format, unitId, std::to_string(static_cast<int>(position)));
  // Loading begins on creation, whether or not the view has been shown.
  StartViewLoad(key);
  return {};
}

// The view must exist, since at() throws otherwise.
void StandInAdNetworkA::StartViewLoad(const UnitKey& key) {
  View& view = views_.at(key);
  const AdFormat format = key.first;
  AdFormatBehaviour& behaviour = *Behaviour(format);
  const AdFormatBehaviour::Decision decision = DecideLoad(format);
  Journal("load", format, key.second);
  if (decision.kind == AdFormatBehaviour::Kind::Never) return;  // and so no refresh either
  view.loading = true;
  const uint64_t request = view.request = nextRequest_++;
  const uint64_t generation = view.generation;
  clock_.ScheduleAfter(
      behaviour.Settings().loadLatencySeconds,
      [this, key, generation, request, decision] {
        View* target = FindView(key, generation);
        // Drops the answer if the view is gone or has since begun a newer load.
        if (!target || target->request != request) return;
        target->loading = false;
        const AdFormat viewFormat = key.first;
        if (decision.kind == AdFormatBehaviour::Kind::Answer) {
          target->loaded = true;
          // A fresh creative has its own impression to earn, and raising the counter cuts off an
          // impression timer still waiting for the previous one. A failed load changes neither, so
          // the earlier creative stays in place.
          target->impressionPaid = false;
          ++target->creative;
          Journal("loaded", viewFormat, key.second);
          Emit(viewFormat, &NetworkAListener::onLoaded, key.second, Info(viewFormat, key.second, {}));
        } else {
          Journal("load_failed", viewFormat, key.second, NetworkAErrorCodeName(decision.errorCode));
          Emit(viewFormat, &NetworkAListener::onLoadFailed, key.second,
               NetworkAErrorInfo{decision.errorCode, "load failed"});
        }
        target = FindView(key, generation);  // a listener may have destroyed it
        if (!target) return;
        // Covers a view that was shown before its load finished; ShowView handles the opposite
        // order.
        if (target->visible && target->loaded && !target->impressionPaid) ScheduleImpression(key);
        // The interval runs from the end of a load, failed ones included: with a latency of 1 and
        // a refresh of 30, a load begun at 0 is followed by one due at 31.
        if (target->autoRefresh) ScheduleRefresh(key);
      },
      this);
}

void StandInAdNetworkA::ScheduleRefresh(const UnitKey& key) {
  View& view = views_.at(key);
  // Keeps one refresh timer per view. A listener may already have set one during the load
  // callback, and two would double the refresh rate.
  if (view.refreshTimer != 0) clock_.Cancel(view.refreshTimer);
  const uint64_t generation = view.generation;
  view.refreshTimer = clock_.ScheduleAfter(
      Behaviour(key.first)->Settings().refreshSeconds,
      [this, key, generation] {
        View* target = FindView(key, generation);
        if (!target) return;
        // This timer has fired; 0 stands for no timer, so nobody tries to cancel the spent id.
        target->refreshTimer = 0;
        // If a load is already running, its own end schedules the next refresh.
        if (target->autoRefresh && !target->loading) StartViewLoad(key);
      },
      this);
}

void StandInAdNetworkA::ScheduleImpression(const UnitKey& key) {
  View& view = views_.at(key);
  // Marked when scheduled rather than when paid, so hiding and showing the view during the latency
  // does not queue a second payment.
  view.impressionPaid = true;
  const uint64_t generation = view.generation;
  const uint64_t creative = view.creative;
  const AdFormatSettings settings = Behaviour(key.first)->Settings();
  clock_.ScheduleAfter(
      settings.showLatencySeconds,
      [this, key, generation, creative, settings] {
        View* target = FindView(key, generation);
        // A view that is gone or has a new creative ends this impression for good. If the same
        // creative is merely hidden, the mark is taken back so that the next ShowView can schedule
        // it again.
        if (!target || target->creative != creative || !target->visible) {
          if (target && target->creative == creative) target->impressionPaid = false;  // not seen yet
          return;
        }
        const AdFormat format = key.first;
        NetworkAAdInfo info = Info(format, key.second, {});
        info.revenue = settings.revenuePerImpression;
        Journal("revenue_paid", format, key.second, fmt::format("{}", info.revenue));
        Emit(format, &NetworkAListener::onRevenuePaid, key.second, info);
        if (!settings.clickThrough) return;
        // The same info serves the click events, which carry no revenue.
        info.revenue = 0.0;
        Journal("clicked", format, key.second);
        Emit(format, &NetworkAListener::onClicked, key.second, info);
        Journal("expanded", format, key.second);
        Emit(format, &NetworkAListener::onExpanded, key.second, info);
        clock_.ScheduleAfter(
            settings.displaySeconds,
            [this, key, generation, info] {
              // Only the generation is checked, so "collapsed" still arrives after a refresh has
              // changed the creative, but not after the view was destroyed.
              if (!FindView(key, generation)) return;
              Journal("collapsed", key.first, key.second);
              Emit(key.first, &NetworkAListener::onCollapsed, key.second, info);
            },
            this);
      },
      this);
}

AdCallResult StandInAdNetworkA::SetViewBackgroundColor(AdFormat format, const std::string& unitId,
                                                       NetworkAColor color) {
  auto found = views_.find({format, unitId});
  if (found == views_.end()) return Refuse(AdCallStatus::NotFound, "background colour of no view");
  found->second.color = color;
  Journal("background_color", format, unitId, fmt::format("{} {} {} {}", color.r, color.g, color.b, color.a));
  return {};
}

AdCallResult StandInAdNetworkA::StartViewAutoRefresh(AdFormat format, const std::string& unitId) {
  const UnitKey key{format, unitId};
  auto found = views_.find(key);
  if (found == views_.end()) return Refuse(AdCallStatus::NotFound, "auto-refresh of no view");
  Journal("start_auto_refresh", format, unitId);
  // A repeated start is written to the journal but does not restart the running interval.
  if (found->second.autoRefresh) return {};
  found->second.autoRefresh = true;
  // While a load is running nothing is scheduled here, because its end does so now that the flag
  // is set.
  if (!found->second.loading) ScheduleRefresh(key);
  return {};
}

AdCallResult StandInAdNetworkA::StopViewAutoRefresh(AdFormat format, const std::string& unitId) {
  auto found = views_.find({format, unitId});
  if (found == views_.end()) return Refuse(AdCallStatus::NotFound, "auto-refresh of no view");
  Journal("stop_auto_refresh", format, unitId);
  // Clearing the flag matters as much as the cancel: a load still running will finish and report,
  // then find the flag off and schedule no refresh.
  found->second.autoRefresh = false;
  if (found->second.refreshTimer != 0) clock_.Cancel(found->second.refreshTimer);
  found->second.refreshTimer = 0;
  return {};
}

AdCallResult StandInAdNetworkA::ShowView(AdFormat format, const std::string& unitId) {
  const UnitKey key{format, unitId};
  auto found = views_.find(key);
  if (found == views_.end()) return Refuse(AdCallStatus::NotFound, "show of no view");
  Journal("show_view", format, unitId);
  found->second.visible = true;
  // If nothing has loaded yet, the load callback schedules the impression instead.
  if (found->second.loaded && !found->second.impressionPaid) ScheduleImpression(key);
  return {};
}

AdCallResult StandInAdNetworkA::HideView(AdFormat format, const std::string& unitId) {
  auto found = views_.find({format, unitId});
  if (found == views_.end()) return Refuse(AdCallStatus::NotFound, "hide of no view");
  Journal("hide_view", format, unitId);
  // A waiting impression is not cancelled; its timer sees the view hidden and pays nothing.
  // Auto-refresh goes on while hidden.
  found->second.visible = false;
  return {};
}

AdCallResult StandInAdNetworkA::DestroyView(AdFormat format, const std::string& unitId) {
  auto found = views_.find({format, unitId});
  if (found == views_.end()) return Refuse(AdCallStatus::NotFound, "destroy of no view");
  Journal("destroy_view", format, unitId);
  // Only the refresh timer is cancelled. Load and impression timers stay queued and do nothing
  // once FindView returns null.
  if (found->second.refreshTimer != 0) clock_.Cancel(found->second.refreshTimer);
  views_.erase(found);
  return {};
}

bool StandInAdNetworkA::IsViewVisible(AdFormat format, const std::string& unitId) const {
  auto found = views_.find({format, unitId});
  // Tells whether the view was asked to show, not whether a creative has loaded; a missing view
  // counts as hidden.
  return found != views_.end() && found->second.visible;
}

bool StandInAdNetworkA::HasView(AdFormat format, const std::string& unitId) const {
  return views_.count({format, unitId}) != 0;
}

float StandInAdNetworkA::AdaptiveBannerHeight(float widthDp) const {
  (void)widthDp;  // one adaptive height for every width in this stand-in
  return static_cast<float>(settings_.adaptiveBannerHeightDp);
}

}  // namespace engine
