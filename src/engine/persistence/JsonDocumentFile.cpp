#include "engine/persistence/JsonDocumentFile.h"

#include "engine/core/Log.h"
#include "engine/persistence/RecordSerializer.h"

#include <nlohmann/json.hpp>

namespace engine {

JsonDocumentFile::JsonDocumentFile(std::filesystem::path path, std::string owner)
    : file_(std::move(path)), owner_(std::move(owner)) {}

DocumentLoadReport JsonDocumentFile::Load(OrderedJson& object) {
  DocumentLoadReport report;
  OrderedJson parsed;
  const FileReadResult read = file_.Read([&parsed](std::string_view text, std::string& error) {
    if (!RecordSerializer::Parse(text, parsed, error)) return false;
    if (!parsed.is_object()) {
      error = std::string("expected a JSON object, found ") + parsed.type_name();
      return false;
    }
    return true;
  });

  for (const FileProblem& problem : read.problems) {
    std::string text;
    text.append("'").append(problem.path.string()).append("': ").append(problem.error);
    if (problem.damaged) {
      std::string moveError;
      const std::filesystem::path aside = AtomicFile::SetAside(problem.path, moveError);
      if (aside.empty()) {
        Log::Error("{}: {} is damaged ({}); {}", owner_, problem.path.string(), problem.error, moveError);
      } else {
        Log::Error("{}: {} is damaged ({}); kept as '{}'", owner_, problem.path.string(), problem.error,
                   aside.string());
        report.setAside.push_back(aside);
      }
    } else {
      Log::Error("{}: cannot read {}", owner_, text);
    }
    report.errors.push_back(std::move(text));
  }

  report.source = read.source;
  if (read.ok) {
    object = std::move(parsed);
    if (read.source == FileSource::Backup) {
      Log::Warning("{}: loaded the backup '{}'", owner_, file_.BackupPath().string());
    }
  } else {
    object = OrderedJson::object();
  }
  return report;
}

FileWriteResult JsonDocumentFile::Save(const OrderedJson& object) {
  FileWriteResult result = file_.Write(RecordSerializer::Dump(object));
  if (!result.ok) Log::Error("{}: cannot save '{}': {}", owner_, file_.Path().string(), result.error);
  return result;
}

}  // namespace engine
