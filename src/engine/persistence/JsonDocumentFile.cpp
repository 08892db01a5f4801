/*
 * Stores a set of named JSON values as one object whose first member is a CRC-32 over the bytes
 * that follow it. Save encodes the entries and passes the text to the atomic file; Load takes the
 * first copy that decodes, primary before backup, and moves damaged ones aside. Decode serves both
 * as the file's validator and as the parser, so a copy counts as valid only if its entries can be
 * extracted. Load also records which copy it used, and ReportContentDamage relies on that when a
 * caller later finds bad content.
 */
#include "engine/persistence/JsonDocumentFile.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/JsonText.h"
#include "engine/core/Crc32.h"
#include "engine/persistence/RecordSerializer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace engine {
namespace {

constexpr std::string_view kHeader = "{\"$checksum\":\"";
constexpr std::size_t kDigits = 8;

std::string Hex(std::uint32_t value) {
  char buffer[kDigits + 1];
  std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(value));
  return std::string(buffer, kDigits);
}

// One changed byte in the header would otherwise make a checked file look like
// an older one without a checksum.
bool HeaderDamaged(std::string_view text) {
  if (text.size() < kHeader.size()) return false;
  int differences = 0;
  for (std::size_t i = 0; i < kHeader.size(); ++i) differences += text[i] != kHeader[i] ? 1 : 0;
  // Zero differences is the intact header, which Decode handles first. Two or more count as a file
  // without a checksum, which still has to parse.
  return differences == 1;
}

}  // namespace

JsonDocumentFile::JsonDocumentFile(std::filesystem::path path, std::string owner)
    : file_(std::move(path)), owner_(std::move(owner)) {
  file_.SetValidator([](std::string_view text, std::string& error) {
    Result<JsonEntries> decoded = Decode(text, "content");
    if (!decoded) error = decoded.Error();
    return decoded.Ok();
  });
}

