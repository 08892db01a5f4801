#pragma once
// A placeholder component kept by the island scenes; it has no fields and
// does nothing.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class EditorDataReadJSON : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EditorDataReadJSON>& /*type*/) {}
};

}  // namespace game
