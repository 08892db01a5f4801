// Cost of the save the game makes when it goes to the background: four records
// of a few KB each, serialised and written durably through the preference store.

#include "engine/core/Log.h"
#include "engine/persistence/MathJson.h"
#include "engine/persistence/PreferenceStore.h"
#include "engine/persistence/RecordSerializer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using engine::Field;

// Fields() pairs a text key with a pointer to each member. It is static and constexpr, so the
// layout can be read without a record at hand. A new member needs its own entry in the tuple to be
// listed.
struct Progress {
  int level = 1;
  int exp = 0;
  int gold = 0;
  std::vector<bool> unlocked{true, false, false};
  engine::Vector3 position;
  std::vector<std::string> ids;
  std::vector<int> levels;
  std::vector<int> exps;
  std::string stamp;
  static constexpr auto Fields() {
    return std::tuple{Field("level", &Progress::level),       Field("exp", &Progress::exp),
                      Field("gold", &Progress::gold),         Field("unlocked", &Progress::unlocked),
                      Field("position", &Progress::position), Field("ids", &Progress::ids),
                      Field("levels", &Progress::levels),     Field("exps", &Progress::exps),
                      Field("stamp", &Progress::stamp)};
  }
};

// Two pairs of parallel lists: equipped[i] belongs to items[i], and cosmeticEquipped[i] to
// cosmetics[i]. Each pair must keep equal lengths.
struct Bag {
  std::vector<std::string> items;
  std::vector<bool> equipped;
  std::vector<std::string> cosmetics;
  std::vector<bool> cosmeticEquipped;
  static constexpr auto Fields() {
    return std::tuple{Field("items", &Bag::items), Field("equipped", &Bag::equipped),
                      Field("cosmetics", &Bag::cosmetics), Field("cosmeticEquipped", &Bag::cosmeticEquipped)};
  }
};

// Fills ids, levels and exps in one loop, so index i means the same entry in all three. Entry 60,
// for example, is "weapon_1060" with level 60 % 50 = 10 and exp 60 * 37 = 2220. The unlocked list
// keeps its three default values.
Progress MakeProgress(int entries) {
  Progress p;
  p.level = 37;
  p.exp = 12345;
  p.gold = 987654;
  // These three fractions are exact in binary floating point, so no rounding enters the record.
  p.position = {123.25f, 4.5f, -78.125f};
  p.stamp = "2024-05-01 18:30:00";
  for (int i = 0; i < entries; ++i) {
    p.ids.push_back("weapon_" + std::to_string(1000 + i));
    p.levels.push_back(i % 50);
    p.exps.push_back(i * 37);
  }
  return p;
}

// Every seventh item is equipped, which for 60 entries means indices 0, 7, ... 56, nine in all. Of
// the cosmetics only index 3 is, so a bag of three entries or fewer has none.
Bag MakeBag(int entries) {
  Bag b;
  for (int i = 0; i < entries; ++i) {
    b.items.push_back("item_" + std::to_string(2000 + i));
    b.equipped.push_back(i % 7 == 0);
    b.cosmetics.push_back("skin_" + std::to_string(3000 + i));
    b.cosmeticEquipped.push_back(i == 3);
  }
  return b;
}

// The process id in the name keeps two runs at the same time out of each other's files. Creating a
// folder that already exists is not an error, so repeated calls within one run return the same
// path.
std::filesystem::path BenchFolder() {
  auto dir = std::filesystem::temp_directory_path() / ("bench-persistence-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_DurableSaveOfFourRecords(benchmark::State& state) {
  // Messages below error level would otherwise add their own cost to the timed loop.
  engine::Log::SetLevel(engine::LogLevel::Error);
  const auto dir = BenchFolder();
  engine::PreferenceStore store(dir / "prefs.json");
  const Progress progress = MakeProgress(120);
  const Bag bag = MakeBag(60);
  const Bag tutorial = MakeBag(40);
  const Progress settings = MakeProgress(80);
  std::size_t bytes = 0;
  int tick = 0;
  for (auto _ : state) {
    // Works on a copy, so the base record stays as built and gold is 987654 plus the tick: 987655
    // in the first iteration, 987656 in the second. The copy is part of the measured time.
    Progress changed = progress;
    changed.gold += ++tick;  // a real save always carries some change
    store.SetString("Progress", engine::RecordSerializer::ToJson(changed));
    store.SetString("Bag", engine::RecordSerializer::ToJson(bag));
    store.SetString("Settings", engine::RecordSerializer::ToJson(settings));
    store.SetString("Tutorial", engine::RecordSerializer::ToJson(tutorial));
    // The four strings are set first and saved by a single call, so an iteration pays for one
    // save, not four.
    if (!store.Save()) state.SkipWithError("save failed");
    bytes = std::filesystem::file_size(store.Path());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DurableSaveOfFourRecords)->Unit(benchmark::kMillisecond);

// Measures the JSON conversion both ways in memory, with no preference store and no disk access.
void BM_RecordRoundTrip(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  const Progress progress = MakeProgress(120);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = engine::RecordSerializer::ToJson(progress);
    // A fresh record each time makes the reader start from default members instead of the previous
    // result.
    Progress read;
    engine::RecordSerializer::FromJson(text, read);
    benchmark::DoNotOptimize(read.level);
    bytes = text.size();
  }
  state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecordRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

// A preference file with many keys loads and saves in time linear in its size.
void BM_LoadAndSaveManyPreferences(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench-many-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // The block destroys this store before the timed loop opens its own on the same path. Filling
    // the file is not timed.
    engine::PreferenceStore store(folder / "prefs.json");
    for (int64_t i = 0; i < state.range(0); ++i) store.SetInt("key" + std::to_string(i), static_cast<int>(i));
    store.Save();
  }
  for (auto _ : state) {
    // Building the store inside the loop puts the load in the measured time along with the save.
    engine::PreferenceStore store(folder / "prefs.json");
    store.SetInt("key0", static_cast<int>(state.iterations()));
    if (!store.Save()) state.SkipWithError("save failed");
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}
// The key counts given to SetComplexityN let Complexity() fit a growth curve over the two sizes.
BENCHMARK(BM_LoadAndSaveManyPreferences)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
