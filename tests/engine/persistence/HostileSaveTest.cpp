// Damaged and hostile save folders, generated: every truncation, every bit
// flip, deep nesting, huge numbers, links, FIFOs, directories and read-only
// folders. Whatever the damage: no crash, no hang, an error naming the file,
// and nothing lost that the backup held.

#include "engine/core/Log.h"
#include "engine/persistence/AtomicFile.h"
#include "engine/persistence/JsonDocumentFile.h"
#include "engine/persistence/PreferenceStore.h"
#include "engine/persistence/SaveFileStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

namespace engine {
namespace {

using test::ReadBytes;
using test::WriteBytes;
using State = std::map<std::string, std::string>;

// Both values depend on g: Generation(2) is Record {"level":2,"name":"hero"} with Volume "v2". A
// load that took one key from the primary and the other from the backup would equal neither
// generation.
State Generation(int g) {
  return {{"Record", "{\"level\":" + std::to_string(g) + ",\"name\":\"hero\"}"}, {"Volume", "v" + std::to_string(g)}};
}

// One store kind, driven through the same steps.
struct Kind {
  // Ends up in the test names, and the temporary-path test compares it with "PreferenceStore" to
  // pick a store, so a rename has to be made there too.
  const char* name;
  std::function<void(const std::filesystem::path&, const State&)> save;
  // The state found, and the load's errors.
  std::function<State(const std::filesystem::path&, std::vector<std::string>&)> load;
};

const Kind kPrefs{"PreferenceStore",
                  [](const std::filesystem::path& path, const State& state) {
                    PreferenceStore store(path);
                    // Drops what the constructor loaded, so the file ends up with exactly the keys
                    // of `state`.
                    store.DeleteAll();
                    for (const auto& [key, value] : state) store.SetString(key, value);
                    ASSERT_TRUE(store.Save());
                  },
                  [](const std::filesystem::path& path, std::vector<std::string>& errors) {
                    PreferenceStore store(path);
                    errors = store.LastLoad().errors;
                    State state;
                    for (const char* key : {"Record", "Volume"}) {
                      if (store.HasKey(key)) state[key] = store.GetString(key);
                    }
                    return state;
                  }};

const Kind kSaves{"SaveFileStore",
                  [](const std::filesystem::path& path, const State& state) {
                    SaveFileStore store(path);
                    // The batch makes one write of both keys. Without it Set writes at once, and
                    // the backup would hold a new Record beside an old Volume instead of a whole
                    // generation.
                    store.BeginBatch();
                    for (const auto& [key, value] : state) store.Set(key, value);
                    ASSERT_TRUE(store.EndBatch());
                  },
                  [](const std::filesystem::path& path, std::vector<std::string>& errors) {
                    SaveFileStore store(path);
                    State state;
                    for (const char* key : {"Record", "Volume"}) {
                      if (store.Has(key)) state[key] = store.Get<std::string>(key, "");
                    }
                    errors = store.LastLoad().errors;
                    return state;
                  }};

class HostileSave : public ::testing::TestWithParam<const Kind*> {
 protected:
  // The second save turns the first one's file into the backup: the primary holds generation 2 and
  // the backup generation 1. The two differ on purpose, so a test can tell which copy a load
  // answered from.
  void SetUp() override {
    kind().save(Path(), Generation(1));
    kind().save(Path(), Generation(2));
    good_ = ReadBytes(Path());
    backup_ = ReadBytes(Backup());
  }
  const Kind& kind() const { return *GetParam(); }
  std::filesystem::path Path() const { return folder_ / "saves.json"; }
  std::filesystem::path Backup() const { return folder_ / "saves.json.bak"; }

  // Puts the good pair back, then `primary` in the primary's place.
  void Plant(const std::string& primary) {
    // Also clears set-aside copies from an earlier round, so the next damaged file gets the name
    // corrupt-1 again, which the loops rely on.
    for (const auto& name : folder_.Names()) std::filesystem::remove_all(folder_ / name);
    WriteBytes(Path(), primary);
    WriteBytes(Backup(), backup_);
  }
  // The damaged primary must read as the backup's state, with an error naming the file.
  void ExpectBackupState(const std::string& what) {
    std::vector<std::string> errors;
    const State state = kind().load(Path(), errors);
    // Generation(2) here would mean that the damaged primary was accepted, and an empty state that
    // the backup was not used.
    EXPECT_EQ(state, Generation(1)) << what;
    // Must stop here when there is no error, because front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty()) << what;
    EXPECT_NE(errors.front().find(Path().string()), std::string::npos) << what << ": " << errors.front();
  }

