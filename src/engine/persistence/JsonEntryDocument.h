#pragma once
// The entries of one JsonDocumentFile held in memory, with the bookkeeping both
// key-value stores need: what the last load found, a backup copy read on first
// need, a damaged value reported against the loaded copy, reserved keys refused,
// and the dirty flag, count and last error of the writes. The stores keep their
// own rules of when to write and when two values are the same. Main thread only.

#include "engine/persistence/JsonDocumentFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonEntryDocument {
 public:
  // `owner` names the store in log lines and in the document's own messages.
  JsonEntryDocument(std::filesystem::path file, std::string owner);
  JsonEntryDocument(const JsonEntryDocument&) = delete;
  JsonEntryDocument& operator=(const JsonEntryDocument&) = delete;

  // Drops what is in memory (and the backup read so far) and reads the file again.
  const DocumentLoadReport& Load();
  const DocumentLoadReport& LastLoad() const { return lastLoad_; }

  const OrderedJson* Find(std::string_view key) const;
  // The entry in the backup copy, when the loaded copy was the primary and the
  // backup reads back valid (when the backup itself was loaded there is no
  // second copy to ask).
  const OrderedJson* BackupEntry(std::string_view key) const;

  // Whether a stored value already stands for the new one, as the store sees it.
  using SameValue = bool (*)(const OrderedJson& stored, const OrderedJson& value);
  enum class PutResult { Refused, Unchanged, Changed };
  // Refused (logged) for a reserved key; Unchanged when `same` says so.
  PutResult Put(std::string_view key, OrderedJson&& value, SameValue same);
  // Replaces the entry of a key that is present (a repaired value).
  void Replace(std::string_view key, const OrderedJson& value);
  // False when there was no such entry.
  bool Erase(std::string_view key);
  // False when it was empty already.
  bool Clear();

  // A value in the loaded copy is damaged (`what` says which and why): recorded
  // in the load report, and the copy's bytes kept aside.
  void ReportDamage(const std::string& what);

  // Writes every entry; on success the dirty flag is cleared and the count rises,
  // on failure the error is kept and everything stays in memory and dirty.
  bool Write();
  bool IsDirty() const { return dirty_; }
  int WriteCount() const { return writeCount_; }
  const std::string& LastSaveError() const { return lastSaveError_; }

  const std::filesystem::path& Path() const { return document_.Path(); }
  AtomicFile& File() { return document_.File(); }

 private:
  JsonDocumentFile document_;
  std::string owner_;
  JsonEntries entries_;  // sorted, so the file reads the same whatever order keys were set in
  mutable std::optional<std::optional<JsonEntries>> backup_;  // loaded on first use
  DocumentLoadReport lastLoad_;
  std::string lastSaveError_;
  int writeCount_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
