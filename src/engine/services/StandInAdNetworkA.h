/*
 * Declares the simulated network A: each format with settings gets a behaviour object, full-screen
 * units and banner views live in two maps, and Emit passes events to the registered listeners. A
 * unit or view is found by format and unit id together; callers hold no handle to it. No lock
 * guards any of this state, so calls into the object and the clock's Advance must stay on one
 * thread. The clock and journal are borrowed by reference and must outlive the object.
 */
#pragma once
// Deterministic stand-in for ad network A, driven by the ServiceClock and tuned
// per format by AdNetworkSettings (fill, latencies, injected failures, "never
// answers", revenue). Callbacks run inside ServiceClock::Advance on the calling
// (main) thread, as the real network delivers them.

#include "engine/services/AdFormatBehaviour.h"
#include "engine/services/AdRequestJournal.h"
#include "engine/services/IAdNetworkA.h"
#include "engine/services/ServiceClock.h"

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class StandInAdNetworkA final : public IAdNetworkA {
 public:
  StandInAdNetworkA(ServiceClock& clock, AdRequestJournal& journal, const AdNetworkSettings& settings);
  ~StandInAdNetworkA() override;
  StandInAdNetworkA(const StandInAdNetworkA&) = delete;
  StandInAdNetworkA& operator=(const StandInAdNetworkA&) = delete;

  AdCallResult Initialize(const std::string& sdkKey, std::function<void(const AdInitResult&)> onComplete) override;
  bool IsInitialized() const override { return initialized_; }
  ListenerId AddListener(AdFormat format, NetworkAListener listener) override;
  void RemoveListener(ListenerId id) override;
  AdCallResult Load(AdFormat format, const std::string& unitId) override;
  bool IsReady(AdFormat format, const std::string& unitId) const override;
  AdCallResult Show(AdFormat format, const std::string& unitId, const std::string& placement) override;
  AdCallResult CreateView(AdFormat format, const std::string& unitId, NetworkAViewPosition position) override;
  AdCallResult SetViewBackgroundColor(AdFormat format, const std::string& unitId, NetworkAColor color) override;
  AdCallResult StartViewAutoRefresh(AdFormat format, const std::string& unitId) override;
  AdCallResult StopViewAutoRefresh(AdFormat format, const std::string& unitId) override;
  AdCallResult ShowView(AdFormat format, const std::string& unitId) override;
  AdCallResult HideView(AdFormat format, const std::string& unitId) override;
  AdCallResult DestroyView(AdFormat format, const std::string& unitId) override;
  bool IsViewVisible(AdFormat format, const std::string& unitId) const override;
  float AdaptiveBannerHeight(float widthDp) const override;

  // Tuning of a served format (null otherwise); changes apply to the next request.
  AdFormatBehaviour* Behaviour(AdFormat format);
  // Hands out a writable reference into this object's own copy of the settings: a change made here
  // shows up in Settings() but does not reach the struct passed to the constructor.
  ServiceResponseSettings& InitializeSettings() { return settings_.initialize; }
  const AdNetworkSettings& Settings() const { return settings_; }
  bool IsFullScreenShowing() const { return fullScreenShowing_; }
  bool HasView(AdFormat format, const std::string& unitId) const;

 private:
  using UnitKey = std::pair<AdFormat, std::string>;
  struct FullScreenUnit {
    bool loading = false;
    bool ready = false;
    uint64_t request = 0;
  };
  // State of one banner view. The key of a view can come back after it is destroyed and created
  // again, so generation exists beside request to tell two views with the same key apart.
  struct View {
    NetworkAViewPosition position = NetworkAViewPosition::TopCenter;
    NetworkAColor color;
    bool visible = false;
    bool autoRefresh = false;
    bool loading = false;
    bool loaded = false;
    bool impressionPaid = false;
    uint64_t creative = 0;
    uint64_t request = 0;
    uint64_t generation = 0;
    ServiceClock::TimerId refreshTimer = 0;
  };

  AdCallResult Refuse(AdCallStatus status, const std::string& message) const;
  AdCallResult CheckFormat(AdFormat format, bool fullScreen) const;
  // What a load of `format` will do: swallowed, refused before initialisation, or the behaviour's pick.
  AdFormatBehaviour::Decision DecideLoad(AdFormat format);
  NetworkAAdInfo Info(AdFormat format, const std::string& unitId, const std::string& placement) const;
  void StartViewLoad(const UnitKey& key);
  void ScheduleRefresh(const UnitKey& key);
  void ScheduleImpression(const UnitKey& key);
  // Takes the generation as well as the key, since the key alone cannot distinguish a recreated
  // view. The pointer refers into views_; std::map keeps it valid while other entries come and go,
  // but not once this entry is erased.
  View* FindView(const UnitKey& key, uint64_t generation);
  void Journal(const std::string& action, AdFormat format, const std::string& unitId, const std::string& detail = {});

  // Calls one callback, chosen by pointer to member, on the listeners registered for the format.
  // The matching listeners are copied first because a callback may add or remove listeners, which
  // would invalidate an iterator over listeners_. A listener removed during the round therefore
  // still receives this event.
  template <class Member, class... Args>
  void Emit(AdFormat format, Member member, const Args&... args) {
    std::vector<NetworkAListener> targets;
    for (const auto& entry : listeners_) {
      if (entry.format == format) targets.push_back(entry.listener);
    }
    for (const auto& listener : targets) {
      const auto& callback = listener.*member;
      if (callback) callback(args...);
    }
  }

  struct ListenerEntry {
    ListenerId id;
    AdFormat format;
    NetworkAListener listener;
  };

  ServiceClock& clock_;
  AdRequestJournal& journal_;
  // A copy, unlike the clock and journal references above.
  AdNetworkSettings settings_;
  std::array<std::unique_ptr<AdFormatBehaviour>, kAdFormatCount> behaviours_;
  std::vector<ListenerEntry> listeners_;
  ListenerId nextListener_ = 1;
  // The format is part of the key, so one unit id used under two formats gives two separate
  // entries.
  std::map<UnitKey, FullScreenUnit> units_;
  std::map<UnitKey, View> views_;
  // Both counters start at 1 while the request and generation fields default to 0, so a fresh
  // record matches no number drawn from them.
  uint64_t nextRequest_ = 1;
  uint64_t nextGeneration_ = 1;
  bool initializing_ = false;
  bool initialized_ = false;
  bool fullScreenShowing_ = false;
};

}  // namespace engine
