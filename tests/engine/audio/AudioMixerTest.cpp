#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr const char* kMixer = R"({
  "name": "Main",
  "groups": [{"name": "Master"}, {"name": "Music", "volume": -6}, {"name": "Sound"}, {"name": "Steps", "parent": "Sound"}],
  "exposed": [{"name": "music", "group": "Music"}, {"name": "sound", "group": "Sound"}]
})";

TEST(AudioMixerTest, ExposedParametersInDecibels) {
  AudioMixer mixer;
  std::string error;
  ASSERT_TRUE(mixer.LoadFromJson(kMixer, "main.mixer", error)) << error;
  EXPECT_EQ(mixer.GetExposedParameterNames(), (std::vector<std::string>{"music", "sound"}));
  float db = 1.0f;
  ASSERT_TRUE(mixer.GetFloat("music", db));
  EXPECT_FLOAT_EQ(db, -6.0f);
  // The toggles: 0 dB on, -80 dB off.
  EXPECT_TRUE(mixer.SetFloat("sound", -80.0f));
  EXPECT_FLOAT_EQ(mixer.GetGroupGain(*mixer.FindGroup("Steps")), 0.0f) << "a silent parent silences its children";
  EXPECT_TRUE(mixer.SetFloat("sound", 0.0f));
  EXPECT_FLOAT_EQ(mixer.GetGroupGain(*mixer.FindGroup("Steps")), 1.0f);
  EXPECT_TRUE(mixer.ClearFloat("music"));
  ASSERT_TRUE(mixer.GetFloat("music", db));
  EXPECT_FLOAT_EQ(db, -6.0f);
}

TEST(AudioMixerTest, ValuesAreClampedAndUnknownNamesRefused) {
  AudioMixer mixer;
  std::string error;
  ASSERT_TRUE(mixer.LoadFromJson(kMixer, "main.mixer", error)) << error;
  float db = 0.0f;
  mixer.SetFloat("music", -200.0f);
  mixer.GetFloat("music", db);
  EXPECT_FLOAT_EQ(db, -80.0f);
  mixer.SetFloat("music", 45.0f);
  mixer.GetFloat("music", db);
  EXPECT_FLOAT_EQ(db, 20.0f);
  EXPECT_FALSE(mixer.SetFloat("Music", 0.0f)) << "names are exact: the group is not the parameter";
  EXPECT_FALSE(mixer.GetFloat("voice", db));
  EXPECT_FALSE(mixer.ClearFloat("voice"));
  EXPECT_FLOAT_EQ(AudioMixer::DbToLinear(-6.0206f), 0.5f);
  EXPECT_FLOAT_EQ(AudioMixer::LinearToDb(0.0f), -80.0f);
  EXPECT_EQ(mixer.FindMatchingGroups("Sound/").size(), 1u);
}

TEST(AudioMixerTest, LoadErrorsNameTheField) {
  AudioMixer mixer;
  std::string error;
  EXPECT_FALSE(mixer.LoadFromJson(R"({"groups": [{"name": "A"}, {"name": "B", "parent": "C"}]})", "m.json", error));
  EXPECT_NE(error.find("m.json.groups[1].parent"), std::string::npos) << error;
  EXPECT_FALSE(mixer.LoadFromJson(R"({"exposed": [{"name": "x", "group": "Nope"}]})", "m.json", error));
  EXPECT_NE(error.find("exposed[0].group"), std::string::npos) << error;
  EXPECT_NE(mixer.GetMasterGroup(), nullptr) << "left as it was";
}

TEST(AudioClipLibraryTest, LoadsAListAndRejectsBadEntriesWhole) {
  AudioClipLibrary library;
  std::string error;
  ASSERT_TRUE(library.LoadFromJson(R"({"clips": [{"name": "hit", "length": 0.5, "frequency": 22050, "channels": 1},
                                                 {"name": "music", "length": 90}]})", "clips.json", error)) << error;
  ASSERT_NE(library.Find("hit"), nullptr);
  EXPECT_EQ(library.Find("hit")->GetSamples(), 11025);
  EXPECT_EQ(library.Find("music")->GetChannels(), 2);
  EXPECT_FALSE(library.LoadFromJson(R"({"clips": [{"name": "new", "length": 1}, {"name": "hit", "length": 1}]})", "more.json", error));
  EXPECT_NE(error.find("duplicate clip 'hit'"), std::string::npos) << error;
  EXPECT_EQ(library.Find("new"), nullptr);
  EXPECT_FALSE(library.LoadFromJson(R"({"clips": [{"name": "z", "length": -1}]})", "bad.json", error));
  EXPECT_NE(error.find("bad.json.clips[0].length"), std::string::npos) << error;
}

}  // namespace
