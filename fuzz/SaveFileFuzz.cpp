// Save file of typed values: any bytes on disk load (or are set aside) without
// a crash; a record stored afterwards, and whatever readable record the file
// held, read back the same from a second store.

#include "FuzzRecord.h"
#include "FuzzSupport.h"
#include "engine/persistence/RecordSerializer.h"
#include "engine/persistence/SaveFileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::filesystem::path file = fuzz::ScratchFolder() / "save.json";
  fuzz::WriteFile(file, fuzz::AsText(data, size));
  engine::SaveFileStore first(file);
  fuzz::FuzzRecord found;
  const bool hadRecord = first.TryGet("slot", found);
  int number = 0;
  const bool hadNumber = first.TryGet("number", number);

  fuzz::FuzzRecord mine;
  mine.text = "written";
  mine.list = {1, -2, 3};
  mine.ratio = 0.1f;
  mine.table["k"] = -0.0f;
  if (!first.Set("mine", mine) || !first.Flush()) return 0;

  engine::SaveFileStore second(file);
  fuzz::FuzzRecord mineBack;
  fuzz::Check(second.TryGet("mine", mineBack), "stored record does not read back");
  fuzz::Check(engine::RecordSerializer::ToJson(mineBack) == engine::RecordSerializer::ToJson(mine),
              "stored record changed");
  fuzz::FuzzRecord foundBack;
  fuzz::Check(second.TryGet("slot", foundBack) == hadRecord, "readable record lost or gained");
  if (hadRecord) {
    fuzz::Check(engine::RecordSerializer::ToJson(foundBack) == engine::RecordSerializer::ToJson(found),
                "record from the file changed on save:\n" + engine::RecordSerializer::ToJson(found) + "\n" +
                    engine::RecordSerializer::ToJson(foundBack));
  }
  int numberBack = 0;
  fuzz::Check(second.TryGet("number", numberBack) == hadNumber && numberBack == number, "number changed on save");
  return 0;
}
