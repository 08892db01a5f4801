/*
 * Decodes JSON into a tree variable once its value type is known to match the kind.
 */
#include "engine/ai/VariableKind.h"

#include <fmt/format.h>

namespace engine {

bool VariableKind::DecodeVariable(const nlohmann::json& json, SharedVariableBase& variable,
                                  const VariableDecodeContext& context, std::string& error) const {
  // ValuePointer casts without a check, so a mismatch must stop here.
  if (variable.ValueType() != ValueType()) {
    error = fmt::format("variable '{}' is not of kind {}", variable.Name(), Name());
    return false;
  }
  return Decode(json, ValuePointer(variable), context, error);
}

}  // namespace engine
