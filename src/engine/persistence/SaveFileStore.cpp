/*
 * Keeps save entries in a JsonEntryDocument and writes the whole file after each change, unless a
 * batch is open. Store, Remove and RepairEntry change memory first and then flush at batch depth
 * 0; inside a batch the changes wait for the outermost EndBatch.
 */
#include "engine/persistence/SaveFileStore.h"

#include "engine/core/Log.h"
#include "engine/persistence/RecordSerializer.h"

namespace engine {

SaveFileStore::SaveFileStore(std::filesystem::path file) : document_(std::move(file), "SaveFileStore") { Load(); }

const DocumentLoadReport& SaveFileStore::Load() { return document_.Load(); }

const OrderedJson* SaveFileStore::Find(std::string_view key) const { return document_.Find(key); }

const OrderedJson* SaveFileStore::BackupEntry(std::string_view key) const { return document_.BackupEntry(key); }

void SaveFileStore::RepairEntry(std::string_view key, const std::string& why, const OrderedJson* replacement) {
  // The damage is reported before the entry is changed and flushed, so the bytes kept aside still
  // hold the damaged value.
  document_.ReportDamage(
      "entry '" + std::string(key) + "' is damaged (" + why + "); " +
      (replacement ? "using the backup's value" : "the backup has no good value, using the default"));
  if (replacement) {
    document_.Replace(key, *replacement);
  } else {
    document_.Erase(key);
  }
  if (batchDepth_ == 0) Flush();
}

bool SaveFileStore::Store(std::string_view key, OrderedJson&& json) {
  // Same text means same file: compare the dumps, so 1 and 1.0 still count as a change.
  const JsonEntryDocument::PutResult put =
      document_.Put(key, std::move(json), [](const OrderedJson& stored, const OrderedJson& value) {
        return stored == value && RecordSerializer::Dump(stored) == RecordSerializer::Dump(value);
      });
  if (put == JsonEntryDocument::PutResult::Refused) return false;
  if (put == JsonEntryDocument::PutResult::Unchanged) return true;
  // Inside a batch true means accepted in memory, not yet written.
  return batchDepth_ > 0 || Flush();
}

bool SaveFileStore::Remove(std::string_view key) {
  // Removing an absent key is a success and needs no write.
  if (!document_.Erase(key)) return true;
  return batchDepth_ > 0 || Flush();
}

bool SaveFileStore::EndBatch() {
  if (batchDepth_ == 0) {
    Log::Warning("SaveFileStore '{}': EndBatch without BeginBatch", Path().string());
    // The depth stays at 0 instead of going negative, and pending changes are still written.
    return Flush();
  }
  // With two nested batches the first EndBatch takes the depth from 2 to 1 and writes nothing; the
  // second reaches 0 and flushes.
  if (--batchDepth_ > 0) return true;
  return Flush();
}

bool SaveFileStore::Flush() {
  // While a batch is open this writes nothing and returns true only if no change is pending.
  if (!document_.IsDirty() || batchDepth_ > 0) return !document_.IsDirty();
  return document_.Write();
}

}  // namespace engine
