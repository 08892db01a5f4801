/*
 * Checks typed values in memory, their way through the file and back, and what happens when that
 * file is damaged. Loading happens in the store's constructor, so a test plants bytes or starts a
 * log capture before creating one, then reads LastLoad() for the source, errors and set-aside
 * copies. Setters change memory and the dirty flag, and Save or SaveIfDirty writes. To prove that
 * something reached the disk, tests open a second store on the same path. The AtomicFile's crash
 * point is used both to count writes and to make one fail.
 */
#include "engine/persistence/PreferenceStore.h"

#include "engine/core/Log.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

TEST(PreferenceStore, ValuesSurviveSaveAndReopen) {
  TempFolder folder;
  // A sum without a short exact decimal form, so a writer that rounded its digits would change the
  // value.
  const float tricky = 0.1f + 0.2f;
  {
    PreferenceStore store(folder / "prefs.json");
    EXPECT_EQ(store.LastLoad().source, FileSource::None);
    store.SetString("Record", R"({"level":3,"name":"a\"b"})");
    store.SetInt("Launches", -7);
    store.SetFloat("Volume", tricky);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(folder / "prefs.json");
  EXPECT_EQ(store.LastLoad().source, FileSource::Primary);
  EXPECT_EQ(store.GetString("Record"), R"({"level":3,"name":"a\"b"})");
  EXPECT_EQ(store.GetInt("Launches"), -7);
  const float volume = store.GetFloat("Volume");
  // Compares the bits, because the float has to come back exactly and not just nearly.
  EXPECT_EQ(std::memcmp(&volume, &tricky, sizeof volume), 0);
}

