// The game's sound content: every WAVE file is read by the clip asset that
// names it, the banks hold a clip for every number skills use, and in the
// main map the switches drive the game's mixer and keep their states through
// the saved settings into the next launch.

#include "SoundFixture.h"

#include "DataSaving/PlayerDataManager.h"
#include "Sound/BGMusicManager.h"
#include "Sound/EnemySoundController.h"
#include "Sound/MusicToggle.h"
#include "Sound/PlayerHitSoundPlayer.h"
#include "Sound/PlayerSoundPlayer.h"
#include "Sound/SoundID.h"
#include "Sound/SoundToggle.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/ContentFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace game;

namespace gametest {
namespace {

namespace fs = std::filesystem;

// Runs against the shipped assets and the main map instead of clips made in code, so it fails when
// content and code drift apart. One test compares the WAVE files on disk with the names in the
// clip assets, in both directions. The others load the map and look up its sound components, first
// to check that their banks are filled, then to follow a switched-off sound from the toggle
// through the mixer and the stored settings into a second launch.
class SoundContentTest : public SoundFixture {
 protected:
  template <class T>
  static T* Find() {
    // Gives the first object found, or null when the scene has none, so a test checks the result
    // before relying on it.
    auto found = engine::FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
  }
  void LoadMainMap() {
    auto op = world->GetSceneManager().LoadScene("MainMap", engine::LoadSceneMode::Single);
    // A failed assertion leaves only this helper and not the test that called it, so the tests
    // still check the objects they look up.
    ASSERT_FALSE(op->Failed()) << op->Error();
    Step();
  }
  float Level(const char* name) {
    float db = 1234.0f;
    auto* mixer = engine::AssetDatabase::Current().Find<engine::AudioMixer>("sound/GameMixer");
    EXPECT_NE(mixer, nullptr);
    if (mixer) mixer->GetFloat(name, db);
    return db;
  }
  void Relaunch() {
    // Quit is raised while the old world and its objects still exist, so that they can react to
    // it. The storage is relaunched next, and only then does a new world replace the old one and
    // become current.
    world->RaiseApplicationQuit();
    // The class name is needed, because this method hides the inherited one and a plain call would
    // call itself without end.
    StorageFixture::Relaunch();
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
  }
};

TEST_F(SoundContentTest, EveryWaveFileIsReadByTheClipThatNamesIt) {
  // Capturing starts before the first asset is looked up, so errors raised while a clip is read
  // are counted at the end.
  engine::LogCapture errors(engine::LogLevel::Error);
  const fs::path assets = engine::AppPaths::ContentPath("assets");
  std::set<std::string> named;
  for (const std::string& id : engine::ListContentIds(assets)) {
    if (auto* clip = dynamic_cast<engine::AudioClip*>(engine::AssetDatabase::Current().Find(id))) {
      if (!clip->GetWavFile().empty()) {
        EXPECT_GT(clip->GetLength(), 0.0f) << id;
        // Kept as a set, so two clips that share a file count it once and the comparison with the
        // number of files still holds.
        named.insert(clip->GetWavFile());
      }
    }
  }
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (entry.path().extension() != ".wav") continue;
    ++files;
    // Written with forward slashes on every platform, which is the form the clip assets must use
    // for the names to match.
    const std::string relative = fs::relative(entry.path(), assets).generic_string();
    EXPECT_EQ(named.count(relative), 1u) << relative << " is named by no clip asset";
  }
  // Without any files the comparison below would pass as 0 against 0.
  EXPECT_GT(files, 0u);
  // The loop has shown that every file is named. Equal counts add the other direction: with five
  // files and six names, one clip would name a file that is not there.
  EXPECT_EQ(named.size(), files);
  EXPECT_EQ(errors.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SoundContentTest, TheMainMapsBanksHoldEveryClipTheGameAsksFor) {
  LoadMainMap();
  auto* pool = SoundPool::Instance.Get();
  ASSERT_NE(pool, nullptr);
  // The list holds idle sources only, so all ten must be waiting once the map has loaded.
  EXPECT_EQ(pool->audioSources.size(), 10u);
  auto* source = pool->audioSources.front().Get();
  ASSERT_NE(source->outputAudioMixerGroup.Get(), nullptr);
  EXPECT_EQ(source->outputAudioMixerGroup->GetName(), "Sound");
  EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);

