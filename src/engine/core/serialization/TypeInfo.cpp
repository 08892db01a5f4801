/*
 * Looks up and runs what a type's description recorded: reads and writes fields as JSON, copies
 * clone state and calls operations by name. Work on an object walks from the derived type to its
 * bases, and the object pointer is converted with toBase_ at each step, because each type's
 * callbacks cast the void pointer back to exactly that type. Name lookups take the nearest match,
 * so a derived entry hides a base's. Settling, writing and clone rules run in the opposite order,
 * bases first.
 */
#include "engine/core/serialization/TypeInfo.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/Json.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/core/serialization/WriteContext.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string DemangledTypeName(std::type_index type) {
  int status = 0;
  char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && text) ? text : type.name();
  // The demangler allocates this buffer with malloc, so it is released with free once copied; on
  // failure it is null, which free accepts.
  std::free(text);
  return name;
}

void ReportRegistrationFault(const std::string& type, const std::string& what) {
  Log::Error("registration of type '{}': {}", type, what);
}

namespace detail {

std::string NumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  // Six significant digits: 0.25 prints as "0.25", 1234567 as "1.23457e+06".
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::string RangeText(const FieldRange& range) {
  const bool low = std::isfinite(range.min);
  const bool high = std::isfinite(range.max);
  // Range(0, 1) gives "0..1"; AtLeast(0) has an infinite maximum and gives "at least 0".
  if (low && high) return NumberText(range.min) + ".." + NumberText(range.max);
  if (low) return "at least " + NumberText(range.min);
  if (high) return "at most " + NumberText(range.max);
  return "any number";
}

}  // namespace detail

const TypeInfo* TypeInfo::Base() const {
  if (!baseType_) return nullptr;
  // Resolved on first use and then cached. A failed lookup is not cached, so a base registered
  // later is still found, while baseWarned_ limits the warning to one per type.
  if (!base_) {
    base_ = registry_->Find(*baseType_);
    if (!base_ && !baseWarned_) {
      baseWarned_ = true;
      Log::Warning("type '{}' names base '{}', which is not registered; its fields are not read", name_,
                   registry_->DisplayName(*baseType_));
    }
  }
  return base_;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->Base()) {
    if (t == &other) return true;
  }
  return false;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& name) const {
  for (const TypeInfo* t = this; t; t = t->Base()) {
    for (const OperationInfo& op : t->operations_) {
      if (op.name == name) return &op;
    }
  }
  return nullptr;
}

bool TypeInfo::HasField(const std::string& name) const {
  for (const TypeInfo* t = this; t; t = t->Base()) {
    for (const FieldInfo& field : t->fields_) {
      if (field.name == name) return true;
    }
  }
  return false;
}

std::unique_ptr<Object> TypeInfo::CreateObject() const { return create_ ? create_() : nullptr; }

bool TypeInfo::ReadFields(void* self, const Json& fields, LoadContext& ctx) const {
  if (!fields.is_object()) {
    ctx.Error("expected the fields of " + name_ + " as an object, got a " + std::string(fields.type_name()));
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : fields.items()) {
    // Search this type, then each base, moving the pointer along with it.
    const FieldInfo* found = nullptr;
    void* owner = self;
    for (const TypeInfo* t = this; t && !found; t = t->Base()) {
      for (const FieldInfo& field : t->fields_) {
        if (field.name == key) {
          found = &field;
          break;
        }
      }
      if (!found) {
        if (!t->toBase_ || !t->Base()) break;
        // The base subobject may sit at another address, so the pointer must move in step with t.
        owner = t->toBase_(owner);
      }
    }
    FieldScope scope(ctx, key);
    if (!found) {
      ctx.Warning("unknown field of " + name_ + "; ignored");
      continue;
    }
    // Clones carry what the component set while running; content may not.
    if (found->runtimeState && !ctx.allowHandles) {
      ctx.Warning("is state the component sets while it runs, not designer data; ignored");
      continue;
    }
    // The read stands left of && so that it runs even after an earlier field failed; one load
    // reports every bad field.
    ok = found->read(owner, value, ctx) && ok;
  }
  // Must follow the loop, since bounds may come from other fields. With a maximum of 10, data
  // giving value 15 and then maximum 20 keeps 15, as the check sees 20.
  SettleFields(self, ctx);
  return ok;
}

void TypeInfo::SettleFields(void* self, LoadContext& ctx) const {
  if (const TypeInfo* base = Base(); base && toBase_) base->SettleFields(toBase_(self), ctx);
  for (const FieldInfo& field : fields_) {
    if (!field.settle) continue;
    FieldScope scope(ctx, field.name);
    field.settle(self, ctx);
  }
}

void TypeInfo::WriteFields(const void* self, Json& out, WriteContext& ctx) const {
  if (!out.is_object()) out = Json::object();
  if (const TypeInfo* base = Base(); base && toBase_) {
    base->WriteFields(toBase_(const_cast<void*>(self)), out, ctx);
  }
  // Runs after the bases, so for a shared name the derived type writes last to that key.
  for (const FieldInfo& field : fields_) field.write(self, out[field.name], ctx);
}

std::string TypeInfo::CopyCloneState(const void* from, void* to) const {
  if (const TypeInfo* base = Base(); base && toBase_) {
    std::string refusal = base->CopyCloneState(toBase_(const_cast<void*>(from)), toBase_(to));
    // The first refusal ends the copy; rules that already ran have changed the clone by then.
    if (!refusal.empty()) return refusal;
  }
  for (const auto& rule : cloneRules_) {
    std::string refusal = rule(from, to);
    if (!refusal.empty()) return refusal;
  }
  return {};
}

std::string TypeInfo::CloneRefusal() const {
  for (const TypeInfo* t = this; t; t = t->Base()) {
    if (!t->cloneRefusal_.empty()) return t->cloneRefusal_;
  }
  return {};
}

InvokeResult TypeInfo::Invoke(Object& target, const std::string& operation, const OperationArg* arg,
                              std::string& error) const {
  void* self = SelfOf(target);
  for (const TypeInfo* t = this; t && self; t = t->Base()) {
    for (const OperationInfo& op : t->operations_) {
      if (op.name != operation) continue;
      // The nearest operation of that name decides: a bad argument is reported, not retried on a
      // base's operation.
      return op.call(self, arg, error) ? InvokeResult::Called : InvokeResult::BadArgument;
    }
    if (!t->toBase_) break;
    self = t->toBase_(self);
  }
  return InvokeResult::UnknownOperation;
}

}  // namespace engine
