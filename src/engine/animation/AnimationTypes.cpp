#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <algorithm>
#include <vector>

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
  registry.RegisterEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                                   {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
  registry.Register<AnimatorController>("AnimatorController");
  registry.Register<Animator>("Animator");

  // A clip event nobody registered a receiver for calls the operation of that
  // name on the object's components. The argument the event sets (a
  // non-empty string, a non-zero float, a non-zero int) is offered first,
  // then no argument, then the remaining kinds.
  TypeRegistry* reg = &registry;
  Animator::SetEventResolver([reg](GameObject& target, const AnimationEvent& event) {
    bool called = false;
    std::vector<Ref<Component>> components;
    for (const auto& c : target.Components()) components.emplace_back(c.get());
    for (const auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      const TypeInfo* info = reg->FindFor(*c);
      if (!info) continue;
      std::string error;
      const OperationArg asString = OperationArg::Of(event.stringParameter);
      const OperationArg asInt = OperationArg::Of(event.intParameter);
      const OperationArg asFloat = OperationArg::Of(event.floatParameter);
      std::vector<const OperationArg*> offers;
      if (!event.stringParameter.empty()) offers.push_back(&asString);
      if (event.floatParameter != 0.0f) offers.push_back(&asFloat);
      if (event.intParameter != 0) offers.push_back(&asInt);
      offers.push_back(nullptr);
      for (const OperationArg* extra : {&asString, &asFloat, &asInt}) {
        if (std::find(offers.begin(), offers.end(), extra) == offers.end()) offers.push_back(extra);
      }
      for (const OperationArg* arg : offers) {
        const InvokeResult result = info->Invoke(*c, event.functionName, arg, error);
        if (result == InvokeResult::Called) {
          called = true;
          break;
        }
        if (result == InvokeResult::UnknownOperation) break;
      }
    }
    return called;
  });
}

}  // namespace engine
