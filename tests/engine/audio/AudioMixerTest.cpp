/*
 * Loads mixers and clip libraries straight from JSON text, without a world, and checks the values
 * and the error messages that come back. A mixer is loaded first; then its volumes are changed
 * through exposed parameter names, while gains are read from groups found by group name. A failed
 * load must leave the object as it was, so several tests go on using a mixer or library after an
 * error. Errors arrive either in a string passed in or in a returned Status.
 */
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Steps sits below Sound and is not exposed, so its gain can change only through its parent. Music
// starts at -6 dB, which gives ClearFloat a value other than 0 to fall back to. The exposed names
// differ from their groups only in case.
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
  // Starts at a value that is not expected, so the check below fails if GetFloat succeeds without
  // writing.
  float db = 1.0f;
  ASSERT_TRUE(mixer.GetFloat("music", db));
  EXPECT_FLOAT_EQ(db, -6.0f);
  // The toggles: 0 dB on, -80 dB off.
  EXPECT_TRUE(mixer.SetFloat("sound", -80.0f));
  // By the usual formula -80 dB is a gain of 0.0001, which this comparison would reject. The
  // lowest level has to count as true silence.
  EXPECT_FLOAT_EQ(mixer.GetGroupGain(*mixer.FindGroup("Steps")), 0.0f) << "a silent parent silences its children";
  EXPECT_TRUE(mixer.SetFloat("sound", 0.0f));
  EXPECT_FLOAT_EQ(mixer.GetGroupGain(*mixer.FindGroup("Steps")), 1.0f);
  // Nothing has set "music" yet, so clearing an untouched parameter also succeeds and leaves the
  // volume from the file.
  EXPECT_TRUE(mixer.ClearFloat("music"));
  ASSERT_TRUE(mixer.GetFloat("music", db));
  EXPECT_FLOAT_EQ(db, -6.0f);
}

TEST(AudioMixerTest, ValuesAreClampedAndUnknownNamesRefused) {
  AudioMixer mixer;
  std::string error;
  ASSERT_TRUE(mixer.LoadFromJson(kMixer, "main.mixer", error)) << error;
  float db = 0.0f;
  // Out of range values are accepted and limited to -80 to 20 dB: -200 reads back as -80 and 45 as
  // 20.
  mixer.SetFloat("music", -200.0f);
  mixer.GetFloat("music", db);
  EXPECT_FLOAT_EQ(db, -80.0f);
  mixer.SetFloat("music", 45.0f);
  mixer.GetFloat("music", db);
  EXPECT_FLOAT_EQ(db, 20.0f);
  EXPECT_FALSE(mixer.SetFloat("Music", 0.0f)) << "names are exact: the group is not the parameter";
  EXPECT_FALSE(mixer.GetFloat("voice", db));
  EXPECT_FALSE(mixer.ClearFloat("voice"));
  // 20 * log10(0.5) is about -6.0206, so half amplitude is the check value. In the other direction
  // the logarithm of 0 has no finite value, and the lowest level stands in for it.
  EXPECT_FLOAT_EQ(AudioMixer::DbToLinear(-6.0206f), 0.5f);
  EXPECT_FLOAT_EQ(AudioMixer::LinearToDb(0.0f), -80.0f);
  EXPECT_EQ(mixer.FindMatchingGroups("Sound/").size(), 1u);
}

TEST(AudioMixerTest, LoadErrorsNameTheField) {
  AudioMixer mixer;
  std::string error;
  EXPECT_FALSE(mixer.LoadFromJson(R"({"groups": [{"name": "A"}, {"name": "B", "parent": "C"}]})", "m.json", error));
  EXPECT_NE(error.find("m.json: field 'groups[1].parent': expected the name of a group"), std::string::npos) << error;
  EXPECT_FALSE(mixer.LoadFromJson(R"({"exposed": [{"name": "x", "group": "Nope"}]})", "m.json", error));
  EXPECT_NE(error.find("m.json: field 'exposed[0].group'"), std::string::npos) << error;
  // No load has succeeded on this mixer, so the master group found here is the one it had from
  // construction.
  EXPECT_NE(mixer.GetMasterGroup(), nullptr) << "left as it was";
}

