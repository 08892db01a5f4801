#pragma once
// Every call the game makes of an ad network and every callback the network
// makes back, in order: kept in memory for tests and appended as JSON lines to
// a file so a headless run can be inspected afterwards. The file carries unit
// ids masked; memory keeps them whole so tests can compare. Record on the main
// thread (it reads the clock); the records may be read from any thread.

#include "engine/services/ServiceClock.h"

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct AdJournalRecord {
  double time = 0.0;
  std::string network;  // "A" or "B"
  std::string action;   // "load", "show", "loaded", "load_failed", ...
  std::string format;   // AdFormatKey
  std::string unitId;
  std::string detail;
};

class AdRequestJournal {
 public:
  explicit AdRequestJournal(const ServiceClock& clock) : clock_(clock) {}

  // Starts appending to `path` (folders are made); false, with a warning, when it cannot.
  bool OpenFile(const std::string& path);
  void Record(const std::string& network, const std::string& action, const std::string& format,
              const std::string& unitId, const std::string& detail = {});
  std::vector<AdJournalRecord> Records() const;
  // Records of one action, e.g. every "load" of network "B".
  std::vector<AdJournalRecord> Find(const std::string& network, const std::string& action) const;
  void Clear();

 private:
  const ServiceClock& clock_;
  mutable std::mutex mutex_;
  std::vector<AdJournalRecord> records_;
  std::ofstream file_;
};

}  // namespace engine
