/*
 * Turns JSON values into text and back for records and stores, and logs what a record read could
 * not use.
 */
#include "engine/persistence/RecordSerializer.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/JsonText.h"

namespace engine {

std::string RecordSerializer::Dump(const OrderedJson& json) {
  return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

Result<OrderedJson> RecordSerializer::Parse(std::string_view text, const std::string& name) {
  return ParseJsonSafely<OrderedJson>(text, name);
}

void RecordSerializer::Report(const RecordReadResult& result, std::string_view context) {
  // The error already carries the record's name; the warnings below do not, so it is added there.
  if (!result) {
    Log::Warning("{}", result.Error());
    return;
  }
  const std::string name = Name(context);
  for (const std::string& warning : result->warnings) Log::Warning("{}: {}", name, warning);
}

}  // namespace engine
