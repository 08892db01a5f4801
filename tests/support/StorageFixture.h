#pragma once
// A world plus a preference store and save file in a fresh temporary folder.

#include "support/WorldFixture.h"

#include "engine/persistence/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace enginetest {

class StorageFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    folder = std::filesystem::temp_directory_path() / ("game-tests-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    OpenStorage();
  }
  void TearDown() override {
    WorldFixture::TearDown();
    engine::PlayerPrefs::Close();
    engine::SaveFile::Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // Closes and reopens both stores, as a second launch would.
  void OpenStorage() {
    engine::PlayerPrefs::Close();
    engine::SaveFile::Close();
    engine::PlayerPrefs::Open(folder / "prefs.json");
    engine::SaveFile::Open(folder / "shared_values.json");
  }
  void Relaunch() {
    engine::PlayerPrefs::Save();
    OpenStorage();
  }

  std::filesystem::path folder;
};

}  // namespace enginetest
