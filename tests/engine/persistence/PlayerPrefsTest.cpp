/*
 * Exercises the static preference calls, whose open store is shared by the whole process and
 * outlasts a test unless it is closed.
 */
#include "engine/core/Log.h"
#include "engine/persistence/PlayerPrefs.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(PlayerPrefsTest, WritesWithNoStoreOpenAreDroppedLoudly) {
  // Another test in this process may have left a store open.
  PlayerPrefs::Close();
  LogCapture capture;
  PlayerPrefs::SetString("PlayerData", "{}");
  EXPECT_TRUE(capture.Contains("PlayerData"));
  EXPECT_EQ(PlayerPrefs::GetString("PlayerData", "fallback"), "fallback");
  EXPECT_FALSE(PlayerPrefs::Save());
}

TEST(PlayerPrefsTest, OpenedStoreSurvivesReopening) {
  test::TempFolder folder;
  PlayerPrefs::Open(folder / "prefs.json");
  PlayerPrefs::SetString("SettingData", R"({"isSound":true})");
  PlayerPrefs::SetInt("count", 3);
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();

  // Opening again after Close has to get the values from the file, which is why Save came first.
  PlayerPrefs::Open(folder / "prefs.json");
  EXPECT_EQ(PlayerPrefs::GetString("SettingData"), R"({"isSound":true})");
  EXPECT_EQ(PlayerPrefs::GetInt("count"), 3);
  EXPECT_TRUE(PlayerPrefs::HasKey("count"));
  // Checked in memory alone; nothing is saved afterwards.
  PlayerPrefs::DeleteKey("count");
  EXPECT_FALSE(PlayerPrefs::HasKey("count"));
  PlayerPrefs::Close();
}
