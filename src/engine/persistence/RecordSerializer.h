#pragma once
// JSON text of plain records (RecordField.h): one line, members in declared order.
// Reading fills the members named in the text; a missing member keeps the value
// the record already holds (its constructor default for a fresh record), an
// unknown member is ignored, and a member of the wrong type is skipped with a
// warning naming it while the rest still loads.

#include "engine/persistence/JsonCodec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RecordReadResult {
  bool ok = false;
  std::string error;                  // set when the text is not a JSON object; the record is untouched
  std::vector<std::string> warnings;  // one per skipped member
};

class RecordSerializer {
 public:
  template <Record T>
  static std::string ToJson(const T& record) {
    OrderedJson json;
    JsonCodec<T>::Write(record, json);
    return Dump(json);
  }

  // `context` names the record in log lines, e.g. the preference key it came from.
  template <Record T>
  static RecordReadResult FromJson(std::string_view text, T& record, std::string_view context = {}) {
    RecordReadResult result;
    OrderedJson json;
    if (!Parse(text, json, result.error)) {
      Report(result, context);
      return result;
    }
    return FromJsonValue(json, record, context);
  }

  template <Record T>
  static RecordReadResult FromJsonValue(const OrderedJson& json, T& record, std::string_view context = {}) {
    RecordReadResult result;
    JsonReadContext read;
    if (!JsonCodec<T>::Read(json, record, read)) {
      result.error = "record text is not a JSON object: " + read.error;
    } else {
      result.ok = true;
      result.warnings = std::move(read.warnings);
    }
    Report(result, context);
    return result;
  }

  // Shared with the stores: a single-line dump that never throws (invalid UTF-8 is replaced).
  static std::string Dump(const OrderedJson& json);
  // Parses without throwing; on failure `error` holds the parser's message with its byte offset.
  static bool Parse(std::string_view text, OrderedJson& out, std::string& error);

 private:
  static void Report(const RecordReadResult& result, std::string_view context);
};

}  // namespace engine
