#include "engine/persistence/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/persistence/JsonCodec.h"

#include <map>
#include <utility>

namespace engine {

struct PreferenceStore::Values {
  // Sorted, so the file reads the same whatever order the keys were set in.
  std::map<std::string, OrderedJson, std::less<>> entries;

  const OrderedJson* Find(std::string_view key) const {
    auto found = entries.find(key);
    return found == entries.end() ? nullptr : &found->second;
  }
};

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : document_(std::move(file), "PreferenceStore"), values_(std::make_unique<Values>()) {
  Reload();
}

PreferenceStore::~PreferenceStore() = default;

const DocumentLoadReport& PreferenceStore::Reload() {
  OrderedJson root;
  lastLoad_ = document_.Load(root);
  values_->entries.clear();
  for (auto& [key, value] : root.items()) values_->entries.emplace(key, std::move(value));
  dirty_ = false;
  return lastLoad_;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const OrderedJson* value = values_->Find(key);
  if (value == nullptr || !value->is_string()) return std::string(defaultValue);
  return value->get<std::string>();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const OrderedJson* value = values_->Find(key);
  int result = defaultValue;
  JsonReadContext context;
  if (value == nullptr || !JsonCodec<int>::Read(*value, result, context)) return defaultValue;
  return result;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const OrderedJson* value = values_->Find(key);
  // Integers are a different kind of preference; only stored floats answer.
  if (value == nullptr || !value->is_number_float()) return defaultValue;
  float result = defaultValue;
  JsonReadContext context;
  return JsonCodec<float>::Read(*value, result, context) ? result : defaultValue;
}

void PreferenceStore::Set(std::string_view key, const OrderedJson& value) {
  auto found = values_->entries.find(key);
  if (found == values_->entries.end()) {
    values_->entries.emplace(std::string(key), value);
  } else if (found->second == value && found->second.type() == value.type()) {
    return;
  } else {
    found->second = value;
  }
  dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, OrderedJson(value)); }
void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, OrderedJson(value)); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  OrderedJson json;
  JsonCodec<float>::Write(value, json);
  if (json.is_null()) {
    // JSON has no form for it; keeping the old value beats writing a number nobody set.
    Log::Warning("PreferenceStore '{}': key '{}' set to a non-finite float; ignored", Path().string(), key);
    return;
  }
  Set(key, json);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_->Find(key) != nullptr; }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto found = values_->entries.find(key);
  if (found == values_->entries.end()) return;
  values_->entries.erase(found);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (values_->entries.empty()) return;
  values_->entries.clear();
  dirty_ = true;
}

bool PreferenceStore::Save() {
  OrderedJson root = OrderedJson::object();
  for (const auto& [key, value] : values_->entries) root[key] = value;
  if (!document_.Save(root).ok) return false;
  dirty_ = false;
  return true;
}

bool PreferenceStore::SaveIfDirty() { return dirty_ ? Save() : true; }

}  // namespace engine
