#pragma once
// Writing and reading one shared value or list in the save file of shared values.

#include "engine/core/Log.h"
#include "engine/persistence/CoreJson.h"
#include "engine/persistence/JsonCodec.h"
#include "engine/persistence/MathJson.h"
#include "engine/persistence/PlayerPrefs.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace game {

template <class T>
void SaveSharedValue(const std::string& key, const T& value, const std::string& owner) {
  if constexpr (engine::JsonCodable<T>) {
    engine::SaveFileStore* store = engine::SaveFile::Store();
    if (!store) {
      engine::Log::Warning("'{}' was not saved under '{}': no save file is open", owner, key);
      return;
    }
    store->Set(key, value);
  } else {
    engine::Log::Warning("'{}' holds a kind of value the save file cannot keep (key '{}')", owner, key);
  }
}

// A save-enabled value of a kind the file cannot keep is a content error, found
// when the asset loads: logged with the asset and field, and saving is turned off.
template <class T>
void RefuseUnkeptSaving(bool& saveLoadAllow, const std::string& assetId) {
  if constexpr (!engine::JsonCodable<T>) {
    if (saveLoadAllow) {
      engine::Log::Error("{}: field '_saveLoadAllow': the save file cannot keep this kind of value; saving is off",
                         assetId);
      saveLoadAllow = false;
    }
  }
}

// False when the key is absent (or unreadable and the backup has no good value,
// which the store logs); `out` is then untouched. `check` rejects values that
// read as T but cannot be right.
template <class T>
bool LoadSharedValue(const std::string& key, T& out,
                     const std::type_identity_t<engine::SaveFileStore::Check<T>>& check = {}) {
  if constexpr (engine::JsonCodable<T>) {
    engine::SaveFileStore* store = engine::SaveFile::Store();
    return store && store->TryGet(key, out, check);
  } else {
    return false;
  }
}

}  // namespace game
