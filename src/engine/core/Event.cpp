/*
 * Runs the calls wired in data for an event, in list order. Each one resolves its target, looks up
 * the target's registered type and invokes the operation by name with the argument its mode
 * selects. A call that cannot be made is logged and the loop goes on; only the event being freed
 * ends it early, and the false result tells Event::Invoke to touch nothing more.
 */
#include "engine/core/Event.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <string>

namespace engine {

bool EventBase::InvokePersistent(const OperationArg* dynamicArg) const {
  InvokeScope scope(*this);
  // Index loop against the live size: a call may rewire the list it belongs to.
  for (size_t i = 0; i < persistentCalls_.size(); ++i) {
    // Good only until the operation runs: a call that appends to the list may reallocate it, so
    // nothing after the switch reads `call`. An appended call still runs in this same pass, unlike
    // a listener added from code.
    const PersistentCall& call = persistentCalls_[i];
    Object* target = call.target.Get();
    if (!target) {
      Log::Warning("data-wired call '{}' skipped: its target '{}' is gone", call.operation, call.targetName);
      continue;
    }
    const TypeInfo* type = TypeRegistry::Instance().FindFor(*target);
    if (!type) {
      Log::Warning("data-wired call '{}' skipped: the type of target '{}' is not registered", call.operation,
                   target->GetName());
      continue;
    }
    // The fixed argument lives on the stack for the call; copy what the call needs first.
    const std::string operation = call.operation;
    std::string error;
    // Kept when `mode` matches no case, so such a call is reported as an unknown operation.
    InvokeResult result = InvokeResult::UnknownOperation;
    switch (call.mode) {
      case PersistentArgumentMode::None:
        result = type->Invoke(*target, operation, nullptr, error);
        break;
      case PersistentArgumentMode::Bool: {
        const bool value = call.boolArgument;
        OperationArg arg = OperationArg::Of(value);
        result = type->Invoke(*target, operation, &arg, error);
        break;
      }
      case PersistentArgumentMode::Int: {
        const int value = call.intArgument;
        OperationArg arg = OperationArg::Of(value);
        result = type->Invoke(*target, operation, &arg, error);
        break;
      }
      case PersistentArgumentMode::Float: {
        const float value = call.floatArgument;
        OperationArg arg = OperationArg::Of(value);
        result = type->Invoke(*target, operation, &arg, error);
        break;
      }
      case PersistentArgumentMode::String: {
        const std::string value = call.stringArgument;
        OperationArg arg = OperationArg::Of(value);
        result = type->Invoke(*target, operation, &arg, error);
        break;
      }
      case PersistentArgumentMode::Object: {
        const Ref<Object> value = call.objectArgument;
        OperationArg arg = OperationArg::Of(value);
        result = type->Invoke(*target, operation, &arg, error);
        break;
      }
      case PersistentArgumentMode::Dynamic:
        // Null unless the event has exactly one argument; the operation is then invoked as in mode
        // None.
        result = type->Invoke(*target, operation, dynamicArg, error);
        break;
    }
    // Must come before the loop reads the list again, since persistentCalls_ is destroyed with the
    // event; `scope` is on this stack and stays readable.
    if (scope.gone) return false;
    if (result == InvokeResult::UnknownOperation) {
      Log::Warning("data-wired call skipped: '{}' ({}) has no operation '{}'", target->GetName(), type->Name(),
                   operation);
    } else if (result == InvokeResult::BadArgument) {
      Log::Warning("data-wired call '{}' on '{}' skipped: the operation {}", operation, target->GetName(), error);
    }
  }
  return true;
}

}  // namespace engine
