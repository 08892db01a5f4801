/*
 * Checks an address, records it in opened_ and passes it to the platform handler, or logs it when
 * none is set. Refused addresses are neither recorded nor passed on.
 */
#include "engine/services/UrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool UrlOpener::IsAcceptable(const std::string& url) {
  const auto separator = url.find("://");
  if (separator == std::string::npos) return false;
  std::string scheme = url.substr(0, separator);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return false;
  const std::string rest = url.substr(separator + 3);
  const auto hostEnd = rest.find_first_of("/?#");
  const std::string host = rest.substr(0, hostEnd);
  if (host.empty() || host.front() == ':' || host.front() == '@') return false;
  // Spaces and control characters never belong in an address handed to a browser.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsAcceptable(url)) {
    Log::Warning("UrlOpener: refused to open '{}' (only http and https addresses are opened)", url);
    return false;
  }
  opened_.push_back(url);
  if (handler_) {
    handler_(url);
  } else {
    Log::Info("UrlOpener: open {}", url);
  }
  return true;
}

}  // namespace engine
