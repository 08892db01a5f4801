/*
 * Gives each file test a private directory, named after the process and the running test so that
 * parallel runs do not collide, and reads or writes whole files as raw bytes.
 */
#pragma once
// A fresh folder per test, removed afterwards, plus small file helpers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <unistd.h>

namespace engine::test {

class TempFolder {
 public:
  TempFolder() {
    // This is null outside a running test, so a TempFolder can only be created while one runs.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      // Names of parameterized tests contain slashes, which would otherwise turn into nested
      // folders.
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / ("persistence-" + std::to_string(::getpid())) / name;
    // Clears what an earlier run with the same process id may have left.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The overloads that take an error code do not throw, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::remove(path_.parent_path(), ignored);  // only once empty
  }
  // A copy would delete the folder while the other object still used it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // File names in the folder, sorted.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.insert(entry.path().filename());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace engine::test
