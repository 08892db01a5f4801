// A save killed between any two steps of the write must reopen as the complete
// previous state or the complete new one: never a mix, never empty when a state
// existed before.

#include "engine/persistence/AtomicFile.h"
#include "engine/persistence/PreferenceStore.h"
#include "engine/persistence/SaveFileStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace engine {
namespace {

using State = std::map<std::string, std::string>;

// Generations differ in their values and in their key sets, so a mix shows.
State Generation(int g) {
  State state;
  std::string body;
  // Sixty entries of 19 or 20 characters give about 1190 for a one-digit g. The trailing comma
  // does no harm, since the stores keep this as plain text.
  for (int i = 0; i < 60; ++i) body += "{\"slot\":" + std::to_string(i) + ",\"gen\":" + std::to_string(g) + "},";
  state["Progress"] = body;
  state["Settings"] = "gen-" + std::to_string(g);
  // Even generations have OnlyIn0 and odd ones OnlyIn1. Going from 1 to 2 therefore has to remove
  // a key as well as change values.
  state["OnlyIn" + std::to_string(g % 2)] = "x";
  return state;
}

// The predicate keeps its own copy of `step`, so it can outlive this call inside the AtomicFile.
// Answering true stops the write at that step.
auto CrashAt(int step) {
  return [step](int at) { return at == step; };
}

struct Driver {
  const char* name;
  std::function<void(const std::filesystem::path&, const State&, int crashStep)> save;
  std::function<State(const std::filesystem::path&, std::vector<std::string>& errors)> load;
};

const Driver kPreferences{"PreferenceStore",
                          [](const std::filesystem::path& path, const State& state, int crashStep) {
                            PreferenceStore store(path);
                            store.DeleteAll();
                            for (const auto& [key, value] : state) store.SetString(key, value);
                            // Set after the constructor has loaded the file, so the stop hits this
                            // save's write.
                            store.File().SetCrashPoint(CrashAt(crashStep));
                            // The result is ignored because a stopped save reports failure. The
                            // store is destroyed right after, and the next load has nothing but
                            // the disk to go by.
                            store.Save();
                          },
                          [](const std::filesystem::path& path, std::vector<std::string>& errors) {
                            PreferenceStore store(path);
                            errors = store.LastLoad().errors;
                            State state;
                            for (const char* key : {"Progress", "Settings", "OnlyIn0", "OnlyIn1"}) {
                              if (store.HasKey(key)) state[key] = store.GetString(key);
                            }
                            return state;
                          }};

const Driver kSaveFile{"SaveFileStore",
                       [](const std::filesystem::path& path, const State& state, int crashStep) {
                         SaveFileStore store(path);
                         store.File().SetCrashPoint(CrashAt(crashStep));
                         // One batch makes one write, so `crashStep` refers to a step of the whole
                         // change and not of a single key's write.
                         store.BeginBatch();
                         for (const char* key : {"Progress", "Settings", "OnlyIn0", "OnlyIn1"}) {
                           // Set leaves other keys alone, so the key of the previous generation
                           // has to be removed by name.
                           if (!state.contains(key)) store.Remove(key);
                         }
                         for (const auto& [key, value] : state) store.Set(key, value);
                         store.EndBatch();
                       },
                       [](const std::filesystem::path& path, std::vector<std::string>& errors) {
                         SaveFileStore store(path);
                         errors = store.LastLoad().errors;
                         State state;
                         for (const char* key : {"Progress", "Settings", "OnlyIn0", "OnlyIn1"}) {
                           if (store.Has(key)) state[key] = store.Get<std::string>(key, "");
                         }
                         return state;
                       }};

// Must differ from the AtomicFile steps, because CrashAt(kNoCrash) is installed for undisturbed
// saves too and may not match.
constexpr int kNoCrash = 0;

// The state a reader finds after a write of `next` over `previous` stopped at `step`.
State Expected(int step, const State& previous, const State& next) {
  // A stop at ReplacePrimary itself still yields the previous state, because the crash point is
  // asked before the step is carried out. From the step after it on, the new file is in place.
  return step > AtomicFile::ReplacePrimary || step == kNoCrash ? next : previous;
}

class KillDuringSave : public ::testing::TestWithParam<std::tuple<const Driver*, int>> {
 protected:
  const Driver& driver() const { return *std::get<0>(GetParam()); }
  int step() const { return std::get<1>(GetParam()); }

  State Reopen() {
    std::vector<std::string> errors;
    State state = driver().load(folder_ / "saves.json", errors);
    // The message, and with it front(), is evaluated only when the expectation fails, so the
    // vector is not empty there.
    EXPECT_TRUE(errors.empty()) << "a kill must never leave a damaged copy behind: " << errors.front();
    return state;
  }
  void Save(const State& state, int crashStep) { driver().save(folder_ / "saves.json", state, crashStep); }

