/*
 * Holds at most one preference store and one save file store in function-local statics, created
 * empty on first use, and forwards the preference calls to the former. Open must come before
 * values can be kept; until then, and again after Close, Store() gives null.
 */
#include "engine/persistence/PlayerPrefs.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<PreferenceStore>& Prefs() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
std::unique_ptr<SaveFileStore>& Saves() {
  static std::unique_ptr<SaveFileStore> store;
  return store;
}
void WarnClosed(std::string_view key) {
  Log::Warning("preference '{}' was written with no preference store open; the value is lost", key);
}
}  // namespace

// The new store loads its file before the old one is destroyed. Unsaved changes in the old store
// are not written, and references to it become invalid.
PreferenceStore& PlayerPrefs::Open(const std::filesystem::path& file) {
  Prefs() = std::make_unique<PreferenceStore>(file);
  return *Prefs();
}

// Nothing is saved here, so call Save first to keep pending changes.
void PlayerPrefs::Close() { Prefs().reset(); }

PreferenceStore* PlayerPrefs::Store() { return Prefs().get(); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Prefs() ? Prefs()->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (Prefs())
    Prefs()->SetString(key, value);
  else
    WarnClosed(key);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Prefs() ? Prefs()->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (Prefs())
    Prefs()->SetInt(key, value);
  else
    WarnClosed(key);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Prefs() && Prefs()->HasKey(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (Prefs()) Prefs()->DeleteKey(key);
}

// False also means that no store is open; an open store with nothing to write gives true.
bool PlayerPrefs::Save() { return Prefs() ? Prefs()->SaveIfDirty() : false; }

SaveFileStore& SaveFile::Open(const std::filesystem::path& file) {
  Saves() = std::make_unique<SaveFileStore>(file);
  return *Saves();
}

void SaveFile::Close() { Saves().reset(); }

SaveFileStore* SaveFile::Store() { return Saves().get(); }

}  // namespace engine
