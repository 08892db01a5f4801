/*
 * Keeps the entries of one file in a sorted map and answers finds and edits from it, so the file
 * is reached only by a load, a write, the first backup lookup or a damage report. Edits that take
 * effect raise the dirty flag, which a load or a successful write lowers. Lookups return pointers
 * into the maps, so a pointer lasts only until its entry is erased or the maps are reloaded.
 */
#include "engine/persistence/JsonEntryDocument.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine {

// `owner` is copied for document_ before it is moved into owner_; document_ is declared first, so
// it is initialised first.
JsonEntryDocument::JsonEntryDocument(std::filesystem::path file, std::string owner)
    : document_(std::move(file), owner), owner_(std::move(owner)) {}

const DocumentLoadReport& JsonEntryDocument::Load() {
  lastLoad_ = document_.Load(entries_);
  // The cached backup belongs to the previous load; dropping it makes the next BackupEntry read
  // the file again.
  backup_.reset();
  dirty_ = false;
  return lastLoad_;
}

const OrderedJson* JsonEntryDocument::Find(std::string_view key) const {
  auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

const OrderedJson* JsonEntryDocument::BackupEntry(std::string_view key) const {
  if (lastLoad_.source != FileSource::Primary) return nullptr;
  // The outer optional records that a read was tried, the inner one whether it gave usable
  // entries, so a failed read is not repeated until the next Load.
  if (!backup_) backup_ = document_.LoadBackup();
  if (!*backup_) return nullptr;
  auto found = (*backup_)->find(key);
  return found == (*backup_)->end() ? nullptr : &found->second;
}

JsonEntryDocument::PutResult JsonEntryDocument::Put(std::string_view key, OrderedJson&& value, SameValue same) {
  if (JsonDocumentFile::IsReservedKey(key)) {
    Log::Error("{} '{}': key '{}' is reserved (keys may not start with '$'); not stored", owner_, Path().string(), key);
    return PutResult::Refused;
  }
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    // `same` is not asked here, as there is no stored value to compare.
    entries_.emplace(std::string(key), std::move(value));
  } else if (same(found->second, value)) {
    return PutResult::Unchanged;
  } else {
    found->second = std::move(value);
  }
  dirty_ = true;
  return PutResult::Changed;
}

void JsonEntryDocument::Replace(std::string_view key, const OrderedJson& value) {
  auto found = entries_.find(key);
  // An absent key is left absent and the dirty flag untouched.
  if (found == entries_.end()) return;
  found->second = value;
  dirty_ = true;
}

bool JsonEntryDocument::Erase(std::string_view key) {
  auto found = entries_.find(key);
  if (found == entries_.end()) return false;
  entries_.erase(found);
  dirty_ = true;
  return true;
}

bool JsonEntryDocument::Clear() {
  if (entries_.empty()) return false;
  entries_.clear();
  dirty_ = true;
  return true;
}

void JsonEntryDocument::ReportDamage(const std::string& what) {
  std::string error;
  error.append("'").append(Path().string()).append("': ").append(what);
  lastLoad_.errors.push_back(std::move(error));
  const std::filesystem::path aside = document_.ReportContentDamage(what);
  if (!aside.empty()) lastLoad_.setAside.push_back(aside);
}

bool JsonEntryDocument::Write() {
  FileWriteResult written = document_.Save(entries_);
  // Returning before the flag is cleared keeps the entries due for the next save.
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
