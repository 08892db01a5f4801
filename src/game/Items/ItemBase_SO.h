#pragma once
// An item definition, identified everywhere by its unique item id.

#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>

namespace game {

class ItemBase_SO : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<ItemBase_SO>& type);
  std::string unique_item_id;
};

}  // namespace game
