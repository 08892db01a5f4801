#pragma once
// An item definition, identified everywhere by its unique item id.

#include "engine/core/serialization/DataAsset.h"

#include <string>

namespace game {

class ItemBase_SO : public engine::DataAsset {
 public:
  std::string unique_item_id;
};

}  // namespace game
