/*
 * Checks shared variables, references and collections: how a set is clamped, refused, saved and
 * announced, and what a load brings back. A set runs through a change event, the store and then
 * the listeners, and the tests record or plant values at each stage to prove that order. Tests
 * that touch the store run on the storage fixture. After Relaunch() they load into a second object
 * with the same save key, so only what reached storage can come back. Fields such as _value and
 * _list are written directly to prepare a state without going through the set path.
 */
#include "support/StorageFixture.h"

#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace game;
using enginetest::StorageFixture;

namespace {
class SharedValueTest : public StorageFixture {};
}  // namespace

struct ClampCase {
  bool clamped;
  int set;
  int stored;
};

class ClampTest : public ::testing::TestWithParam<ClampCase> {};

// The bounds 0 and 10 are themselves allowed. With clamping on, 15 is stored as 10 and -3 as 0,
// while 10 and 4 pass unchanged; with it off, 15 is stored as given although the bounds are filled
// in.
TEST_P(ClampTest, ClampOnlyWhenAskedForAndOnlyForNumbers) {
  IntVariable v;
  v._isClamped = GetParam().clamped;
  v._minClampedValue = 0;
  v._maxClampedValue = 10;
  v.Value(GetParam().set);
  EXPECT_EQ(v.Value(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Bounds, ClampTest,
                         ::testing::Values(ClampCase{true, 15, 10}, ClampCase{false, 15, 15}, ClampCase{true, -3, 0},
                                           ClampCase{true, 10, 10}, ClampCase{true, 4, 4}));

// Turning the flag on is not enough: the bool still reports that it cannot be clamped, and the
// string is stored whole. An int whose bounds were not touched has a lower bound of 0.
TEST(SharedValueClampTest, NonNumbersNeverClamp) {
  BoolVariable b;
  b._isClamped = true;
  EXPECT_FALSE(b.Clampable());
  StringVariable s;
  s._isClamped = true;
  s.Value("x");
  EXPECT_EQ(s.Value(), "x");
  EXPECT_EQ(IntVariable{}.MinClampValue(), 0);
}

TEST_F(SharedValueTest, SetPathOrderChangeEventSeesOldValueThenSaveThenRaise) {
  IntVariable v;
  v.SetName("Coins");
  v._saveLoadAllow = true;
  v._saveLoadKey = "coins";
  std::vector<std::string> journal;
  // Gets the new value as its argument and reads the current one through v, so the entry shows
  // that the event runs before the value is stored.
  v._event.AddListener(
      [&](int next) { journal.push_back("change " + std::to_string(next) + " seen " + std::to_string(v.Value())); });
  // Reads the store rather than v, with -1 for a missing key, so an entry of 5 proves that the
  // save came before the raise.
  v.AddListener(Callback<>(
      [&] { journal.push_back("raise, saved " + std::to_string(engine::SaveFile::Store()->Get<int>("coins", -1))); }));
  v.Value(5);
  EXPECT_EQ(journal, (std::vector<std::string>{"change 5 seen 0", "raise, saved 5"}));

  // The same value again: no change event, nothing saved, listeners still hear it.
  journal.clear();
  // Plants a number the variable never held. If the repeated set saved, it would put 5 back and
  // the raise would report 5 instead of 99.
  engine::SaveFile::Store()->Set("coins", 99);
  v.Value(5);
  EXPECT_EQ(journal, (std::vector<std::string>{"raise, saved 99"}));
}

TEST_F(SharedValueTest, ReadOnlyValueRefusesWarnsAndStillRaises) {
  FloatVariable v;
  v.SetName("Gravity");
  // Goes to the field directly, because Value() refuses every set once _readOnly is on.
  v._value = 2.0f;
  v._readOnly = true;
  int raised = 0;
  v.AddListener(Callback<>([&] { ++raised; }));
  {
    engine::LogCapture capture;
    v.Value(9.0f);
    EXPECT_TRUE(capture.Contains("Tried to set value on Gravity, but value is readonly!"));
  }
  EXPECT_EQ(v.Value(), 2.0f);
  EXPECT_EQ(raised, 1);
  v._raiseWarning = false;
  engine::LogCapture quiet;
  v.Value(3.0f);
  EXPECT_EQ(quiet.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(SharedValueTest, BaseValueSetRaisesButNeverSaves) {
  IntVariable v;
  v._saveLoadAllow = true;
  v._saveLoadKey = "k";
  int raised = 0;
  v.AddListener(Callback<>([&] { ++raised; }));
  // The int inside the std::any is stored and raised like a normal set, but the save step is
  // skipped although saving is on and a key is given.
  v.SetBaseValue(std::any(4));
  EXPECT_EQ(v.Value(), 4);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(engine::SaveFile::Store()->Has("k"));
  // Holds a string where an int is needed, so the variable keeps its 4.
  v.SetBaseValue(std::any(std::string("wrong")));
  EXPECT_EQ(v.Value(), 4);
}

TEST_F(SharedValueTest, SaveAndLoadRoundTripWithDefaultForAbsentKey) {
  Vector3Variable v;
  v._saveLoadAllow = true;
  v._saveLoadKey = "spawn";
  v._saveLoadDefaultValue = {1, 2, 3};
  v.Load();
  EXPECT_EQ(v.Value(), engine::Vector3(1, 2, 3)) << "absent key reads the save default";
  v.Value({4, 5, 6});
  Relaunch();
  Vector3Variable again;
  // The key is all that is set here, and it is enough for a direct Load() to find the value.
  again._saveLoadKey = "spawn";
  int changes = 0;
  again._event.AddListener([&](const engine::Vector3&) { ++changes; });
  again.Load();
  EXPECT_EQ(again.Value(), engine::Vector3(4, 5, 6));
  EXPECT_EQ(changes, 0) << "loading invokes no change event";
}

TEST_F(SharedValueTest, RemoveAllDropsCodeCallbacksOfTheChangeEventButKeepsDataWiring) {
  BoolVariable v;
  int code = 0;
  Callback<bool> cb([&](bool) { ++code; });
  v.AddListener(cb);
  // Adding the same callback again does not register it twice: the one set below counts 1, not 2.
  v.AddListener(cb);
  v.Value(true);
  EXPECT_EQ(code, 1);
  engine::PersistentCall wired;
  wired.operation = "Nothing";
  v._event.AddPersistentCall(wired);
  v.RemoveAll();
  EXPECT_EQ(v._event.PersistentCallCount(), 1u);
  EXPECT_EQ(v._event.ListenerCount(), 0u);
}

TEST(ReferenceTest, ConstantAndLinkModes) {
  IntVariable shared;
  shared._value = 8;
  IntReference linked;
  linked._variable = &shared;
  // No world is needed for handles to assets, but the table is global: keep it simple.
  EXPECT_EQ(linked.Value(), 8);
  linked.Value(9);
  EXPECT_EQ(shared.Value(), 9) << "setting a linked reference sets the shared value";
  linked._useConstant = true;
  linked._constantValue = 1;
  EXPECT_EQ(linked.Value(), 1) << "constant mode ignores the linked value";

  IntReference unlinked;
  EXPECT_FALSE(unlinked.IsValueDefined());
  // With no variable to write to, the set goes into the constant and switches the reference to
  // constant mode, so the 3 can be read back.
  unlinked.Value(3);
  EXPECT_TRUE(unlinked._useConstant);
  EXPECT_EQ(unlinked.Value(), 3);
  IntReference copy = unlinked.CreateCopy();
  EXPECT_EQ(copy.Value(), 3);
  EXPECT_TRUE(IntReference(5)._useConstant);
}

TEST_F(SharedValueTest, CollectionAddsOnceAndSavesOnlyOnChange) {
  StringCollection c;
  c._saveLoadAllow = true;
  c._saveLoadKey = "islands";
  c.Add("jungle");
  c.Add("village");
  // Overwrites the stored list behind the collection's back. A save by one of the calls that
  // change nothing would replace this entry and show up below.
  engine::SaveFile::Store()->Set("islands", std::vector<std::string>{"tampered"});
  c.Add("jungle");  // already held: no duplicate, no save
  EXPECT_EQ(c.Count(), 2u);
  EXPECT_EQ(engine::SaveFile::Store()->Get<std::vector<std::string>>("islands", {}),
            std::vector<std::string>{"tampered"});
  c.Remove("absent");
  EXPECT_EQ(engine::SaveFile::Store()->Get<std::vector<std::string>>("islands", {}),
            std::vector<std::string>{"tampered"});
  // A real change saves the whole list, which replaces the planted entry. Index 0 puts the new
  // entry ahead of the two already held.
  c.Insert(0, "starter");
  Relaunch();
  StringCollection loaded;
  loaded._saveLoadKey = "islands";
  loaded.Load();
  EXPECT_EQ(loaded.ToArray(), (std::vector<std::string>{"starter", "jungle", "village"}));
  StringCollection empty;
  empty._saveLoadKey = "never";
  // The load replaces these entries instead of adding to them, so the count goes from 1 to 0.
  empty._list = {"designer"};
  empty.Load();
  EXPECT_EQ(empty.Count(), 0u) << "an absent key loads an empty list";
}

// A list of bool stores bits, not bools: reading one by index must hand out a
// value rather than a reference to a temporary.
TEST_F(SharedValueTest, BoolCollectionReadsAndSavesItsEntries) {
  BoolCollection c;
  c._saveLoadAllow = true;
  c._saveLoadKey = "unlocked";
  // Filling the field saves nothing; it is the Set() of index 1 below that writes all three
  // entries.
  c._list = {true, false, true};
  EXPECT_TRUE(c[0]);
  EXPECT_FALSE(c[1]);
  c.Set(1, true);
  c.Set(3, false);  // past the end: refused
  Relaunch();
  BoolCollection loaded;
  loaded._saveLoadKey = "unlocked";
  loaded.Load();
  EXPECT_EQ(loaded.ToArray(), (std::vector<bool>{true, true, true}));
}

// No flag is set here: the scene variable reports itself read-only and keeps its scene name when a
// set is tried.
TEST(SceneVariableTest, AlwaysReadOnly) {
  SceneVariable scene;
  scene._value._sceneName = "MainMap";
  SceneInfo other;
  other._sceneName = "Dungeon";
  engine::LogCapture capture;
  scene.Value(other);
  EXPECT_EQ(scene.Value()._sceneName, "MainMap");
  EXPECT_TRUE(scene.ReadOnly());
  EXPECT_FALSE(SceneInfo{}.IsInBuild());
}
