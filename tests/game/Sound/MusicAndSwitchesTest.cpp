// Background music follows the island it is asked for without restarting
// the island already playing; the music and sound switches set their mixer
// levels to 0 dB or silence, and leave them alone when they cannot tell.

#include "SoundFixture.h"

#include "Sound/BGMusicManager.h"
#include "Sound/MusicToggle.h"
#include "Sound/SoundToggle.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace game;

namespace gametest {
namespace {

// Runs the music manager and the two switches as real components in a test world and checks what
// the audio source and the mixer end up with. The music tests ask for islands by number and judge
// the result by the clip now playing, its playback time and the list of started voices. The switch
// tests set a state, call the change handler by hand and read the exposed decibel value back from
// the mixer. Refused requests must leave the earlier state in place and show up in the captured
// log.
class MusicTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    engine::GameObject* go = Make("Background Music");
    source = go->AddComponent<engine::AudioSource>();
    source->loop = true;
    source->playOnAwake = false;
    music = go->AddComponent<BGMusicManager>();
    music->source = source;
    // The position in this list is the island number: 0 starter, 1 jungle, 2 village, so 3 is the
    // first number without a clip. At 30 seconds a clip outlasts the simulated time, so the
    // looping source does not wrap and its playback time can be compared.
    for (const char* island : {"starter", "jungle", "village"}) music->clips.push_back(MakeClip(island, 30.0f));
  }
  std::string Playing() const { return source->IsPlaying() ? source->clip->GetName() : std::string("(silence)"); }
  engine::AudioSource* source = nullptr;
  BGMusicManager* music = nullptr;
};

TEST_F(MusicTest, TheMusicFollowsTheIslandAndGoesOnWhileItStaysTheSame) {
  EXPECT_EQ(music->current_order, -1);
  EXPECT_EQ(Playing(), "(silence)");

  music->PlayBGM(0);
  EXPECT_EQ(Playing(), "starter");
  Simulate(2.0f);
  const float into = source->GetTime();
  EXPECT_GT(into, 1.9f);

  music->PlayBGM(0);  // the island lookup finds the same island again
  EXPECT_EQ(Started().size(), 1u) << "not restarted";
  Simulate(1.0f);
  // After one more second the time is near 3. A restart would have put it near 1, below the
  // earlier reading of about 2.
  EXPECT_GT(source->GetTime(), into);

  music->PlayBGM(1);
  EXPECT_EQ(Playing(), "jungle");
  EXPECT_FLOAT_EQ(source->GetTime(), 0.0f) << "a new island's music starts from the beginning";
  music->PlayBGM(2);
  music->PlayBGM(0);
  EXPECT_EQ(Playing(), "starter");
  // Four starts for five requests, because the repeated request for island 0 adds none. Coming
  // back to starter after village does start it again, since only the current island counts as
  // already playing.
  EXPECT_EQ(Started(), (std::vector<std::string>{"starter", "jungle", "village", "starter"}));
}

TEST_F(MusicTest, AnIslandWithoutMusicLeavesTheMusicAsItWas) {
  music->PlayBGM(1);
  engine::LogCapture capture;
  music->PlayBGM(3);
  music->PlayBGM(-2);
  EXPECT_EQ(Playing(), "jungle");
  EXPECT_EQ(music->current_order, 1);
  EXPECT_TRUE(capture.Contains("island 3 cannot play (no clip for it)"));

  music->source = nullptr;
  // Island 2 has a clip, so the missing source is the only reason left to refuse it.
  music->PlayBGM(2);
  EXPECT_EQ(music->current_order, 1) << "without a source nothing is chosen";
  EXPECT_TRUE(capture.Contains("island 2 cannot play (no source)"));
}

class SwitchTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    mixer = engine::AssetDatabase::Current().Create<engine::AudioMixer>("test/Mixer");
    // A fatal failure here in SetUp keeps the test body from running against a mixer without its
    // exposed names.
    ASSERT_TRUE(mixer
                    ->Load(R"({"groups": [{"name": "Master"}, {"name": "Music"}, {"name": "Sound"}],
                              "exposed": [{"name": "music", "group": "Music"}, {"name": "sound", "group": "Sound"}]})",
                           "test mixer")
                    .Ok());
  }
  template <class Switch>
  Switch* MakeSwitch(const std::string& name) {
    // The toggle is not connected to the switch here, so a test has to call MyValueChanged itself
    // after changing the state.
    engine::GameObject* go = Make(name);
    auto* s = go->AddComponent<Switch>();
    s->toggle = go->AddComponent<engine::Toggle>();
    s->mixer = mixer;
    return s;
  }
  float Level(const char* name) const {
    // No test expects 1234, so a lookup that writes nothing cannot pass for 0 dB.
    float db = 1234.0f;
    mixer->GetFloat(name, db);
    return db;
  }
  engine::AudioMixer* mixer = nullptr;
};

TEST_F(SwitchTest, EachSwitchSetsItsOwnLevelToFullOrSilence) {
  auto* musicSwitch = MakeSwitch<MusicToggle>("Music");
  auto* soundSwitch = MakeSwitch<SoundToggle>("Sound");
  struct Case {
    bool musicOn, soundOn;
    float musicDb, soundDb;
  };
  // The rows cover all four combinations. The mixed ones show a switch that touches the other's
  // level: in the first, a sound switch that also wrote "music" would leave 0 there instead of
  // -80.
  for (const Case& c : {Case{false, true, -80.0f, 0.0f}, Case{true, false, 0.0f, -80.0f}, Case{true, true, 0.0f, 0.0f},
                        Case{false, false, -80.0f, -80.0f}}) {
    musicSwitch->SetIsOn(c.musicOn);
    soundSwitch->SetIsOn(c.soundOn);
    musicSwitch->MyValueChanged();
    soundSwitch->MyValueChanged();
    EXPECT_EQ(Level("music"), c.musicDb);
    EXPECT_EQ(Level("sound"), c.soundDb);
  }
}

TEST_F(SwitchTest, ASwitchThatCannotTellLeavesTheLevelAloneAndSaysSoOnce) {
  auto* noToggle = MakeSwitch<MusicToggle>("Music");
  noToggle->toggle = nullptr;
  // -6 dB is neither of the two levels a switch sets, so a write of either kind would be noticed.
  mixer->SetFloat("music", -6.0f);
  engine::LogCapture capture;
  noToggle->MyValueChanged();
  noToggle->MyValueChanged();
  EXPECT_EQ(Level("music"), -6.0f) << "not silenced for want of a toggle";
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains("music on 'Music': no toggle"));

  auto* noMixer = MakeSwitch<SoundToggle>("Sound");
  noMixer->mixer = nullptr;
  noMixer->MyValueChanged();
  EXPECT_TRUE(capture.Contains("sound on 'Sound': no mixer"));

  // This mixer is created but never loaded with groups or exposed names, so the switch has a
  // toggle and a mixer and fails only at the name.
  auto* otherMixer = engine::AssetDatabase::Current().Create<engine::AudioMixer>("test/Other");
  auto* unexposed = MakeSwitch<SoundToggle>("Sound 2");
  unexposed->mixer = otherMixer;
  unexposed->MyValueChanged();
  EXPECT_TRUE(capture.Contains("the mixer does not expose it"));
}

}  // namespace
}  // namespace gametest