TEST(PreferenceStore, GettersAnswerDefaultsForAbsentKeysAndOtherKinds) {
  TempFolder folder;
  PreferenceStore store(folder / "prefs.json");
  EXPECT_EQ(store.GetString("Missing"), "");  // the record readers rely on the empty default
  EXPECT_EQ(store.GetString("Missing", "fallback"), "fallback");
  store.SetInt("Count", 4);
  store.SetFloat("Ratio", 2.0f);
  store.SetString("Name", "x");
  // A key of another kind answers the default instead of being converted: the int 4 becomes
  // neither the text "4" nor the float 4.0.
  EXPECT_EQ(store.GetString("Count", "d"), "d");
  EXPECT_EQ(store.GetFloat("Count", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("Ratio", -1), -1);
  EXPECT_EQ(store.GetInt("Name", -1), -1);
  EXPECT_TRUE(store.HasKey("Count"));
  EXPECT_FALSE(store.HasKey("Missing"));
}

TEST(PreferenceStore, KindSurvivesTheFileForWholeFloats) {
  TempFolder folder;
  {
    PreferenceStore store(folder / "prefs.json");
    store.SetFloat("Whole", 3.0f);
    store.SetInt("Int", 3);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(folder / "prefs.json");
  EXPECT_EQ(store.GetFloat("Whole", -1.0f), 3.0f);
  // 3.0f must not be written so that it reads back as the int 3, or the stored kind would be lost
  // on reopening.
  EXPECT_EQ(store.GetInt("Whole", -1), -1);
  EXPECT_EQ(store.GetInt("Int", -1), 3);
}

TEST(PreferenceStore, DirtyFlagFollowsRealChangesAndSaveIfDirtyWritesOnlyThen) {
  TempFolder folder;
  PreferenceStore store(folder / "prefs.json");
  int writes = 0;
  // Returning false lets the write go on, so this just counts how many writes reach CreateTemp.
  store.File().SetCrashPoint([&writes](int step) {
    if (step == AtomicFile::CreateTemp) ++writes;
    return false;
  });
  EXPECT_FALSE(store.IsDirty());
  // With nothing pending this counts as success although no file is written.
  EXPECT_TRUE(store.SaveIfDirty());
  EXPECT_EQ(writes, 0);

  store.SetString("A", "1");
  EXPECT_TRUE(store.IsDirty());
  EXPECT_TRUE(store.SaveIfDirty());
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(writes, 1);

  store.SetString("A", "1");  // same value: nothing to save
  store.DeleteKey("Absent");
  EXPECT_FALSE(store.IsDirty());
  store.SetInt("A", 1);  // same text "1" would be a different kind
  EXPECT_TRUE(store.IsDirty());
  store.SaveIfDirty();
  store.DeleteAll();
  EXPECT_TRUE(store.IsDirty());
  store.SaveIfDirty();
  // The three writes are the first "A", its change from text to int, and DeleteAll. The repeated
  // value and the absent key added none.
  EXPECT_EQ(writes, 3);
}

TEST(PreferenceStore, FailedSaveKeepsChangesPending) {
  TempFolder folder;
  PreferenceStore store(folder / "prefs.json");
  store.SetString("A", "1");
  // Stops the write before the temporary file is synced, so the primary is not replaced.
  store.File().SetCrashPoint([](int step) { return step == AtomicFile::SyncTemp; });
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.IsDirty());
  // An empty function takes the crash point away, so the retry can run to its end.
  store.File().SetCrashPoint({});
  EXPECT_TRUE(store.SaveIfDirty());
  EXPECT_EQ(PreferenceStore(folder / "prefs.json").GetString("A"), "1");
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllReachTheFile) {
  TempFolder folder;
  {
    PreferenceStore store(folder / "prefs.json");
    store.SetString("A", "1");
    store.SetString("B", "2");
    store.Save();
    // Deleted after a save that contained both keys, so the second save has to take A out of an
    // existing file.
    store.DeleteKey("A");
    store.Save();
  }
  {
    PreferenceStore store(folder / "prefs.json");
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_EQ(store.GetString("B"), "2");
    store.DeleteAll();
    store.Save();
  }
  EXPECT_FALSE(PreferenceStore(folder / "prefs.json").HasKey("B"));
}

TEST(PreferenceStore, NonFiniteFloatIsRefusedWithAWarning) {
  TempFolder folder;
  PreferenceStore store(folder / "prefs.json");
  store.SetFloat("F", 1.5f);
  LogCapture log;
  store.SetFloat("F", std::numeric_limits<float>::quiet_NaN());
  // JSON has no way to write NaN, so the earlier 1.5 stays in place instead of being replaced or
  // removed.
  EXPECT_EQ(store.GetFloat("F"), 1.5f);
  EXPECT_TRUE(log.Contains("'F'"));
}

// Damaged primary files: reported with path and parse error, set aside with their
// bytes, then the backup (when there is one) or an empty store.
struct DamagedCase {
  const char* name;
  // A std::string rather than a C string, so that the contents may include a zero byte.
  std::string bytes;
  // Text the logged error must contain; it tells unparsable bytes from valid JSON of the wrong
  // type.
  const char* errorFragment;
};

class PreferenceStoreDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(PreferenceStoreDamaged, IsSetAsideAndReported) {
  TempFolder folder;
  const auto path = folder / "prefs.json";
  WriteBytes(path, GetParam().bytes);

  // Must exist before the store, because the damage is logged while the constructor loads.
  LogCapture log(LogLevel::Error);
  PreferenceStore store(path);
  EXPECT_TRUE(log.Contains(path.string(), LogLevel::Error));
  EXPECT_TRUE(log.Contains(GetParam().errorFragment, LogLevel::Error));
  // Asserted, as the next line indexes the first element.
  ASSERT_EQ(store.LastLoad().setAside.size(), 1u);
  EXPECT_EQ(store.LastLoad().setAside[0], folder / "prefs.json.corrupt-1");
  EXPECT_EQ(ReadBytes(folder / "prefs.json.corrupt-1"), GetParam().bytes);
  ASSERT_EQ(store.LastLoad().errors.size(), 1u);
  EXPECT_NE(store.LastLoad().errors[0].find(path.string()), std::string::npos);
  // No backup was planted, so there is nothing to fall back to and the store starts empty.
  EXPECT_EQ(store.LastLoad().source, FileSource::None);
  EXPECT_FALSE(store.HasKey("A"));

  // Saving afterwards never touches the set-aside copy.
  store.SetString("A", "1");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadBytes(folder / "prefs.json.corrupt-1"), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Contents, PreferenceStoreDamaged,
                         ::testing::Values(DamagedCase{"Empty", "", "parse error"},
                                           DamagedCase{"Truncated", R"({"A":"1","B":)", "parse error"},
                                           DamagedCase{"Array", R"(["A","1"])", "found array"},
                                           DamagedCase{"Text", R"("A")", "found string"},
                                           DamagedCase{"Binary", std::string("\x00\xff\x10garbage", 10),
                                                       "parse error"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(PreferenceStore, DamagedPrimaryFallsBackToBackup) {
  TempFolder folder;
  const auto path = folder / "prefs.json";
  {
    PreferenceStore store(path);
    store.SetString("A", "old");
    store.Save();
    store.SetString("A", "new");
    // The second save leaves "new" in the primary and "old" in the backup.
    store.Save();
  }
  WriteBytes(path, "{\"A\":\"ne");  // torn by something outside our control
  {
    LogCapture log;
    PreferenceStore store(path);
    EXPECT_EQ(store.LastLoad().source, FileSource::Backup);
    EXPECT_EQ(store.GetString("A"), "old");
    EXPECT_TRUE(log.Contains("backup"));
    EXPECT_EQ(ReadBytes(folder / "prefs.json.corrupt-1"), "{\"A\":\"ne");
    store.SetString("A", "newer");
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(path);
  // Saving after a fallback has to write a whole primary again, so this start needs neither the
  // backup nor another set-aside.
  EXPECT_EQ(store.GetString("A"), "newer");
  EXPECT_EQ(store.LastLoad().source, FileSource::Primary);
}

TEST(PreferenceStore, BothCopiesDamagedAreBothKeptAside) {
  TempFolder folder;
  WriteBytes(folder / "prefs.json", "nope");
  WriteBytes(folder / "prefs.json.bak", "[]");
  // Takes number 1 in advance, so the damaged primary must move on to corrupt-2 instead of
  // overwriting it. The backup's copies are numbered on their own and start at 1.
  WriteBytes(folder / "prefs.json.corrupt-1", "from an earlier start");
  PreferenceStore store(folder / "prefs.json");
  EXPECT_EQ(store.LastLoad().source, FileSource::None);
  EXPECT_EQ(store.LastLoad().errors.size(), 2u);
  EXPECT_EQ(ReadBytes(folder / "prefs.json.corrupt-2"), "nope");
  EXPECT_EQ(ReadBytes(folder / "prefs.json.bak.corrupt-1"), "[]");
  EXPECT_EQ(ReadBytes(folder / "prefs.json.corrupt-1"), "from an earlier start");
}

}  // namespace
}  // namespace engine
