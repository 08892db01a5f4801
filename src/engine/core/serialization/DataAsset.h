#pragma once
// Base of designer data assets: objects that live for the whole run, shared
// by every scene, loaded from content/assets/<id>.json and referenced by
// their stable id ("shared/LaunchCount"). The asset's name is the last part
// of its id.

#include "engine/core/Object.h"

#include <string>

namespace engine {

class DataAsset : public Object {
 public:
  DataAsset() = default;
  ~DataAsset() override = default;

  // Called once, after the asset's fields are read (and the assets it names loaded).
  virtual void OnEnable() {}

  const std::string& AssetId() const { return assetId_; }

 private:
  friend class AssetDatabase;
  std::string assetId_;
};

}  // namespace engine
