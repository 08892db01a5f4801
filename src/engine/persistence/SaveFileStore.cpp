#include "engine/persistence/SaveFileStore.h"

#include "engine/core/Log.h"

namespace engine {

SaveFileStore::SaveFileStore(std::filesystem::path file) : document_(std::move(file), "SaveFileStore") { Load(); }

const DocumentLoadReport& SaveFileStore::Load() {
  OrderedJson root;
  lastLoad_ = document_.Load(root);
  entries_.clear();
  for (auto& [key, value] : root.items()) entries_.emplace(key, std::move(value));
  dirty_ = false;
  return lastLoad_;
}

const OrderedJson* SaveFileStore::Find(std::string_view key) const {
  auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

bool SaveFileStore::Store(std::string_view key, OrderedJson&& json) {
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(std::string(key), std::move(json));
  } else {
    // Same text means same file: compare the dumps, so 1 and 1.0 still count as a change.
    if (found->second == json && found->second.dump() == json.dump()) return true;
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
  OrderedJson root = OrderedJson::object();
  for (const auto& [key, value] : entries_) root[key] = value;
  if (!document_.Save(root).ok) return false;
  dirty_ = false;
  return true;
}

void SaveFileStore::WarnUnreadable(std::string_view key, const std::string& error) const {
  Log::Warning("SaveFileStore '{}': entry '{}' does not read as the requested type ({}); using the default",
               Path().string(), key, error);
}

}  // namespace engine
