#pragma once
// The app's version text: the build's GAME_VERSION unless set (services.json
// "appVersion", or a test).

#include <string>

namespace engine {

class AppVersion {
 public:
  AppVersion();
  const std::string& Get() const { return version_; }
  void Set(std::string version);
  static const char* BuildVersion();

 private:
  std::string version_;
};

}  // namespace engine
