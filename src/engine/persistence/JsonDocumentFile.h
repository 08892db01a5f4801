#pragma once
// One JSON object kept in an AtomicFile, with the damaged-file policy shared by
// the preference store and the save file store: a copy that is not a JSON object
// is reported with its path and the parse error and renamed to
// "<name>.corrupt-<n>" (never deleted, never silently overwritten); then the
// backup is tried; with no usable copy the document starts empty.

#include "engine/persistence/AtomicFile.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

struct DocumentLoadReport {
  FileSource source = FileSource::None;          // None: started empty
  std::vector<std::string> errors;               // one per rejected copy, naming its path
  std::vector<std::filesystem::path> setAside;   // where damaged copies were moved
};

class JsonDocumentFile {
 public:
  // `owner` prefixes log lines, e.g. "PreferenceStore".
  JsonDocumentFile(std::filesystem::path path, std::string owner);

  // Fills `object` (an empty object when nothing usable was found).
  DocumentLoadReport Load(OrderedJson& object);
  FileWriteResult Save(const OrderedJson& object);

  AtomicFile& File() { return file_; }
  const std::filesystem::path& Path() const { return file_.Path(); }

 private:
  AtomicFile file_;
  std::string owner_;
};

}  // namespace engine
