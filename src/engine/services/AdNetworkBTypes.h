#pragma once
// Records of ad network B: a network whose loaded adverts and banner views are
// objects the game holds (here: handles), and whose callbacks arrive on a
// worker thread of the network, never on the main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class NetworkBErrorCode : int {
  Internal = 0,
  InvalidRequest = 1,
  NetworkError = 2,
  NoFill = 3,
  NotInitialized = 4,
  AdAlreadyUsed = 5,
  FullScreenAlreadyShowing = 6,
};

// The network's seven anchors.
enum class NetworkBAdPosition : int {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};
bool IsNetworkBAdPosition(int value);

// Handle of a loaded full-screen advert; reads as unknown once destroyed.
struct NetworkBAdId {
  uint64_t value = 0;
  bool IsSet() const { return value != 0; }
  bool operator==(const NetworkBAdId&) const = default;
};

// Handle of a banner view.
struct NetworkBViewId {
  uint64_t value = 0;
  bool IsSet() const { return value != 0; }
  bool operator==(const NetworkBViewId&) const = default;
};

struct NetworkBError {
  int code = 0;
  std::string message;
};

enum class NetworkBPrecision { Unknown, Estimated, PublisherProvided, Precise };

struct NetworkBAdValue {
  int64_t valueMicros = 0;  // revenue in millionths of `currency`
  std::string currency;
  NetworkBPrecision precision = NetworkBPrecision::Unknown;
};

struct NetworkBReward {
  std::string type;
  double amount = 0.0;
};

// A plain request carries extras (text to text, in order); the manager kind
// never does.
enum class NetworkBRequestKind { Plain, Manager };
struct NetworkBRequest {
  NetworkBRequestKind kind = NetworkBRequestKind::Plain;
  std::vector<std::pair<std::string, std::string>> extras;
};

// Size in dp; a width of kFullWidth means the full screen width.
struct NetworkBAdSize {
  static constexpr int kFullWidth = -1;
  int widthDp = kFullWidth;
  int heightDp = 50;
};

struct NetworkBFullScreenListener {
  std::function<void(const NetworkBAdValue&)> onPaid;
  std::function<void()> onImpression;  // content opened (displayed)
  std::function<void()> onClicked;
  std::function<void()> onClosed;
  std::function<void(const NetworkBError&)> onFailedToShow;
};

struct NetworkBBannerListener {
  std::function<void()> onLoaded;
  std::function<void(const NetworkBError&)> onLoadFailed;
  std::function<void(const NetworkBAdValue&)> onPaid;
  std::function<void()> onClicked;
  std::function<void()> onExpanded;   // opened over the app (a collapsible banner, or a tap)
  std::function<void()> onCollapsed;  // back to its size
};

struct NetworkBViewResult {
  NetworkBViewId view;
  std::string error;  // empty when made
  bool Ok() const { return view.IsSet(); }
};

}  // namespace engine
