#pragma once
// Opens web addresses in the platform's browser. Only http and https addresses
// with a host are accepted (the scheme in any case, as URLs define it); any
// other text is refused with a warning. Without a platform handler (headless
// runs, tests) an accepted address is only logged and recorded.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  // True when `url` was accepted.
  bool Open(const std::string& url);
  static bool IsAcceptable(const std::string& url);

  // The platform layer plugs the real browser call in here.
  void SetHandler(std::function<void(const std::string&)> handler) { handler_ = std::move(handler); }
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::function<void(const std::string&)> handler_;
  std::vector<std::string> opened_;
};

}  // namespace engine