  test::TempFolder folder_;
};

TEST_P(KillDuringSave, FirstSaveLeavesNothingOrEverything) {
  Save(Generation(1), step());
  // With no earlier file, a stop up to ReplacePrimary must read as an empty state without any
  // error.
  EXPECT_EQ(Reopen(), Expected(step(), State{}, Generation(1)));
}

TEST_P(KillDuringSave, ReplacingSaveLeavesOldOrNew) {
  // Two full saves first, so that generation 1 is the primary and generation 0 the backup. A load
  // that wrongly fell back to the backup would show generation 0 and fail the comparison.
  Save(Generation(0), kNoCrash);
  Save(Generation(1), kNoCrash);
  Save(Generation(2), step());
  EXPECT_EQ(Reopen(), Expected(step(), Generation(1), Generation(2)));
}

TEST_P(KillDuringSave, SecondKillAfterRestartStillLeavesACompleteState) {
  Save(Generation(1), kNoCrash);
  Save(Generation(2), step());
  // The second save starts from whatever survived the first: generation 1 for a stop up to
  // ReplacePrimary, generation 2 for a later one or none.
  const State afterFirst = Expected(step(), Generation(1), Generation(2));
  // Asserted, because the expectations below build on this state.
  ASSERT_EQ(Reopen(), afterFirst);

  // Stops at the same step again, now in a folder that may still hold temporary files of the first
  // interrupted save.
  Save(Generation(3), step());
  EXPECT_EQ(Reopen(), Expected(step(), afterFirst, Generation(3)));

  Save(Generation(4), kNoCrash);
  EXPECT_EQ(Reopen(), Generation(4));
  // An undisturbed save must also clear away what the two stopped ones left, so the folder holds
  // exactly the primary and its backup.
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"saves.json", "saves.json.bak"}));
}

// Gives names such as PreferenceStore_NoKill or SaveFileStore_Step3; test names may contain just
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<KillDuringSave::ParamType>& info) {
  const int step = std::get<1>(info.param);
  return std::string(std::get<0>(info.param)->name) + (step == kNoCrash ? "_NoKill" : "_Step" + std::to_string(step));
}

INSTANTIATE_TEST_SUITE_P(EveryStep, KillDuringSave,
                         ::testing::Combine(::testing::Values(&kPreferences, &kSaveFile),
                                            ::testing::Range(kNoCrash, AtomicFile::StepCount + 1)),
                         CaseName);

// A save point writes the records and then the shared values. A kill at any
// step of either write leaves each file complete, and the shared values never
// newer than the records (the order the game writes them in).
class KillDuringSavePoint : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  int file() const { return std::get<0>(GetParam()); }  // 0: records, 1: shared values
  int step() const { return std::get<1>(GetParam()); }

  // False when the process "died" during this save point.
  bool SavePoint(int g, int killFile, int killStep) {
    kPreferences.save(folder_ / "prefs.json", Generation(g), killFile == 0 ? killStep : kNoCrash);
    // A process that died while writing the records does not get to the shared values, so their
    // file keeps its earlier generation.
    if (killFile == 0 && killStep != kNoCrash) return false;
    kSaveFile.save(folder_ / "values.json", Generation(g), killFile == 1 ? killStep : kNoCrash);
    return true;
  }
  std::pair<State, State> Reopen() {
    std::vector<std::string> errors;
    State records = kPreferences.load(folder_ / "prefs.json", errors);
    EXPECT_TRUE(errors.empty());
    State values = kSaveFile.load(folder_ / "values.json", errors);
    // Covers the second load alone, since each load assigns the list anew.
    EXPECT_TRUE(errors.empty());
    return {records, values};
  }

  test::TempFolder folder_;
};

TEST_P(KillDuringSavePoint, BothFilesStayCompleteAndInOrder) {
  // File number -1 matches neither file, so both are written in full.
  SavePoint(1, -1, kNoCrash);
  SavePoint(2, file(), step());
  const auto [records, values] = Reopen();
  // For a kill in the records, the values stay at generation 1 at whatever step it came. For a
  // kill in the values, the records are already at generation 2. Values at 2 beside records at 1
  // would be the forbidden order.
  const State recordsExpected = file() == 0 ? Expected(step(), Generation(1), Generation(2)) : Generation(2);
  const State valuesExpected = file() == 1 ? Expected(step(), Generation(1), Generation(2)) : Generation(1);
  EXPECT_EQ(records, recordsExpected);
  EXPECT_EQ(values, valuesExpected);
  // The next save point brings both to the same state again.
  SavePoint(3, -1, kNoCrash);
  EXPECT_EQ(Reopen(), std::make_pair(Generation(3), Generation(3)));
}

INSTANTIATE_TEST_SUITE_P(EveryStepOfEitherFile, KillDuringSavePoint,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Range(static_cast<int>(AtomicFile::CreateTemp),
                                                             AtomicFile::StepCount + 1)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param) == 0 ? "Records" : "SharedValues") + "_Step" +
                                  std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace engine
