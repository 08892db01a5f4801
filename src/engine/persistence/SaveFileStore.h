#pragma once
// The save file of typed values: one JSON object, one member per key, whose value
// is the JSON of the typed value (JsonCodec.h: bools, integers, floats, texts,
// records such as vectors and colours, and lists of those). Set writes the file
// durably, but only when the stored JSON of that key actually changes; between
// BeginBatch and EndBatch the changes are collected and written once. Damaged
// files follow the policy of JsonDocumentFile. Main thread only.

#include "engine/persistence/JsonCodec.h"
#include "engine/persistence/JsonDocumentFile.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SaveFileStore {
 public:
  // Loads the file at once.
  explicit SaveFileStore(std::filesystem::path file);

  // Stores `value` under `key`; writes the file when the entry changed and no batch
  // is open. False when the write failed (the value is kept and written later).
  template <JsonCodable T>
  bool Set(std::string_view key, const T& value) {
    OrderedJson json;
    JsonCodec<T>::Write(value, json);
    return Store(key, std::move(json));
  }

  // The value under `key`, or `defaultValue` when the key is absent or its entry
  // does not read as T (logged with the key).
  template <JsonCodable T>
  T Get(std::string_view key, const T& defaultValue) const {
    T value = defaultValue;
    return TryGet(key, value) ? value : defaultValue;
  }

  // True when `key` is present and reads as T; `out` is untouched otherwise.
  template <JsonCodable T>
  bool TryGet(std::string_view key, T& out) const {
    const OrderedJson* json = Find(key);
    if (json == nullptr) return false;
    JsonReadContext context;
    context.path = key;
    T value = out;
    if (!JsonCodec<T>::Read(*json, value, context)) {
      WarnUnreadable(key, context.error);
      return false;
    }
    for (const std::string& warning : context.warnings) WarnUnreadable(key, warning);
    out = std::move(value);
    return true;
  }

  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // Removes the entry and writes the file when it existed.
  bool Remove(std::string_view key);

  // Collects the writes of Set and Remove until the matching EndBatch (nestable),
  // which writes once if anything changed. Returns false when that write failed.
  void BeginBatch() { ++batchDepth_; }
  bool EndBatch();

  // Writes pending changes now; true when nothing is pending afterwards.
  bool Flush();
  bool HasPendingChanges() const { return dirty_; }

  // Drops pending changes and reads the file again.
  const DocumentLoadReport& Load();
  const DocumentLoadReport& LastLoad() const { return lastLoad_; }

  const std::filesystem::path& Path() const { return document_.Path(); }
  AtomicFile& File() { return document_.File(); }

 private:
  const OrderedJson* Find(std::string_view key) const;
  bool Store(std::string_view key, OrderedJson&& json);
  void WarnUnreadable(std::string_view key, const std::string& error) const;

  JsonDocumentFile document_;
  std::map<std::string, OrderedJson, std::less<>> entries_;
  DocumentLoadReport lastLoad_;
  int batchDepth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