Result<JsonEntries> JsonDocumentFile::Decode(std::string_view text, const std::string& name) {
  using R = Result<JsonEntries>;
  bool checked = false;
  if (text.starts_with(kHeader)) {
    // The header is 14 characters, so the digits fill positions 14 to 21, the closing quote is at
    // 22 and the checked bytes start at 23.
    const std::size_t end = kHeader.size() + kDigits;
    std::uint32_t stored = 0;
    // Hex writes lower case only, while from_chars would also take upper case, so a changed letter
    // case is caught here. The min keeps the scan inside a truncated text.
    const bool lowerHex = std::all_of(text.begin() + kHeader.size(), text.begin() + std::min(end, text.size()),
                                      [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (!lowerHex || text.size() <= end || text[end] != '"' ||
        std::from_chars(text.data() + kHeader.size(), text.data() + end, stored, 16).ptr != text.data() + end) {
      return R::Failure(name + ": damaged: the checksum header is broken");
    }
    // Starts just after the closing quote, matching the bytes Encode hashed, including the leading
    // comma or brace.
    const std::string_view rest = text.substr(end + 1);
    if (rest.empty() || (rest.front() != ',' && rest.front() != '}') || Crc32(rest) != stored) {
      return R::Failure(name + ": damaged: checksum mismatch (the file changed after it was written)");
    }
    checked = true;
  } else if (HeaderDamaged(text)) {
    return R::Failure(name + ": damaged: the checksum header is broken");
  }

  // Parsed into the sorted map: the order-keeping object is quadratic in its key count.
  Result<nlohmann::json> parsed = ParseJsonSafely<nlohmann::json>(text, name);
  if (!parsed) return R::Failure(parsed.Error());
  if (!parsed->is_object()) {
    return R::Failure(name + ": damaged: expected a JSON object, found " + std::string(parsed->type_name()));
  }
  JsonEntries entries;
  for (auto it = parsed->begin(); it != parsed->end(); ++it) {
    const std::string& key = it.key();
    if (IsReservedKey(key)) {
      // The checksum member is accepted only when the header was verified above; anywhere else a
      // reserved key means damage.
      if (checked && key == "$checksum") continue;
      return R::Failure(name + ": damaged: unexpected member '" + key + "'");
    }
    entries.emplace_hint(entries.end(), key, OrderedJson(std::move(it.value())));
  }
  return R(std::move(entries));
}

std::string JsonDocumentFile::Encode(const JsonEntries& entries) {
  // Each entry brings its own leading comma because the checksum member precedes it. With no
  // entries this is just "}", which Decode also accepts.
  std::string rest;
  for (const auto& [key, value] : entries) {
    rest += ',';
    rest += RecordSerializer::Dump(OrderedJson(key));
    rest += ':';
    rest += RecordSerializer::Dump(value);
  }
  rest += '}';
  std::string text;
  text.reserve(kHeader.size() + kDigits + 1 + rest.size());
  text.append(kHeader).append(Hex(Crc32(rest))).append("\"").append(rest);
  return text;
}

DocumentLoadReport JsonDocumentFile::Load(JsonEntries& entries) {
  DocumentLoadReport report;
  damageKept_ = false;
  std::optional<JsonEntries> decoded;
  // This validator keeps what it decodes, so the accepted copy isn't parsed twice. A rejected
  // primary leaves the optional empty for the backup's turn.
  const FileReadResult read = file_.Read([&decoded](std::string_view text, std::string& error) {
    Result<JsonEntries> result = Decode(text, "content");
    if (!result) {
      error = result.Error();
      return false;
    }
    decoded = std::move(*result);
    return true;
  });

  for (const FileProblem& problem : read.problems) {
    std::string text;
    if (problem.damaged) text.append("'").append(problem.path.string()).append("': ");
    text.append(problem.error);
    // Only content that was read and rejected is moved; an unreadable file may still be intact and
    // stays in place.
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
      Log::Error("{}: cannot read {}", owner_, problem.error);
    }
    report.errors.push_back(std::move(text));
  }

  report.source = read.source;
  loadedSource_ = read.source;
  if (read.ok && decoded) {
    entries = std::move(*decoded);
    report.checksummed = read.text.starts_with(kHeader);
    if (read.source == FileSource::Backup) {
      Log::Warning("{}: loaded the backup '{}'", owner_, file_.BackupPath().string());
    }
  } else {
    // With no usable copy the caller gets an empty set, not its previous entries.
    entries.clear();
  }
  return report;
}

std::optional<JsonEntries> JsonDocumentFile::LoadBackup() const {
  const FileReadResult read = file_.ReadBackup();
  if (!read.ok) return std::nullopt;
  // Decoded again because the construction validator discards its result.
  Result<JsonEntries> decoded = Decode(read.text, file_.BackupPath().string());
  if (!decoded) return std::nullopt;
  return std::move(*decoded);
}

FileWriteResult JsonDocumentFile::Save(const JsonEntries& entries) {
  FileWriteResult result = file_.Write(Encode(entries));
  if (!result.ok) Log::Error("{}: cannot save '{}': {}", owner_, file_.Path().string(), result.error);
  return result;
}

std::filesystem::path JsonDocumentFile::ReportContentDamage(const std::string& what) {
  // One copy is attempted per load; further reports are only logged and return an empty path. Load
  // resets the flag.
  if (damageKept_ || loadedSource_ == FileSource::None) {
    Log::Error("{}: {}", owner_, what);
    return {};
  }
  damageKept_ = true;
  const std::filesystem::path loaded = loadedSource_ == FileSource::Primary ? file_.Path() : file_.BackupPath();
  std::string error;
  const std::filesystem::path aside = AtomicFile::CopyAside(loaded, error);
  // Tells the next write whether it may replace the primary or must move it aside first.
  if (loadedSource_ == FileSource::Primary) file_.MarkPrimaryDamaged(!aside.empty());
  if (aside.empty()) {
    Log::Error("{}: {}; could not keep a copy of '{}': {}", owner_, what, loaded.string(), error);
  } else {
    Log::Error("{}: {}; the loaded copy is kept as '{}'", owner_, what, aside.string());
  }
  return aside;
}

}  // namespace engine
