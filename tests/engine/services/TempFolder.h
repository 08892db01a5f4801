/*
 * Gives a test its own directory on disk, with helpers to write files and read them back as lines.
 * The name joins test suite, test and process id, so tests running in parallel processes do not
 * collide. Two instances alive in the same test would share one directory.
 */
#pragma once
// A fresh folder under the system temp folder, removed with its contents.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine::test {

class TempFolder {
 public:
  TempFolder() {
    // This is null when no test is running, hence the fallback names.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("engine_services_") + (info ? info->test_suite_name() : "x") + "_" +
                       (info ? info->name() : "y") + "_" + std::to_string(::getpid());
    // Parameterised tests have slashes in their names, which would otherwise create nested
    // directories.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    // Process ids are reused, so an earlier run that was cut short may have left files under the
    // same name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // Passing an error code keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }
  std::vector<std::string> Lines(const std::string& name) const {
    // A missing file yields no lines, so callers cannot tell it from an empty one.
    std::ifstream in(path_ / name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::test
