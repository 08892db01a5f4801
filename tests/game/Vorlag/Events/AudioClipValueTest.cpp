// The audio clip family: a shared clip, a reference to one, a list of clips
// and a channel carrying a clip, all written in content. A clip is saved by
// its asset id, so a saved choice survives a relaunch and a clip that has
// since left the content reads as the default instead of as nothing.

#include "support/StorageFixture.h"

#include "GameTypes.h"
#include "Vorlag/Events/EventsTypes.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/TestContent.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace game;

namespace {

// Writes three clips and three shared assets as content before each test. The clips have identical
// fields, so the tests tell them apart by object and asset id.
class AudioClipValueTest : public enginetest::StorageFixture {
 protected:
  void SetUp() override {
    StorageFixture::SetUp();
    // Types are registered before any asset is looked up, because the content files name their
    // types as strings.
    engine::RegisterAudioTypes(engine::TypeRegistry::Instance());
    RegisterEventsTypes(engine::TypeRegistry::Instance());
    for (const char* name : {"menu", "battle", "calm"}) {
      content.Write(std::string("assets/audio/") + name + ".json",
                    R"({"type": "AudioClip", "fields": {"length": 2.5}})");
    }
    // The starting value is menu and the save default is calm, so a test can tell an untouched
    // value from one that fell back.
    content.Write("assets/audio/Chosen.json", R"({"type": "AudioClipVariable", "fields": {
      "_value": {"asset": "audio/menu"}, "_saveLoadAllow": true, "_saveLoadKey": "chosenMusic",
      "_saveLoadDefaultValue": {"asset": "audio/calm"}}})");
    content.Write("assets/audio/Playlist.json", R"({"type": "AudioClipCollection", "fields": {
      "_list": [{"asset": "audio/menu"}, {"asset": "audio/battle"}], "_saveLoadAllow": true,
      "_saveLoadKey": "playlist"}})");
    content.Write("assets/audio/ClipPicked.json", R"({"type": "AudioClipGameEvent"})");
  }
  // The tests compare the returned pointers, so they rely on the database giving the same object
  // for the same id.
  engine::AudioClip* Clip(const std::string& name) { return Assets().Find<engine::AudioClip>("audio/" + name); }
  static engine::AssetDatabase& Assets() { return engine::AssetDatabase::Current(); }
  // Reads the file from disk, so the checks see what was really written and not what the variable
  // holds in memory.
  std::string SaveFileText() const {
    std::ifstream in(folder / "shared_values.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  enginetest::TempContent content;
};

TEST(AudioClipFamilyTest, EveryKindIsRegisteredUnderItsName) {
  // A fresh registry holds only what RegisterGameTypes adds, so types registered by other tests
  // cannot hide a missing one.
  engine::TypeRegistry registry;
  RegisterGameTypes(registry);
  for (const char* suffix : {"Variable", "Reference", "Collection", "GameEvent", "GameEventListener"}) {
    EXPECT_NE(registry.Find(std::string("AudioClip") + suffix), nullptr) << suffix;
  }
}

TEST_F(AudioClipValueTest, ASharedClipSavesItsAssetIdAndLoadsItBackAfterARelaunch) {
  auto* chosen = Assets().Find<AudioClipVariable>("audio/Chosen");
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Value().Get(), Clip("menu"));
  EXPECT_FALSE(chosen->Clampable());

  // Loading without a saved entry does not leave the value alone: menu is replaced by calm.
  chosen->Load();
  EXPECT_EQ(chosen->Value().Get(), Clip("calm")) << "nothing saved yet: the save default";

  std::vector<engine::AudioClip*> heard;
  chosen->AddListener(Callback<engine::Ref<engine::AudioClip>>(
      [&](const engine::Ref<engine::AudioClip>& clip) { heard.push_back(clip.Get()); }));
  chosen->Value(engine::Ref<engine::AudioClip>(Clip("battle")));
  EXPECT_EQ(heard, std::vector<engine::AudioClip*>{Clip("battle")});
  // No save call comes before this check: setting the value both tells the listeners and writes
  // the file.
  EXPECT_NE(SaveFileText().find(R"("chosenMusic":{"asset":"audio/battle"})"), std::string::npos) << SaveFileText();

  chosen->Value(engine::Ref<engine::AudioClip>(Clip("battle")));
  EXPECT_EQ(heard.size(), 1u) << "the same clip again is no change";

  Relaunch();
  // Written straight to the field, past the setter, so nothing is saved or announced. The battle
  // clip expected below can then only come from the file.
  chosen->_value = Clip("menu");
  chosen->Load();
  EXPECT_EQ(chosen->Value().Get(), Clip("battle"));
}