  test::TempFolder folder_;
  std::string good_;
  std::string backup_;
};

TEST_P(HostileSave, EveryTruncationFallsBackToTheBackup) {
  // Runs from 0, an empty file, to one byte short of the whole. The full length is left out
  // because that file is undamaged and would load as generation 2.
  for (size_t size = 0; size < good_.size(); ++size) {
    Plant(good_.substr(0, size));
    ExpectBackupState("cut to " + std::to_string(size) + " bytes");
    EXPECT_EQ(ReadBytes(folder_ / "saves.json.corrupt-1"), good_.substr(0, size));
  }
}

TEST_P(HostileSave, EveryBitFlipIsNoticed) {
  LogCapture quiet(LogLevel::Off);
  // Many flips leave valid JSON. Flipping bit 0 of the digit '2' (0x32) gives '3' (0x33), so level
  // 2 reads as level 3 without a parse error; the stored checksum is what gives such a change
  // away.
  for (size_t byte = 0; byte < good_.size(); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = good_;
      // The xor is done in int, hence the cast back to char.
      flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
      Plant(flipped);
      ExpectBackupState("bit " + std::to_string(bit) + " of byte " + std::to_string(byte));
    }
  }
}

// A save normally makes the previous primary the backup, as SetUp shows. After damage that step
// would overwrite generation 1 with broken bytes, so the backup has to stay as it was while the
// primary moves on to generation 3.
TEST_P(HostileSave, DamagedPrimaryNeverReplacesTheGoodBackup) {
  Plant(good_.substr(0, good_.size() / 2));
  std::vector<std::string> errors;
  kind().load(Path(), errors);
  kind().save(Path(), Generation(3));
  // The backup still holds the last good state before the damage, the damaged bytes are kept.
  EXPECT_EQ(ReadBytes(Backup()), backup_);
  EXPECT_EQ(ReadBytes(folder_ / "saves.json.corrupt-1"), good_.substr(0, good_.size() / 2));
  // `load` assigns the error list instead of appending to it, so the errors of the first load
  // cannot show up in the check below.
  EXPECT_EQ(kind().load(Path(), errors), Generation(3));
  EXPECT_TRUE(errors.empty());
}

TEST_P(HostileSave, HostileContentIsDamageNotACrash) {
  // The brackets balance, so the text is well-formed JSON and its depth of 70000 is the sole
  // problem. A parser that calls itself once per level could run out of stack here.
  const std::string deep = "{\"Record\":" + std::string(70000, '[') + std::string(70000, ']') + "}";
  // Some of these parse as JSON and must still count as damage: an array at the top, or a
  // `$generation` with no checksum beside it. A file with neither reserved member is accepted, as
  // the older-file test below shows. 1e400 is past the largest double, about 1.8e308.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"deep nesting", deep},
      {"a number beyond double range", "{\"Record\":1e400}"},
      {"not an object", "[1,2,3]"},
      {"a reserved member without checksum", "{\"$generation\":4,\"Record\":\"x\"}"},
      {"invalid UTF-8", "{\"Record\":\"\xff\xfe\"}"},
      {"an empty file", ""},
  };
  LogCapture quiet(LogLevel::Off);
  for (const auto& c : cases) {
    // Starts each case from the untouched backup, since the save at the end of the previous round
    // replaced the primary.
    Plant(c.text);
    ExpectBackupState(c.what);
    // The next save works and keeps the backup.
    kind().save(Path(), Generation(3));
    EXPECT_EQ(ReadBytes(Backup()), backup_) << c.what;
  }
}

TEST_P(HostileSave, SpecialFilesAtThePrimaryNeitherBlockNorReplaceTheBackup) {
  // Each entry would trap a plain open and read: a FIFO without a writer blocks the open,
  // /dev/zero has no end, and a dangling link looks absent to an existence check although its name
  // is taken.
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to an endless device",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a dangling link", [](const std::filesystem::path& p) { std::filesystem::create_symlink("nowhere", p); }},
  };
  LogCapture quiet(LogLevel::Off);
  for (const auto& c : cases) {
    // Plant followed by remove leaves the backup alone in the folder. The name must be free,
    // because mkfifo and create_symlink both fail on an existing path.
    Plant("");
    std::filesystem::remove(Path());
    c.make(Path());
    ExpectBackupState(c.what);
    kind().save(Path(), Generation(3));
    EXPECT_EQ(ReadBytes(Backup()), backup_) << c.what;
    std::vector<std::string> errors;
    // Reading generation 3 back shows that the save put a regular file in the special file's place
    // instead of writing into it.
    EXPECT_EQ(kind().load(Path(), errors), Generation(3)) << c.what;
  }
}

