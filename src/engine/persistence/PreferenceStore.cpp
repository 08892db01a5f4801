#include "engine/persistence/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/persistence/JsonCodec.h"
#include "engine/persistence/RecordSerializer.h"

#include <utility>

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file) : document_(std::move(file), "PreferenceStore") {
  Reload();
}

const DocumentLoadReport& PreferenceStore::Reload() {
  lastLoad_ = document_.Load(entries_);
  backup_.reset();
  dirty_ = false;
  return lastLoad_;
}

const OrderedJson* PreferenceStore::Find(std::string_view key) const {
  auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const OrderedJson* value = Find(key);
  if (value == nullptr || !value->is_string()) return std::string(defaultValue);
  return value->get<std::string>();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const OrderedJson* value = Find(key);
  int result = defaultValue;
  JsonReadContext context;
  if (value == nullptr || !JsonCodec<int>::Read(*value, result, context)) return defaultValue;
  return result;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const OrderedJson* value = Find(key);
  // Integers are a different kind of preference; only stored floats answer.
  if (value == nullptr || !value->is_number_float()) return defaultValue;
  float result = defaultValue;
  JsonReadContext context;
  return JsonCodec<float>::Read(*value, result, context) ? result : defaultValue;
}

bool PreferenceStore::Set(std::string_view key, OrderedJson value) {
  if (JsonDocumentFile::IsReservedKey(key)) {
    Log::Error("PreferenceStore '{}': key '{}' is reserved (keys may not start with '$'); not stored", Path().string(),
               key);
    return false;
  }
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else if (found->second == value && found->second.type() == value.type()) {
    return true;
  } else {
    found->second = std::move(value);
  }
  dirty_ = true;
  return true;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) { return Set(key, OrderedJson(value)); }
bool PreferenceStore::SetInt(std::string_view key, int value) { return Set(key, OrderedJson(value)); }

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  OrderedJson json;
  JsonCodec<float>::Write(value, json);
  if (json.is_null()) {
    // JSON has no form for it; keeping the old value beats writing a number nobody set.
    Log::Warning("PreferenceStore '{}': key '{}' set to a non-finite float; ignored", Path().string(), key);
    return false;
  }
  return Set(key, std::move(json));
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool PreferenceStore::IsString(std::string_view key) const {
  const OrderedJson* value = Find(key);
  return value != nullptr && value->is_string();
}

std::string PreferenceStore::GetJsonText(std::string_view key) const {
  const OrderedJson* value = Find(key);
  return value == nullptr ? std::string() : RecordSerializer::Dump(*value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto found = entries_.find(key);
  if (found == entries_.end()) return;
  entries_.erase(found);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

bool PreferenceStore::Save() {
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

bool PreferenceStore::SaveIfDirty() { return dirty_ ? Save() : true; }

std::optional<std::string> PreferenceStore::BackupString(std::string_view key) const {
  if (lastLoad_.source != FileSource::Primary) return std::nullopt;
  if (!backup_) backup_ = document_.LoadBackup();
  if (!*backup_) return std::nullopt;
  auto found = (*backup_)->find(key);
  if (found == (*backup_)->end() || !found->second.is_string()) return std::nullopt;
  return found->second.get<std::string>();
}

void PreferenceStore::ReportDamage(const std::string& what) {
  std::string error;
  error.append("'").append(Path().string()).append("': ").append(what);
  lastLoad_.errors.push_back(std::move(error));
  const std::filesystem::path aside = document_.ReportContentDamage(what);
  if (!aside.empty()) lastLoad_.setAside.push_back(aside);
}

}  // namespace engine
