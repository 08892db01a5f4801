#pragma once
// Sets the sorting order of the renderer beside it once, when it is created.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class SortingOrderModifier final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SortingOrderModifier>& type);
  int sortingOrder = 5;

  void Awake() override;
};

}  // namespace game
