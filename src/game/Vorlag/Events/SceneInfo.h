#pragma once
// The value of a scene shared value: which scene, and whether it is in the build.

#include "engine/persistence/RecordField.h"

#include <string>
#include <tuple>

namespace game {

struct SceneInfo {
  std::string _sceneName;
  int _sceneIndex = -1;
  bool _isSceneEnabled = false;

  bool IsInBuild() const { return _sceneIndex != -1; }
  bool operator==(const SceneInfo& other) const {
    return _sceneName == other._sceneName && _sceneIndex == other._sceneIndex &&
           _isSceneEnabled == other._isSceneEnabled;
  }
  static constexpr auto Fields() {
    using engine::Field;
    return std::tuple{Field("_sceneName", &SceneInfo::_sceneName), Field("_sceneIndex", &SceneInfo::_sceneIndex),
                      Field("_isSceneEnabled", &SceneInfo::_isSceneEnabled)};
  }
};

}  // namespace game