TEST_P(HostileSave, NothingPlantedAtATemporaryPathIsFollowedOrBlocksASave) {
  const std::filesystem::path outside = folder_ / "outside.txt";
  // Planted after the write cleared old left-overs, at the names it will try next.
  const std::string pid = std::to_string(::getpid());
  for (const bool asDirectory : {false, true}) {
    Plant(good_);
    // Written after Plant, which empties the folder and would remove this file too.
    WriteBytes(outside, "not yours");
    // Both stores load the good pair, but the one that matches the parameter does the saving, and
    // `file` must belong to that one or the hook would not run.
    PreferenceStore prefs(Path());
    SaveFileStore saves(Path());
    AtomicFile& file = std::string(kind().name) == "PreferenceStore" ? prefs.File() : saves.File();
    // The crash point serves as a hook here: returning false lets the write go on, so the
    // obstacles appear in the middle of a save that is otherwise undisturbed.
    file.SetCrashPoint([&](int step) {
      if (step != AtomicFile::CreateTemp) return false;
      // The temporary file takes names 1 to 5, the backup link 6 to 9: each hits planted ones first.
      for (int n = 1; n <= 8; ++n) {
        {
          // With n from 1 to 4 this gives saves.json.tmp-<pid>-1 to -4, and with n from 5 to 8
          // saves.json.bak.tmp-<pid>-5 to -8.
          const char* kindName = n <= 4 ? ".tmp-" : ".bak.tmp-";
          const std::filesystem::path planted =
              folder_ / ("saves.json" + std::string(kindName) + pid + "-" + std::to_string(n));
          if (asDirectory) {
            std::filesystem::create_directory(planted);
          } else {
            // A save that opened this name and followed the link would overwrite outside.txt,
            // which is compared after the save.
            std::filesystem::create_symlink(outside, planted);
          }
        }
      }
      return false;
    });
    // PreferenceStore changes memory until Save is called, while SaveFileStore's Set writes by
    // itself outside a batch, so its own result tells whether the save worked.
    if (std::string(kind().name) == "PreferenceStore") {
      prefs.SetString("Volume", "v9");
      EXPECT_TRUE(prefs.Save());
    } else {
      EXPECT_TRUE(saves.Set("Volume", std::string("v9")));
    }
    EXPECT_EQ(ReadBytes(outside), "not yours");
    std::vector<std::string> errors;
    EXPECT_EQ(kind().load(Path(), errors).at("Volume"), "v9");
    EXPECT_TRUE(errors.empty());
  }
}

TEST_P(HostileSave, ADirectoryInTheFilesPlaceFailsTheSaveVisiblyAndKeepsTheData) {
  std::filesystem::remove(Path());
  std::filesystem::create_directory(Path());
  // A child makes the directory non-empty, so a plain remove cannot clear it out of the way
  // either.
  std::filesystem::create_directory(Path() / "inside");
  PreferenceStore prefs(Path());
  prefs.SetString("Volume", "v7");
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(prefs.LastSaveError().empty());
  // The change has to stay pending after the failure, since SaveIfDirty further down relies on the
  // flag to write once the obstacle is gone.
  EXPECT_TRUE(prefs.IsDirty());
  EXPECT_EQ(prefs.GetString("Volume"), "v7");
  std::filesystem::remove_all(Path());
  EXPECT_TRUE(prefs.SaveIfDirty());
  EXPECT_EQ(PreferenceStore(Path()).GetString("Volume"), "v7");
}

TEST_P(HostileSave, AReadOnlyFolderFailsTheSaveVisibly) {
  // Permission bits do not stop the superuser, so the save would succeed and the expectations
  // below would fail.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  // Mode 0555 still allows reading and entering the folder but not creating files in it, so the
  // store can load while its save has to fail.
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0555), 0);
  SaveFileStore store(Path());
  EXPECT_FALSE(store.Set("Volume", std::string("v8")));
  EXPECT_FALSE(store.LastSaveError().empty());
  EXPECT_TRUE(store.HasPendingChanges());
  ::chmod(folder_.Path().c_str(), 0755);
  // Write permission is back by now. Flush writes the value kept from the failed Set, which is not
  // called again.
  EXPECT_TRUE(store.Flush());
}

