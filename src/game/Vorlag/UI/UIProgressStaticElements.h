#pragma once
// Draws a progress group as a row of objects switched on one by one: with n
// elements, value v shows floor(v / (1 / n)) + 1 of them, so the first is on
// already at 0 and every one is on at 1.

#include "Vorlag/UI/UIProgress.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterVorlagUITypes(engine::TypeRegistry& registry);

class UIProgressStaticElements final : public UIProgress {
 public:
  static void Describe(engine::TypeBuilder<UIProgressStaticElements>& type);
  void Start() override;
  void SetValue(float value) override;

  // For tests and for code that builds the row.
  const std::vector<engine::Ref<engine::GameObject>>& Elements() const { return elements; }
  void SetElements(std::vector<engine::Ref<engine::GameObject>> list) { elements = std::move(list); }

 private:
  std::vector<engine::Ref<engine::GameObject>> elements;  // display order
};

}  // namespace game
