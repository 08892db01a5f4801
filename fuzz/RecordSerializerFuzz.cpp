// Record JSON: any text either fails cleanly or reads into a record whose
// written form reads back to the same record, with no warning.

#include "FuzzRecord.h"
#include "FuzzSupport.h"
#include "engine/persistence/RecordSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::FuzzRecord record;
  const engine::RecordReadResult read = engine::RecordSerializer::FromJson(fuzz::AsText(data, size), record, "fuzz");
  if (!read.Ok()) return 0;
  const std::string written = engine::RecordSerializer::ToJson(record);
  fuzz::FuzzRecord again;
  const engine::RecordReadResult back = engine::RecordSerializer::FromJson(written, again, "fuzz");
  fuzz::Check(back.Ok(), "written record does not read back: " + back.Error() + "\n" + written);
  if (!back.Ok()) return 0;
  fuzz::Check(back->warnings.empty(), "written record reads back with warnings: " +
                                          (back->warnings.empty() ? std::string() : back->warnings.front()) + "\n" +
                                          written);
  fuzz::Check(engine::RecordSerializer::ToJson(again) == written,
              "record changes on a second round trip:\n" + written + "\n" + engine::RecordSerializer::ToJson(again));
  return 0;
}