  // The loop runs over the bank's real size, so a bank that is too short is reported without
  // reading past its end.
  auto full = [](const ClipBank& bank, size_t count, const char* what) {
    EXPECT_EQ(bank.size(), count) << what;
    for (size_t i = 0; i < bank.size(); ++i) EXPECT_TRUE(bank[i]) << what << "[" << i << "]";
  };
  auto* player = Find<PlayerSoundPlayer>();
  ASSERT_NE(player, nullptr);
  full(player->clips, kPlayerSoundCount, "player clips");
  // Filled entries alone do not prove their order. The name at the last number shows that the list
  // still lines up with the enumeration.
  EXPECT_EQ(player->clips[ToOrder(SoundID::F_Spin_Skill_3_lastHit)]->GetName(), "F_Spin_Skill_3_lastHit");
  for (const auto* clip : {&player->dash_land_1, &player->dash_land_2, &player->dash_water_1, &player->dash_water_2})
    EXPECT_TRUE(*clip);
  for (const ClipBank* bank :
       {&player->jump_start, &player->jump_double_start, &player->footstep_land_dirt, &player->footstep_land_grass,
        &player->footstep_land_wood, &player->land_dirt, &player->land_grass, &player->footstep_water,
        &player->water_jumpIn, &player->water_jumpOut}) {
    EXPECT_FALSE(bank->empty());
    // The bank's own size is passed, so only empty entries can fail here. Random banks may hold
    // any number of clips above zero, as no number refers to a single one.
    full(*bank, bank->size(), "player bank");
  }

  auto* hits = Find<PlayerHitSoundPlayer>();
  ASSERT_NE(hits, nullptr);
  full(hits->clips, kPlayerHitSoundCount, "hit clips");
  EXPECT_EQ(hits->clips[ToOrder(SoundID::F_Hit_Spin_Skill_3)]->GetName(), "F_Hit_Spin_Skill_3");
  EXPECT_FALSE(hits->punch_hit_clips.empty());
  EXPECT_FALSE(hits->sword_hit_clips.empty());

  auto* enemies = Find<EnemySoundController>();
  ASSERT_NE(enemies, nullptr);
  EXPECT_FALSE(enemies->HumanDie.empty());
  EXPECT_FALSE(enemies->MonkeyDie.empty());
  EXPECT_FALSE(enemies->BigMonkeyDie.empty());
  EXPECT_TRUE(enemies->KingGorillaDie);

  auto* music = Find<BGMusicManager>();
  ASSERT_NE(music, nullptr);
  full(music->clips, 3, "island music");
  ASSERT_TRUE(music->source);
  EXPECT_TRUE(music->source->loop);
  EXPECT_EQ(music->source->outputAudioMixerGroup->GetName(), "Music");
}

// First launch: both on. The player turns sound off in the settings; the
// pooled sounds fall silent at once, and the next launch starts silent too.
TEST_F(SoundContentTest, TheSwitchesDriveTheMixerAndLastIntoTheNextLaunch) {
  LoadMainMap();
  EXPECT_EQ(Level("music"), 0.0f);
  EXPECT_EQ(Level("sound"), 0.0f);
  auto* sound = Find<SoundToggle>();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->IsOn());

  sound->toggle->SetIsOn(false);  // as a tap does: the scene binds the change to the switch
  EXPECT_EQ(Level("sound"), -80.0f);
  EXPECT_EQ(Level("music"), 0.0f);
  // The footstep still starts a voice. The switch works through the mixer level, so the voice is
  // recorded with volume 0 and not left out.
  Find<PlayerSoundPlayer>()->PlayRandFootstepLandGrass(engine::Vector3::zero);
  ASSERT_FALSE(Output().Events().empty());
  EXPECT_EQ(Output().Events().back().volume, 0.0f) << "a footstep with sound off is silent";

  Relaunch();
  // Read before the map is loaded again, so the values come from storage and not from a toggle in
  // the scene.
  const auto stored =
      PlayerDataManager::ReadData(PlayerDataManager::DataType::SettingData, static_cast<const SettingData*>(nullptr));
  ASSERT_TRUE(stored.has_value());
  EXPECT_FALSE(stored->isSound);
  EXPECT_TRUE(stored->isMusic);

  LoadMainMap();
  EXPECT_FALSE(Find<SoundToggle>()->IsOn());
  EXPECT_TRUE(Find<MusicToggle>()->IsOn());
  // Nobody touches a toggle in this launch, so the stored state alone has to account for the
  // silent level.
  EXPECT_EQ(Level("sound"), -80.0f);
  EXPECT_EQ(Level("music"), 0.0f);
}

}  // namespace
}  // namespace gametest
