#pragma once
// One JSON object kept in an AtomicFile, with the damaged-file policy shared by
// the preference store and the save file store.
//
// Format: one line, members sorted by key, led by a checksum of everything
// after it: {"$checksum":"1a2b3c4d","key":value,...}. A copy whose checksum does
// not match, that is not a JSON object, nests too deep or holds a number out of
// range is damaged: it is reported with its path and reason and renamed to
// "<name>.corrupt-<n>" (never deleted, never overwritten); then the backup is
// tried; with no usable copy the document starts empty. A file without a
// checksum (written by an older version) is accepted and gains one at the next
// save. Keys starting with '$' are reserved for the format.

#include "engine/core/Result.h"
#include "engine/persistence/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using OrderedJson = nlohmann::ordered_json;
// The members of a document, sorted by key (reading and writing stay linear).
using JsonEntries = std::map<std::string, OrderedJson, std::less<>>;

struct DocumentLoadReport {
  FileSource source = FileSource::None;         // None: started empty
  std::vector<std::string> errors;              // one per rejected copy or damaged value, naming its path
  std::vector<std::filesystem::path> setAside;  // where damaged copies were moved or copied
  bool checksummed = false;                     // false for an older file without a checksum
};

class JsonDocumentFile {
 public:
  // `owner` prefixes log lines, e.g. "PreferenceStore".
  JsonDocumentFile(std::filesystem::path path, std::string owner);

  // Fills `entries` (empty when nothing usable was found).
  DocumentLoadReport Load(JsonEntries& entries);
  // The entries of the backup copy, checked like a load; none when it has no usable copy.
  std::optional<JsonEntries> LoadBackup() const;
  FileWriteResult Save(const JsonEntries& entries);

  // A value inside the loaded copy is damaged although the file itself read
  // back valid: the copy's bytes are kept beside it (once per load) and the
  // primary will never become the backup. Returns where the copy went (empty
  // when it was kept already or could not be).
  std::filesystem::path ReportContentDamage(const std::string& what);

  // The file text of `entries`, checksum included.
  static std::string Encode(const JsonEntries& entries);
  // The entries of a file text, or why it is damaged; `name` leads the error.
  static Result<JsonEntries> Decode(std::string_view text, const std::string& name);
  static bool IsReservedKey(std::string_view key) { return !key.empty() && key.front() == '$'; }

  AtomicFile& File() { return file_; }
  const std::filesystem::path& Path() const { return file_.Path(); }

 private:
  AtomicFile file_;
  std::string owner_;
  FileSource loadedSource_ = FileSource::None;
  bool damageKept_ = false;
};

}  // namespace engine
