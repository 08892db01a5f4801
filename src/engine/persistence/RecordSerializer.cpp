#include "engine/persistence/RecordSerializer.h"

#include "engine/core/Log.h"

namespace engine {

std::string RecordSerializer::Dump(const OrderedJson& json) {
  return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

bool RecordSerializer::Parse(std::string_view text, OrderedJson& out, std::string& error) {
  // The parser reports positions only through its exception; it stays inside this file.
  try {
    out = OrderedJson::parse(text.begin(), text.end());
    return true;
  } catch (const OrderedJson::parse_error& e) {
    error = e.what();
  } catch (const OrderedJson::exception& e) {
    error = e.what();
  }
  return false;
}

void RecordSerializer::Report(const RecordReadResult& result, std::string_view context) {
  const std::string_view name = context.empty() ? std::string_view("record") : context;
  if (!result.ok) {
    Log::Warning("{}: {}", name, result.error);
    return;
  }
  for (const std::string& warning : result.warnings) Log::Warning("{}: {}", name, warning);
}

}  // namespace engine
