#pragma once
// Key-value preferences kept in one JSON file. Sets change memory only; Save()
// writes the whole file durably (AtomicFile). Each key holds a text, an integer
// or a float, and a getter of another kind than the stored one returns its
// default. Main thread only.

#include "engine/persistence/AtomicFile.h"
#include "engine/persistence/JsonDocumentFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  // Loads the file at once (see JsonDocumentFile for damaged copies).
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every key; true on success (the dirty flag is then cleared).
  bool Save();
  // Writes only when something changed since the last load or save.
  bool SaveIfDirty();
  bool IsDirty() const { return dirty_; }

  // Drops unsaved changes and reads the file again.
  const DocumentLoadReport& Reload();
  const DocumentLoadReport& LastLoad() const { return lastLoad_; }

  const std::filesystem::path& Path() const { return document_.Path(); }
  AtomicFile& File() { return document_.File(); }

 private:
  struct Values;
  void Set(std::string_view key, const OrderedJson& value);

  JsonDocumentFile document_;
  std::unique_ptr<Values> values_;
  DocumentLoadReport lastLoad_;
  bool dirty_ = false;
};

}  // namespace engine
