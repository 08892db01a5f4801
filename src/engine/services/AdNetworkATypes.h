#pragma once
// Records of ad network A: a network addressed by unit id, whose callbacks are
// one shared set per format and arrive on the main thread.

#include <functional>
#include <string>

namespace engine {

enum class NetworkAErrorCode : int {
  Unspecified = -1,
  NoFill = 204,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NotInitialized = -2001,
  AdNotReady = -2002,
  FullScreenAlreadyShowing = -2003,
  LoadFailed = -2004,
  DisplayFailed = -2005,
};
// The enumerator's name as spelled above; a code without a name gives its decimal digits.
std::string NetworkAErrorCodeName(int code);

// Nine screen anchors, used by banners and medium rectangles alike.
enum class NetworkAViewPosition : int {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};
bool IsNetworkAViewPosition(int value);

struct NetworkAAdInfo {
  std::string unitId;
  std::string format;       // AdFormatKey
  std::string networkName;  // the network that actually served
  std::string placement;    // as given to Show
  double revenue = 0.0;     // of this impression; set with revenue-paid
  std::string currency;
  std::string revenuePrecision;
};

struct NetworkAErrorInfo {
  int code = 0;
  std::string message;
};

struct NetworkAReward {
  std::string label;
  int amount = 0;
};

struct NetworkAColor {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

// Any member may be left empty. Expanded and collapsed are for views only;
// displayed, display failed, hidden and reward only for full-screen formats.
struct NetworkAListener {
  std::function<void(const std::string& unitId, const NetworkAAdInfo&)> onLoaded;
  std::function<void(const std::string& unitId, const NetworkAErrorInfo&)> onLoadFailed;
  std::function<void(const std::string& unitId, const NetworkAAdInfo&)> onDisplayed;
  std::function<void(const std::string& unitId, const NetworkAErrorInfo&, const NetworkAAdInfo&)> onDisplayFailed;
  std::function<void(const std::string& unitId, const NetworkAAdInfo&)> onClicked;
  std::function<void(const std::string& unitId, const NetworkAAdInfo&)> onRevenuePaid;
  std::function<void(const std::string& unitId, const NetworkAAdInfo&)> onHidden;
  std::function<void(const std::string& unitId, const NetworkAReward&, const NetworkAAdInfo&)> onRewardReceived;
  std::function<void(const std::string& unitId, const NetworkAAdInfo&)> onExpanded;
  std::function<void(const std::string& unitId, const NetworkAAdInfo&)> onCollapsed;
};

}  // namespace engine
