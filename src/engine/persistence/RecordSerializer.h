#pragma once
// JSON text of plain records (RecordField.h): one line, members in declared order.
// Reading fills the members named in the text; a missing member keeps the value
// the record already holds (its constructor default for a fresh record), an
// unknown member is ignored, and a member of the wrong type is skipped with a
// warning naming it while the rest still loads.

#include "engine/core/Result.h"
#include "engine/persistence/JsonCodec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a read that succeeded still had to skip: one text per skipped member.
struct RecordWarnings {
  std::vector<std::string> warnings;
};
// Fails (record untouched) when the text is not a JSON object; the error reads
// "<context>: what".
using RecordReadResult = Result<RecordWarnings>;

class RecordSerializer {
 public:
  template <Record T>
  static std::string ToJson(const T& record) {
    OrderedJson json;
    JsonCodec<T>::Write(record, json);
    return Dump(json);
  }

  // `context` names the record in errors and log lines, e.g. the preference key it came from.
  template <Record T>
  static RecordReadResult FromJson(std::string_view text, T& record, std::string_view context = {}) {
    Result<OrderedJson> json = Parse(text, Name(context));
    if (!json) {
      RecordReadResult failed = RecordReadResult::Failure(json.Error());
      Report(failed, context);
      return failed;
    }
    return FromJsonValue(*json, record, context);
  }

  template <Record T>
  static RecordReadResult FromJsonValue(const OrderedJson& json, T& record, std::string_view context = {}) {
    JsonReadContext read;
    // Read fails only before touching the record (the text is not an object).
    RecordReadResult result =
        JsonCodec<T>::Read(json, record, read)
            ? RecordReadResult(RecordWarnings{std::move(read.warnings)})
            : RecordReadResult::Failure(Name(context) + ": record text is not a JSON object: " + read.error);
    Report(result, context);
    return result;
  }

  // Shared with the stores: a single-line dump that never throws (invalid UTF-8 is replaced).
  static std::string Dump(const OrderedJson& json);
  // Parses without throwing, nesting limited; the error names `name`, with the
  // parser's message and byte offset.
  static Result<OrderedJson> Parse(std::string_view text, const std::string& name);

 private:
  static std::string Name(std::string_view context) { return context.empty() ? "record" : std::string(context); }
  static void Report(const RecordReadResult& result, std::string_view context);
};

}  // namespace engine