TEST_F(AudioClipValueTest, ASavedClipThatLeftTheContentReadsAsTheDefault) {
  auto* chosen = Assets().Find<AudioClipVariable>("audio/Chosen");
  ASSERT_NE(chosen, nullptr);
  // A clip this version has and the next one drops.
  auto* dropped = Assets().Create<engine::AudioClip>("audio/dropped");
  chosen->Value(engine::Ref<engine::AudioClip>(dropped));
  ASSERT_NE(SaveFileText().find(R"({"asset":"audio/dropped"})"), std::string::npos) << SaveFileText();

  Relaunch();
  // A new world is made current so that lookups no longer reach the clip created by hand. The
  // variable is then fetched again instead of using the pointer from the earlier world.
  world = std::make_unique<engine::World>();
  world->MakeCurrent();
  // Opened before Load, since it has to be listening when the lost entry is logged.
  engine::LogCapture capture;
  chosen = Assets().Find<AudioClipVariable>("audio/Chosen");
  ASSERT_NE(chosen, nullptr);
  chosen->Load();
  EXPECT_EQ(chosen->Value().Get(), Clip("calm"));
  EXPECT_TRUE(capture.Contains("audio/dropped")) << "the lost entry is reported by name";
}

TEST_F(AudioClipValueTest, AListOfClipsAddsOnceAndSavesWhole) {
  auto* playlist = Assets().Find<AudioClipCollection>("audio/Playlist");
  ASSERT_NE(playlist, nullptr);
  ASSERT_EQ(playlist->Count(), 2u);
  // The clip is already in the list, so the count stays 2; adding calm then makes it 3.
  playlist->Add(Clip("menu"));
  EXPECT_EQ(playlist->Count(), 2u);
  playlist->Add(Clip("calm"));
  Relaunch();
  // Emptied by hand so that the entries can only come from the save. The content file lists two
  // clips, so the third shows that the addition was saved, and the order is kept as well.
  playlist->_list.clear();
  playlist->Load();
  ASSERT_EQ(playlist->Count(), 3u);
  EXPECT_EQ((*playlist)[0].Get(), Clip("menu"));
  EXPECT_EQ((*playlist)[1].Get(), Clip("battle"));
  EXPECT_EQ((*playlist)[2].Get(), Clip("calm"));
}

TEST_F(AudioClipValueTest, AChannelHandsItsClipToListenersAndReferencesReadConstantOrLinked) {
  auto* channel = Assets().Find<AudioClipGameEvent>("audio/ClipPicked");
  ASSERT_NE(channel, nullptr);
  engine::GameObject* go = Make("Jukebox");
  // Kept inactive until the channel and the response are in place, because the listener registers
  // when it is enabled.
  go->SetActive(false);
  auto* listener = go->AddComponent<AudioClipGameEventListener>();
  listener->_event = channel;
  engine::AudioClip* got = nullptr;
  listener->_response.AddListener([&](const engine::Ref<engine::AudioClip>& clip) { got = clip.Get(); });
  go->SetActive(true);
  channel->Raise(engine::Ref<engine::AudioClip>(Clip("battle")));
  EXPECT_EQ(got, Clip("battle"));

  AudioClipReference linked;
  linked._variable = Assets().Find<AudioClipVariable>("audio/Chosen");
  // Load was not called here, so the link reads the variable's content value, menu, and not its
  // save default.
  EXPECT_EQ(linked.Value().Get(), Clip("menu"));
  AudioClipReference constant(Clip("calm"));
  EXPECT_EQ(constant.Value().Get(), Clip("calm"));
}

}  // namespace
