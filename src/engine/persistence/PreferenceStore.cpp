/*
 * Puts typed getters and setters over a JsonEntryDocument, which owns the entries, the dirty flag
 * and the backup. Getters look the key up, check the kind of the stored JSON and fall back to the
 * caller's default. Setters turn the value into JSON and meet in Set, which changes memory only;
 * the file is written when Save or SaveIfDirty is called.
 */
#include "engine/persistence/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/persistence/JsonCodec.h"
#include "engine/persistence/RecordSerializer.h"

#include <utility>

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file) : document_(std::move(file), "PreferenceStore") {
  Reload();
}

const DocumentLoadReport& PreferenceStore::Reload() { return document_.Load(); }

const OrderedJson* PreferenceStore::Find(std::string_view key) const { return document_.Find(key); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const OrderedJson* value = Find(key);
  // An absent key and a value of another kind look alike to the caller; HasKey and IsString tell
  // them apart.
  if (value == nullptr || !value->is_string()) return std::string(defaultValue);
  return value->get<std::string>();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const OrderedJson* value = Find(key);
  int result = defaultValue;
  JsonReadContext context;
  // The codec decides whether the stored value is readable as an int. On failure the default is
  // returned rather than `result`, and the messages gathered in `context` are dropped.
  if (value == nullptr || !JsonCodec<int>::Read(*value, result, context)) return defaultValue;
  return result;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const OrderedJson* value = Find(key);
  // Integers are a different kind of preference; only stored floats answer.
  if (value == nullptr || !value->is_number_float()) return defaultValue;
  // After SetInt(key, 3) this point is not reached and the default is returned; after
  // SetFloat(key, 3.0f) the read gives 3.0.
  float result = defaultValue;
  JsonReadContext context;
  return JsonCodec<float>::Read(*value, result, context) ? result : defaultValue;
}

// An unchanged value counts as success, so false means only that the key was refused.
bool PreferenceStore::Set(std::string_view key, OrderedJson value) {
  // Each key holds one kind: an equal value of another kind (1 after 1.0) is a change.
  return document_.Put(key, std::move(value), [](const OrderedJson& stored, const OrderedJson& json) {
    return stored == json && stored.type() == json.type();
  }) != JsonEntryDocument::PutResult::Refused;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) { return Set(key, OrderedJson(value)); }
bool PreferenceStore::SetInt(std::string_view key, int value) { return Set(key, OrderedJson(value)); }

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  OrderedJson json;
  // The codec leaves null for a float that JSON cannot express, which is how a NaN or an infinity
  // is noticed below.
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

// The result is JSON, not the bare value: a stored text on comes back with its quotes, as "on".
std::string PreferenceStore::GetJsonText(std::string_view key) const {
  const OrderedJson* value = Find(key);
  return value == nullptr ? std::string() : RecordSerializer::Dump(*value);
}

// Deleting an absent key does not mark the document dirty, so it causes no write in SaveIfDirty.
void PreferenceStore::DeleteKey(std::string_view key) { document_.Erase(key); }

void PreferenceStore::DeleteAll() { document_.Clear(); }

bool PreferenceStore::Save() { return document_.Write(); }

// With nothing changed the answer is true without touching the file.
bool PreferenceStore::SaveIfDirty() { return document_.IsDirty() ? Save() : true; }

// The text is returned as a copy, so it stays valid after a Reload drops the cached backup.
std::optional<std::string> PreferenceStore::BackupString(std::string_view key) const {
  const OrderedJson* found = document_.BackupEntry(key);
  if (found == nullptr || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

void PreferenceStore::ReportDamage(const std::string& what) { document_.ReportDamage(what); }

}  // namespace engine
