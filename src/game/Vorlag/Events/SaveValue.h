#pragma once
// Writing and reading one shared value or list in the save file of shared values.

#include "engine/core/Log.h"
#include "engine/persistence/JsonCodec.h"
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

// False when the key is absent (or unreadable, which the store logs); `out` is then untouched.
template <class T>
bool LoadSharedValue(const std::string& key, T& out) {
  if constexpr (engine::JsonCodable<T>) {
    engine::SaveFileStore* store = engine::SaveFile::Store();
    return store && store->TryGet(key, out);
  } else {
    return false;
  }
}

}  // namespace game
