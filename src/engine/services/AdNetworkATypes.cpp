/*
 * Names ad network A's error codes and range-checks its view positions, both taken as plain
 * integers so that values outside the enums can be handled.
 */
#include "engine/services/AdNetworkATypes.h"

namespace engine {

std::string NetworkAErrorCodeName(int code) {
  // The enum's underlying type is fixed as int, so casting an unlisted code is well defined; 7
  // matches no case and comes out as "7".
  switch (static_cast<NetworkAErrorCode>(code)) {
    case NetworkAErrorCode::Unspecified:
      return "Unspecified";
    case NetworkAErrorCode::NoFill:
      return "NoFill";
    case NetworkAErrorCode::NetworkError:
      return "NetworkError";
    case NetworkAErrorCode::NetworkTimeout:
      return "NetworkTimeout";
    case NetworkAErrorCode::NotInitialized:
      return "NotInitialized";
    case NetworkAErrorCode::AdNotReady:
      return "AdNotReady";
    case NetworkAErrorCode::FullScreenAlreadyShowing:
      return "FullScreenAlreadyShowing";
    case NetworkAErrorCode::LoadFailed:
      return "LoadFailed";
    case NetworkAErrorCode::DisplayFailed:
      return "DisplayFailed";
  }
  return std::to_string(code);
}

bool IsNetworkAViewPosition(int value) { return value >= 0 && value <= 8; }

}  // namespace engine
