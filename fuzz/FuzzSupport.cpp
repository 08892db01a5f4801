/*
 * Prepares the process for a fuzz target and gives it files to work on. Setup runs once, through
 * static locals, however many inputs follow, while the scratch folder is emptied on each request.
 */
#include "FuzzSupport.h"

#include "RegisterAllTypes.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fuzz {

void Init() {
  static const bool done = [] {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::AppPaths::SetContentRoot(GAME_CONTENT_DIR);
    return true;
  }();
  (void)done;
}

void InitWithAllTypes() {
  Init();
  static const bool done = [] {
    RegisterAllTypes(engine::TypeRegistry::Instance());
    return true;
  }();
  (void)done;
}

const std::filesystem::path& ScratchFolder() {
  // The process id keeps fuzzers running side by side out of each other's files.
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("engine-fuzz-" + std::to_string(::getpid()));
  // Passing ec stops these calls from throwing on file system errors; failures are not reported to
  // the caller.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  // The stream closes on return, so the bytes can be read back straight afterwards.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Check(bool condition, const std::string& what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