TEST(AudioMixerTest, DamagedTextIsAnErrorAndTheMixerStaysAsItWas) {
  AudioMixer mixer;
  ASSERT_TRUE(mixer.Load(kMixer, "main.mixer").Ok());
  struct Case {
    std::string text;
    const char* fragment;
  };
  // 1e400 is too large even for a double, so it fails as JSON and not as a bad volume. The 5000
  // open brackets are never closed either; the depth limit has to be reported before the parser
  // gets to the missing end.
  const Case cases[] = {
      {R"({"groups": [{"name": "A", "volume": 1e400}]})", "m.json: not valid JSON"},
      {R"({"groups": )" + std::string(5000, '['), "m.json: damaged: nested deeper than 256"},
      {R"({"groups": {"name": "A"}})", "m.json: field 'groups': expected an array"},
      {R"({"groups": [{"name": 3}]})", "m.json: field 'groups[0].name': expected a string"},
      {R"({"groups": [{"name": "A", "volume": "loud"}]})", "m.json: field 'groups[0].volume': expected decibels"},
      {R"({"exposed": [{"name": "x", "group": 0}]})", "m.json: field 'exposed[0].group'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    // The same mixer takes every damaged text in turn, so the check after the loop covers all of
    // the failures together.
    Status loaded = mixer.Load(c.text, "m.json");
    ASSERT_FALSE(loaded.Ok());
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the fragment.
    EXPECT_EQ(loaded.Error().rfind(c.fragment, 0), 0u) << loaded.Error();
  }
  float db = 0.0f;
  EXPECT_TRUE(mixer.GetFloat("music", db));
  EXPECT_EQ(db, -6.0f);
  // A volume far beyond a float is clamped as a number, never turned into infinity first.
  ASSERT_TRUE(
      mixer.Load(R"({"groups": [{"name": "M", "volume": -1e300}], "exposed": [{"name": "m", "group": "M"}]})", "m.json")
          .Ok());
  EXPECT_TRUE(mixer.GetFloat("m", db));
  EXPECT_EQ(db, AudioMixer::kMinDb);
}

// The numbers are chosen to look valid after a careless conversion: 4294967297 is 2^32 + 1 and
// would wrap to 1 in 32 bits, and 4294967298 would wrap to 2 channels. 1e39 fits a double but not
// a float, and 1e400 fits neither.
TEST(AudioClipLibraryTest, ValuesBeyondTheirTypeAreErrors) {
  for (const char* text : {R"({"clips": [{"name": "a", "length": 1e39}]})",
                           R"({"clips": [{"name": "a", "length": 1, "frequency": 4294967297}]})",
                           R"({"clips": [{"name": "a", "length": 1, "channels": 4294967298}]})",
                           R"({"clips": [{"name": "a", "length": 1e400}]})"}) {
    SCOPED_TRACE(text);
    AudioClipLibrary library;
    std::string error;
    EXPECT_FALSE(library.LoadFromJson(text, "clips.json", error));
    EXPECT_EQ(error.rfind("clips.json", 0), 0u) << error;
    EXPECT_EQ(library.Count(), 0u);
  }
}

TEST(AudioClipLibraryTest, LoadsAListAndRejectsBadEntriesWhole) {
  AudioClipLibrary library;
  std::string error;
  ASSERT_TRUE(library.LoadFromJson(R"({"clips": [{"name": "hit", "length": 0.5, "frequency": 22050, "channels": 1},
                                                 {"name": "music", "length": 90}]})",
                                   "clips.json", error))
      << error;
  ASSERT_NE(library.Find("hit"), nullptr);
  // 0.5 s at 22050 samples per second gives 11025. The second clip names no channel count and gets
  // 2.
  EXPECT_EQ(library.Find("hit")->GetSamples(), 11025);
  EXPECT_EQ(library.Find("music")->GetChannels(), 2);
  // "new" is valid and stands before the duplicate. It must still be absent afterwards, so entries
  // may be added only once the whole list has passed.
  EXPECT_FALSE(library.LoadFromJson(R"({"clips": [{"name": "new", "length": 1}, {"name": "hit", "length": 1}]})",
                                    "more.json", error));
  EXPECT_NE(error.find("duplicate clip 'hit'"), std::string::npos) << error;
  EXPECT_EQ(library.Find("new"), nullptr);
  EXPECT_FALSE(library.LoadFromJson(R"({"clips": [{"name": "z", "length": -1}]})", "bad.json", error));
  EXPECT_NE(error.find("bad.json.clips[0].length"), std::string::npos) << error;
}

}  // namespace
