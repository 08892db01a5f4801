/*
 * Keeps the journal's records in a list and writes them as JSON lines to an opened file. One mutex
 * guards both, and the readers hand out copies, so a caller can walk its result while more records
 * arrive.
 */
#include "engine/services/AdRequestJournal.h"

#include "engine/core/Log.h"
#include "engine/services/SecretMask.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {

bool AdRequestJournal::OpenFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  std::error_code error;
  const std::filesystem::path target(path);
  // With the error code passed in, a folder that cannot be made does not throw here; the open
  // below then fails and reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  file_.open(path, std::ios::app);
  if (!file_) {
    Log::Warning("AdRequestJournal: cannot open '{}' for appending; advert requests stay in memory", path);
    return false;
  }
  return true;
}

void AdRequestJournal::Record(const std::string& network, const std::string& action, const std::string& format,
                              const std::string& unitId, const std::string& detail) {
  // The clock is main-thread state: both stand-ins record from the main thread,
  // also for callbacks they then hand to a worker.
  AdJournalRecord record{clock_.Now(), network, action, format, unitId, detail};
  // The file line and the list entry are made under the same lock, so both keep the same order.
  std::lock_guard lock(mutex_);
  if (file_) {
    nlohmann::ordered_json line;
    line["time"] = record.time;
    line["network"] = record.network;
    line["action"] = record.action;
    line["format"] = record.format;
    line["unit"] = unitId.empty() ? std::string() : MaskSecret(unitId);
    if (!detail.empty()) line["detail"] = detail;
    file_ << line.dump() << '\n';
    // Flushed for each record, so the lines so far are in the file even when the run ends
    // abruptly.
    file_.flush();
  }
  records_.push_back(std::move(record));
}

std::vector<AdJournalRecord> AdRequestJournal::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<AdJournalRecord> AdRequestJournal::Find(const std::string& network, const std::string& action) const {
  std::lock_guard lock(mutex_);
  std::vector<AdJournalRecord> out;
  for (const auto& record : records_) {
    if (record.network == network && record.action == action) out.push_back(record);
  }
  return out;
}

void AdRequestJournal::Clear() {
  std::lock_guard lock(mutex_);
  // Empties memory only; lines already written to the file stay.
  records_.clear();
}

}  // namespace engine
