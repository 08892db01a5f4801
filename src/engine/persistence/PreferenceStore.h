#pragma once
// Key-value preferences kept in one JSON file. Sets change memory only; Save()
// writes the whole file durably (AtomicFile). Each key holds a text, an integer
// or a float, and a getter of another kind than the stored one returns its
// default. Keys starting with '$' are reserved for the file format. Main thread only.

#include "engine/persistence/AtomicFile.h"
#include "engine/persistence/JsonEntryDocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  // Loads the file at once (see JsonDocumentFile for damaged copies).
  explicit PreferenceStore(std::filesystem::path file);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  // False (nothing stored, logged) for a reserved key.
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);

  bool HasKey(std::string_view key) const;
  // Whether the key holds a text, and the JSON of whatever it holds ("" when absent).
  bool IsString(std::string_view key) const;
  std::string GetJsonText(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every key; true on success (the dirty flag is then cleared). A failed
  // write keeps everything in memory and dirty, for the next save to retry.
  bool Save();
  // Writes only when something changed since the last load or save.
  bool SaveIfDirty();
  bool IsDirty() const { return document_.IsDirty(); }
  // Successful writes since construction, and the error of the last failed one
  // (empty once a later write succeeded).
  int WriteCount() const { return document_.WriteCount(); }
  const std::string& LastSaveError() const { return document_.LastSaveError(); }

  // The text under `key` in the backup copy, when the loaded copy was the
  // primary and the backup reads back valid and holds a text there. For callers
  // that found the loaded value damaged.
  std::optional<std::string> BackupString(std::string_view key) const;
  // A value in the loaded copy is damaged (`what` says which and why): keeps a
  // copy of the file's bytes and keeps the primary from becoming the backup.
  void ReportDamage(const std::string& what);

  // Drops unsaved changes and reads the file again.
  const DocumentLoadReport& Reload();
  const DocumentLoadReport& LastLoad() const { return document_.LastLoad(); }

  const std::filesystem::path& Path() const { return document_.Path(); }
  AtomicFile& File() { return document_.File(); }

 private:
  const OrderedJson* Find(std::string_view key) const;
  bool Set(std::string_view key, OrderedJson value);

  JsonEntryDocument document_;
};

}  // namespace engine
