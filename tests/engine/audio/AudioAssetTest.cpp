// Clips and mixers as data assets: an AudioSource in scene data names its
// clip and a group of a mixer asset; bad clip values and unknown groups are
// load errors naming the file and the field.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/TestContent.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Each test gets a fresh world and its own temporary content, holding a build list with the scene
// Town, one good clip and one mixer. Tests add further files during the run, before the lookup or
// load that needs them.
class AudioAssetTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The type names in the JSON below, AudioClip and AudioMixer, are looked up by name, so the
    // audio types are registered before a test loads anything.
    RegisterAudioTypes(TypeRegistry::Instance());
    content.WriteBuildList({"Town"});
    content.Write("assets/audio/hit_1.json",
                  R"({"type": "AudioClip", "fields": {"length": 0.42, "frequency": 22050, "channels": 1}})");
    content.Write("assets/audio/Main.json", R"({"type": "AudioMixer", "fields": {"definition": {
      "groups": [{"name": "Master"}, {"name": "Music", "volume": -6}, {"name": "Sfx"}],
      "exposed": [{"name": "music", "group": "Music"}]}}})");
  }
  // Wraps the given fields, which must be a complete JSON object, in a scene with one object named
  // Speaker. Each call overwrites scenes/Town.json, so a loop over cases loads the new text each
  // time. The operation is returned unchecked because some tests expect it to fail.
  AsyncOperationPtr LoadSource(const std::string& fields) {
    content.Write(
        "scenes/Town.json",
        R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "fields": )" + fields + "}]}]}");
    return world->GetSceneManager().LoadScene("Town", LoadSceneMode::Single);
  }
  enginetest::TempContent content;
};

TEST_F(AudioAssetTest, ASourceNamesItsClipAndAMixerGroup) {
  auto op = LoadSource(
      R"({"clip": {"asset": "audio/hit_1"}, "outputAudioMixerGroup": {"asset": "audio/Main", "group": "Music"},
                          "volume": 0.5, "loop": true})");
  // The result is read with no frame stepped in between, so the test relies on the load having
  // finished when LoadScene returns.
  ASSERT_FALSE(op->Failed()) << op->Error();
  auto* source = GameObject::Find("Speaker")->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  AudioClip* clip = source->clip.Get();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetName(), "hit_1");
  EXPECT_FLOAT_EQ(clip->GetLength(), 0.42f);
  EXPECT_EQ(clip->GetFrequency(), 22050);
  EXPECT_EQ(clip->GetChannels(), 1);
  AudioMixerGroup* group = source->outputAudioMixerGroup.Get();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetName(), "Music");
  auto* mixer = AssetDatabase::Current().Find<AudioMixer>("audio/Main");
  ASSERT_NE(mixer, nullptr);
  // Compares addresses: the group has to belong to the very mixer the database hands out for this
  // id, so a change made through the mixer reaches the source.
  EXPECT_EQ(&group->GetAudioMixer(), mixer);
  EXPECT_FLOAT_EQ(mixer->GetGroupVolumeDb(*group), -6.0f);
  // The parameter is "music" and the group is "Music"; this call goes by the exposed name.
  EXPECT_TRUE(mixer->SetFloat("music", -20.0f));
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_TRUE(source->loop);
}

TEST_F(AudioAssetTest, BadClipValuesFailTheClipNamingTheField) {
  struct Case {
    const char* fields;
    const char* field;
  };
  for (const Case& c : {Case{R"({"length": 0})", "length"}, Case{R"({"length": 1, "channels": 9})", "channels"},
                        Case{R"({"frequency": -1})", "frequency"}, Case{R"({"length": "long"})", "length"}}) {
    SCOPED_TRACE(c.fields);
    // Gives each case its own asset id, since failures are looked up by id. Two cases share the
    // field length, so the text size tells them apart: 13 characters give audio/bad_length13 and
    // 18 give audio/bad_length18.
    const std::string id = std::string("audio/bad_") + c.field + std::to_string(std::string(c.fields).size());
    content.Write("assets/" + id + ".json", std::string(R"({"type": "AudioClip", "fields": )") + c.fields + "}");
    LogCapture capture(LogLevel::Error);
    EXPECT_EQ(AssetDatabase::Current().Find(id), nullptr);
    // at() needs an entry for this id, so the failed lookup above must also have recorded its
    // reason.
    const std::string& error = AssetDatabase::Current().Failures().at(id);
    EXPECT_NE(error.find("assets/" + id + ".json"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("field '") + c.field + "'"), std::string::npos) << error;
  }
}

TEST_F(AudioAssetTest, AnUnknownGroupOrMixerFailsTheSceneNamingIt) {
  struct Case {
    const char* fields;
    const char* named;
  };
  // Three ways to miss: the mixer exists but lacks the group, the asset does not exist, and the
  // asset exists but is a clip. The last must be reported as a wrong type, although audio/hit_1
  // itself loads well.
  for (const Case& c :
       {Case{R"({"outputAudioMixerGroup": {"asset": "audio/Main", "group": "Voice"}})", "no group 'Voice'"},
        Case{R"({"outputAudioMixerGroup": {"asset": "audio/Nope", "group": "Music"}})", "audio/Nope"},
        Case{R"({"outputAudioMixerGroup": {"asset": "audio/hit_1", "group": "Music"}})", "no AudioMixer asset"}}) {
    SCOPED_TRACE(c.fields);
    LogCapture capture(LogLevel::Error);
    auto op = LoadSource(c.fields);
    ASSERT_TRUE(op->Failed());
    EXPECT_NE(op->Error().find("field 'outputAudioMixerGroup'"), std::string::npos) << op->Error();
    EXPECT_NE(op->Error().find(c.named), std::string::npos) << op->Error();
  }
}

}  // namespace
