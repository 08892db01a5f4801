#pragma once
// The save file of typed values: one JSON object, one member per key, whose value
// is the JSON of the typed value (JsonCodec.h: bools, integers, floats, texts,
// records such as vectors and colours, and lists of those). Set writes the file
// durably, but only when the stored JSON of that key actually changes; between
// BeginBatch and EndBatch the changes are collected and written once. Damaged
// files follow the policy of JsonDocumentFile. An entry that does not read back
// as its type (or fails the caller's check) is damaged: the backup's entry is
// used when it reads back well, and the loaded copy's bytes are kept aside.
// Main thread only.

#include "engine/persistence/JsonCodec.h"
#include "engine/persistence/JsonEntryDocument.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SaveFileStore {
 public:
  // Loads the file at once.
  explicit SaveFileStore(std::filesystem::path file);

  // Stores `value` under `key`; writes the file when the entry changed and no batch
  // is open. False when the write failed (the value is kept and written later) or
  // the key is reserved ('$' first).
  template <JsonCodable T>
  bool Set(std::string_view key, const T& value) {
    OrderedJson json;
    JsonCodec<T>::Write(value, json);
    return Store(key, std::move(json));
  }

  // Extra test of a value that did read as T (a range, say); false with a reason.
  template <class T>
  using Check = std::function<bool(const T& value, std::string& why)>;

  // The value under `key`, or `defaultValue` when the key is absent or neither
  // the loaded copy nor the backup holds a value that reads as T (logged).
  template <JsonCodable T>
  T Get(std::string_view key, const T& defaultValue, const Check<T>& check = {}) {
    T value = defaultValue;
    return TryGet(key, value, check) ? value : defaultValue;
  }

  // True when `key` holds a value that reads as T and passes `check`; `out` is
  // untouched otherwise. A damaged entry is repaired from the backup, or dropped
  // (its bytes kept aside) when the backup has nothing better.
  template <JsonCodable T>
  bool TryGet(std::string_view key, T& out, const Check<T>& check = {}) {
    const OrderedJson* json = Find(key);
    if (json == nullptr) return false;
    std::string why;
    T value = out;
    if (ReadChecked(*json, key, value, check, why)) {
      out = std::move(value);
      return true;
    }
    const OrderedJson* backup = BackupEntry(key);
    std::string backupWhy;
    T fromBackup = out;
    const bool recovered = backup != nullptr && ReadChecked(*backup, key, fromBackup, check, backupWhy);
    RepairEntry(key, why, recovered ? backup : nullptr);
    if (!recovered) return false;
    out = std::move(fromBackup);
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
  bool HasPendingChanges() const { return document_.IsDirty(); }
  // Successful writes since construction, and the error of the last failed one.
  int WriteCount() const { return document_.WriteCount(); }
  const std::string& LastSaveError() const { return document_.LastSaveError(); }

  // Drops pending changes and reads the file again.
  const DocumentLoadReport& Load();
  const DocumentLoadReport& LastLoad() const { return document_.LastLoad(); }

  const std::filesystem::path& Path() const { return document_.Path(); }
  AtomicFile& File() { return document_.File(); }

 private:
  template <JsonCodable T>
  static bool ReadChecked(const OrderedJson& json, std::string_view key, T& value, const Check<T>& check,
                          std::string& why) {
    JsonReadContext context;
    context.path = key;
    if (!JsonCodec<T>::Read(json, value, context)) {
      why = context.error;
      return false;
    }
    if (!context.warnings.empty()) {
      why = context.warnings.front();
      return false;
    }
    return !check || check(value, why);
  }

  const OrderedJson* Find(std::string_view key) const;
  const OrderedJson* BackupEntry(std::string_view key) const;
  // Logs the damage, keeps the loaded bytes aside and replaces the entry with
  // `replacement` (or removes it), writing the file unless a batch is open.
  void RepairEntry(std::string_view key, const std::string& why, const OrderedJson* replacement);
  bool Store(std::string_view key, OrderedJson&& json);

  JsonEntryDocument document_;
  int batchDepth_ = 0;
};

}  // namespace engine
