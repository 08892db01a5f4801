#pragma once
// Shared by the fuzz targets: logs off (a fuzzer feeds millions of broken
// inputs; every one is reported and nobody reads it), a scratch folder per
// process, the full type registry as the game sets it up, and a check that
// stops the run loudly when a property fails.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// Once per process: logs off, the content root at the source tree's content.
void Init();
// Init() plus every engine area's and the game's types, as the app registers them.
void InitWithAllTypes();

// A fresh, empty folder of this process (emptied on every call).
const std::filesystem::path& ScratchFolder();
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Aborts with `what` when `condition` is false: a finding.
void Check(bool condition, const std::string& what);

}  // namespace fuzz
