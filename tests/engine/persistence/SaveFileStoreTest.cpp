/*
 * Checks a store of named values kept in one JSON file. Outside a batch, a Set that changes
 * something writes the file at once, so most tests write through one SaveFileStore and read
 * through another on the same path, which shows what is on disk and not just in memory. The
 * fixture gives each test its own folder and can count writes through the crash point of the
 * store's AtomicFile, a callback that is given the current step and can stop the write there.
 */
#include "engine/persistence/SaveFileStore.h"

#include "engine/core/Log.h"
#include "engine/persistence/MathJson.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

class SaveFileStoreTest : public ::testing::Test {
 protected:
  // Counts the writes that reach the disk.
  void CountWrites(SaveFileStore& store) {
    // Returning false lets the write go on, so this only observes. The callback holds a pointer to
    // the fixture and sees only writes made after it is installed, so call this before the first
    // Set that should count.
    store.File().SetCrashPoint([this](int step) {
      if (step == AtomicFile::CreateTemp) ++writes_;
      return false;
    });
  }
  std::filesystem::path Path() const { return folder_ / "values.json"; }

  TempFolder folder_;
  int writes_ = 0;
};

TEST_F(SaveFileStoreTest, EveryKindOfValueSurvivesReopen) {
  // The scope below ends before the file is opened again, so the second store cannot share any
  // state with the first.
  const std::vector<Color> palette{{1.0f, 0.5f, 0.25f, 1.0f}, {0.1f, 0.2f, 0.3f, 0.4f}};
  {
    SaveFileStore store(Path());
    store.Set("flag", true);
    store.Set("count", -3);
    // This is the largest 64-bit unsigned value, so neither a signed integer nor a double could
    // carry it.
    store.Set("big", std::uint64_t{18446744073709551615u});
    store.Set("ratio", 0.1f);
    store.Set("precise", 0.1);
    store.Set("name", std::string("hero"));
    store.Set("levels", std::vector<int>{1, 2, 3});
    store.Set("names", std::vector<std::string>{"a", "b"});
    store.Set("tint", Color{0.9f, 0.8f, 0.7f, 0.6f});
    store.Set("palette", palette);
    store.Set("packed", Color32{1, 2, 3, 255});
    store.Set("spot", Vector3{1.5f, -2.0f, 0.25f});
    store.Set("turn", Quaternion{0.0f, 0.7071068f, 0.0f, 0.7071068f});
  }
  SaveFileStore store(Path());
  EXPECT_TRUE(store.Get("flag", false));
  EXPECT_EQ(store.Get("count", 0), -3);
  EXPECT_EQ(store.Get("big", std::uint64_t{0}), 18446744073709551615u);
  EXPECT_EQ(store.Get("ratio", 0.0f), 0.1f);
  EXPECT_EQ(store.Get("precise", 0.0), 0.1);
  EXPECT_EQ(store.Get<std::string>("name", ""), "hero");
  EXPECT_EQ(store.Get("levels", std::vector<int>{}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(store.Get("names", std::vector<std::string>{}), (std::vector<std::string>{"a", "b"}));
  const Color tint = store.Get("tint", Color{});
  EXPECT_EQ(tint.r, 0.9f);
  EXPECT_EQ(tint.a, 0.6f);
  const std::vector<Color> readPalette = store.Get("palette", std::vector<Color>{});
  ASSERT_EQ(readPalette.size(), 2u);
  EXPECT_EQ(readPalette[1].b, 0.3f);
  EXPECT_EQ(store.Get("packed", Color32{}).a, 255);
  EXPECT_EQ(store.Get("spot", Vector3{}).y, -2.0f);
  EXPECT_EQ(store.Get("turn", Quaternion{}).w, 0.7071068f);

  // The file is plain JSON a person can read: colours as arrays, vectors as objects.
  const std::string bytes = ReadBytes(Path());
  // The short digits matter: 0.9f widened to double would print as 0.8999999761581421.
  EXPECT_NE(bytes.find(R"("tint":[0.9,0.8,0.7,0.6])"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find(R"("spot":{"x":1.5,"y":-2.0,"z":0.25})"), std::string::npos) << bytes;
}

TEST_F(SaveFileStoreTest, AbsentKeyAndWrongTypeGiveTheDefault) {
  SaveFileStore store(Path());
  store.Set("name", std::string("hero"));
  EXPECT_EQ(store.Get("missing", 7), 7);
  LogCapture log;
  // The key exists but holds text, so this differs from the missing key above: the default comes
  // back and the log names the key.
  EXPECT_EQ(store.Get("name", 7), 7);
  EXPECT_TRUE(log.Contains("'name'"));
  // Starts non-empty to show that a failed TryGet leaves the output as it was instead of clearing
  // it.
  std::vector<int> untouched{4};
  EXPECT_FALSE(store.TryGet("name", untouched));
  EXPECT_EQ(untouched, std::vector<int>{4});
}

TEST_F(SaveFileStoreTest, WritesOnlyWhenTheStoredJsonChanges) {
  SaveFileStore store(Path());
  CountWrites(store);
  store.Set("gold", 10);
  EXPECT_EQ(writes_, 1);
  // The time and the bytes are a second witness beside the counter, taken from the file itself.
  const auto firstWrite = std::filesystem::last_write_time(Path());
  const std::string bytes = ReadBytes(Path());

  store.Set("gold", 10);
  store.Set("gold", 10);
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(std::filesystem::last_write_time(Path()), firstWrite);
  EXPECT_EQ(ReadBytes(Path()), bytes);

  store.Set("gold", 11);
  EXPECT_EQ(writes_, 2);
  store.Set("gold", 11.0f);  // a float is a different entry even when equal in value
  EXPECT_EQ(writes_, 3);
  store.Remove("gold");
  EXPECT_EQ(writes_, 4);
  // The key is already gone, so there is nothing to change and no write.
  store.Remove("gold");
  EXPECT_EQ(writes_, 4);
  EXPECT_FALSE(SaveFileStore(Path()).Has("gold"));
}

TEST_F(SaveFileStoreTest, BatchWritesOnceAtTheOutermostEnd) {
  SaveFileStore store(Path());
  CountWrites(store);
  store.BeginBatch();
  // Outside a batch these would be 20 writes.
  for (int i = 0; i < 20; ++i) store.Set("value" + std::to_string(i), i);
  store.BeginBatch();
  store.Set("nested", true);
  // Closing the inner batch reports success although nothing has been written yet; the changes
  // wait for the outer one.
  EXPECT_TRUE(store.EndBatch());
  EXPECT_EQ(writes_, 0);
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_TRUE(store.EndBatch());
  EXPECT_EQ(writes_, 1);
  EXPECT_FALSE(store.HasPendingChanges());

  store.BeginBatch();
  store.Set("value3", 3);  // unchanged
  // The stored value was already 3, so the batch ends with nothing pending and the file is left
  // alone.
  store.EndBatch();
  EXPECT_EQ(writes_, 1);

  SaveFileStore reopened(Path());
  EXPECT_EQ(reopened.Get("value19", -1), 19);
  EXPECT_TRUE(reopened.Get("nested", false));
}

TEST_F(SaveFileStoreTest, FailedWriteStaysPendingUntilFlushed) {
  SaveFileStore store(Path());
  store.Set("kept", 1);
  // Returning true stops the write just as the main file would be replaced, so the old content is
  // still in place. Memory and disk then disagree: this store answers 2 and a fresh one reads 1.
  store.File().SetCrashPoint([](int step) { return step == AtomicFile::ReplacePrimary; });
  EXPECT_FALSE(store.Set("kept", 2));
  EXPECT_EQ(store.Get("kept", 0), 2);
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_EQ(SaveFileStore(Path()).Get("kept", 0), 1);

  // An empty callback removes the simulated crash, and Flush can then write the change that was
  // still pending.
  store.File().SetCrashPoint({});
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(SaveFileStore(Path()).Get("kept", 0), 2);
}

TEST_F(SaveFileStoreTest, DamagedFileIsSetAsideAndBackupLoaded) {
  {
    SaveFileStore store(Path());
    store.Set("launches", 1);
    // The second write is what creates a backup holding the first value, so the recovery below
    // finds 1 and not 2.
    store.Set("launches", 2);
  }
  WriteBytes(Path(), "{\"launches\":");
  // Must come before the store, because the constructor loads the file and logs the damage.
  LogCapture log(LogLevel::Error);
  SaveFileStore store(Path());
  EXPECT_TRUE(log.Contains(Path().string(), LogLevel::Error));
  EXPECT_EQ(store.LastLoad().source, FileSource::Backup);
  EXPECT_EQ(store.Get("launches", 0), 1);
  EXPECT_EQ(ReadBytes(folder_ / "values.json.corrupt-1"), "{\"launches\":");
}

TEST_F(SaveFileStoreTest, LoadDropsPendingChangesAndRereads) {
  SaveFileStore store(Path());
  store.Set("a", 1);
  store.BeginBatch();
  // Inside the batch the 5 exists only in memory, so reloading brings back the 1 on disk.
  store.Set("a", 5);
  store.Load();
  EXPECT_EQ(store.Get("a", 0), 1);
  EXPECT_FALSE(store.HasPendingChanges());
  store.EndBatch();
}

}  // namespace
}  // namespace engine
