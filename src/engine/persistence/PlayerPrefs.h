#pragma once
// The run's one preference store and one save file of shared values, opened by
// the app under its data folder. Game code reads and writes through these
// facades; with nothing open, reads give defaults and writes are dropped with a
// warning, so a test or tool that forgot to open storage fails loudly in the log
// rather than writing somewhere unexpected.

#include "engine/persistence/PreferenceStore.h"
#include "engine/persistence/SaveFileStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  // Opens (loading) the store at `file`; replaces any store open before.
  static PreferenceStore& Open(const std::filesystem::path& file);
  static void Close();
  static PreferenceStore* Store();

  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Durable write of everything set so far (only when something changed).
  static bool Save();
};

class SaveFile {
 public:
  static SaveFileStore& Open(const std::filesystem::path& file);
  static void Close();
  static SaveFileStore* Store();
};

}  // namespace engine
