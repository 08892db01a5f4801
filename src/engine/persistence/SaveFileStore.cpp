#include "engine/persistence/SaveFileStore.h"

#include "engine/core/Log.h"
#include "engine/persistence/RecordSerializer.h"

namespace engine {

SaveFileStore::SaveFileStore(std::filesystem::path file) : document_(std::move(file), "SaveFileStore") { Load(); }

const DocumentLoadReport& SaveFileStore::Load() {
  lastLoad_ = document_.Load(entries_);
  backup_.reset();
  dirty_ = false;
  return lastLoad_;
}

const OrderedJson* SaveFileStore::Find(std::string_view key) const {
  auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

const OrderedJson* SaveFileStore::BackupEntry(std::string_view key) {
  // When the backup itself was loaded there is no second copy to ask.
  if (lastLoad_.source != FileSource::Primary) return nullptr;
  if (!backup_) backup_ = document_.LoadBackup();
  if (!*backup_) return nullptr;
  auto found = (*backup_)->find(key);
  return found == (*backup_)->end() ? nullptr : &found->second;
}

void SaveFileStore::RepairEntry(std::string_view key, const std::string& why, const OrderedJson* replacement) {
  const std::string what =
      "entry '" + std::string(key) + "' is damaged (" + why + "); " +
      (replacement ? "using the backup's value" : "the backup has no good value, using the default");
  std::string error;
  error.append("'").append(Path().string()).append("': ").append(what);
  lastLoad_.errors.push_back(std::move(error));
  const std::filesystem::path aside = document_.ReportContentDamage(what);
  if (!aside.empty()) lastLoad_.setAside.push_back(aside);
  auto found = entries_.find(key);
  if (replacement) {
    found->second = *replacement;
  } else {
    entries_.erase(found);
  }
  dirty_ = true;
  if (batchDepth_ == 0) Flush();
}

bool SaveFileStore::Store(std::string_view key, OrderedJson&& json) {
  if (JsonDocumentFile::IsReservedKey(key)) {
    Log::Error("SaveFileStore '{}': key '{}' is reserved (keys may not start with '$'); not stored", Path().string(),
               key);
    return false;
  }
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(std::string(key), std::move(json));
  } else {
    // Same text means same file: compare the dumps, so 1 and 1.0 still count as a change.
    if (found->second == json && RecordSerializer::Dump(found->second) == RecordSerializer::Dump(json)) return true;
    found->second = std::move(json);
  }
  dirty_ = true;
  return batchDepth_ > 0 || Flush();
}

bool SaveFileStore::Remove(std::string_view key) {
  auto found = entries_.find(key);
  if (found == entries_.end()) return true;
  entries_.erase(found);
  dirty_ = true;
  return batchDepth_ > 0 || Flush();
}

bool SaveFileStore::EndBatch() {
  if (batchDepth_ == 0) {
    Log::Warning("SaveFileStore '{}': EndBatch without BeginBatch", Path().string());
    return Flush();
  }
  if (--batchDepth_ > 0) return true;
  return Flush();
}

bool SaveFileStore::Flush() {
  if (!dirty_ || batchDepth_ > 0) return !dirty_;
  FileWriteResult written = document_.Save(entries_);
  if (!written.ok) {
    lastSaveError_ = std::move(written.error);
    return false;
  }
  lastSaveError_.clear();
  ++writeCount_;
  dirty_ = false;
  return true;
}

}  // namespace engine