TEST_P(HostileSave, AnOlderFileWithoutChecksumLoadsOnceAndGainsOne) {
  // Record is a string that contains JSON text, not a nested object, just as the stores write it.
  // There is no `$checksum` member, and that alone must not be reported as damage.
  Plant("{\"Record\":\"{\\\"level\\\":5}\",\"Volume\":\"v5\"}");
  std::vector<std::string> errors;
  const State state = kind().load(Path(), errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(state.at("Volume"), "v5");
  kind().save(Path(), Generation(5));
  // Pins the checksum as the first member of the file, not merely present somewhere.
  EXPECT_TRUE(ReadBytes(Path()).starts_with("{\"$checksum\":\""));
  EXPECT_EQ(kind().load(Path(), errors), Generation(5));
}

INSTANTIATE_TEST_SUITE_P(BothStores, HostileSave, ::testing::Values(&kPrefs, &kSaves),
                         [](const auto& param) { return std::string(param.param->name); });

TEST(HostileSaveValues, AValueOfTheWrongShapeIsRepairedFromTheBackup) {
  // Each text is valid JSON that cannot serve as the expected int: wrong types, a fraction, a
  // number beyond int range. The last, -3, is a proper int and is turned down by the check passed
  // to Get.
  const char* damaged[] = {"\"7\"", "1.5", "1e30", "[7]", "{\"n\":7}", "null", "-3"};
  for (const char* value : damaged) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "values.json";
    {
      SaveFileStore store(path);
      // Two Sets outside a batch are two writes, which leaves 7 in the primary and 6 in the
      // backup.
      store.Set("launches", 6);
      store.Set("launches", 7);
    }
    // A file whose checksum is right but whose entry is not what the game wrote.
    JsonEntries entries;
    entries["launches"] = OrderedJson::parse(value);
    // Encode adds a matching checksum, so the file passes as a whole and the bad entry comes to
    // light when Get asks for it.
    const std::string planted = JsonDocumentFile::Encode(entries);
    WriteBytes(path, planted);
    LogCapture log(LogLevel::Error);
    SaveFileStore store(path);
    const SaveFileStore::Check<int> notNegative = [](const int& v, std::string& why) {
      why = "negative";
      return v >= 0;
    };
    // 6 can come from the backup alone: the default is 0 and the overwritten primary held 7.
    EXPECT_EQ(store.Get<int>("launches", 0, notNegative), 6) << value;
    EXPECT_TRUE(log.Contains("launches", LogLevel::Error)) << value;
    EXPECT_EQ(ReadBytes(folder / "values.json.corrupt-1"), planted) << value;
    // The repair is on disk, and the next write keeps a good backup.
    store.Set("launches", 8);
    // Opens the backup as a store of its own to look inside. 6 shows that writing 8 did not push
    // the planted value into the backup.
    EXPECT_EQ(SaveFileStore(path.string() + ".bak").Get<int>("launches", 0), 6) << value;
    EXPECT_EQ(SaveFileStore(path).Get<int>("launches", 0), 8) << value;
  }
}

TEST(HostileSaveValues, InvalidUtf8TextIsStoredWithoutThrowing) {
  test::TempFolder folder;
  SaveFileStore saves(folder / "values.json");
  // The bytes 0xff and 0xfe cannot occur in UTF-8. If both were stored as the same replacement
  // character, the second Set would bring no new text and must still report success.
  EXPECT_TRUE(saves.Set("name", std::string("bad \xff text")));
  EXPECT_TRUE(saves.Set("name", std::string("bad \xfe text")));
  // Checks presence rather than the text, because the invalid byte need not come back unchanged.
  EXPECT_TRUE(SaveFileStore(folder / "values.json").Has("name"));
}

TEST(HostileSaveValues, ReservedKeysAreRefused) {
  test::TempFolder folder;
  PreferenceStore prefs(folder / "prefs.json");
  EXPECT_FALSE(prefs.SetString("$checksum", "x"));
  SaveFileStore saves(folder / "values.json");
  EXPECT_FALSE(saves.Set("$generation", 1));
  EXPECT_FALSE(prefs.HasKey("$checksum"));
}

TEST(HostileSaveValues, ManyKeysLoadAndSave) {
  test::TempFolder folder;
  std::string text = "{";
  // The comma goes before each entry except the first: "k0":0 and then ,"k1":1. The text has no
  // checksum, so it loads the way an older file does.
  for (int i = 0; i < 100000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  text += "}";
  WriteBytes(folder / "prefs.json", text);
  PreferenceStore prefs(folder / "prefs.json");
  EXPECT_EQ(prefs.GetInt("k99999"), 99999);
  prefs.SetInt("k0", -1);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(PreferenceStore(folder / "prefs.json").GetInt("k0"), -1);
}

}  // namespace
}  // namespace engine
