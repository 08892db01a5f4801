/*
 * Steps a world frame by frame and checks what an AudioSource reports about its position, its
 * one-shots and its volume. The null output records an event for each voice that starts, finishes
 * or is stopped, and the tests count these to tell a natural end from a stop. Each test begins
 * with one active, silent source holding a 1 s clip. The fixture owns the clips and the source
 * only points to them, so the world has to be torn down first.
 */
#include "support/WorldFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::WorldFixture;

namespace {

class AudioSourceTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    clip = std::make_unique<AudioClip>("step", 1.0f);
    shortClip = std::make_unique<AudioClip>("tick", 0.25f);
    GameObject* go = Make("Speaker");
    // The object is inactive while the component is added, so playOnAwake can be turned off before
    // activation would start a voice.
    go->SetActive(false);
    source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = clip.get();
    go->SetActive(true);
  }
  void TearDown() override {
    // Ends the world while the clips still exist, because sources in it may point to them until
    // then.
    WorldFixture::TearDown();
    clip.reset();
    shortClip.reset();
  }
  // The cast holds only as long as the world's audio system runs on the null output. The system is
  // created here if the world has none yet.
  NullAudioOutput& Output() { return static_cast<NullAudioOutput&>(world->GetOrAddSystem<AudioSystem>().GetOutput()); }

  std::unique_ptr<AudioClip> clip;
  std::unique_ptr<AudioClip> shortClip;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TimeAdvancesWithPitchAndStopsAtTheEnd) {
  source->pitch = 2.0f;
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Step(0.1f);
  EXPECT_NEAR(source->GetTime(), 0.2f, 1e-5f);
  // At double speed each step adds 0.2 s of clip time: four steps reach 0.8 s, and the fifth
  // reaches the end at 1 s.
  for (int i = 0; i < 3; ++i) Step(0.1f);
  EXPECT_TRUE(source->IsPlaying());
  Step(0.1f);
  EXPECT_FALSE(source->IsPlaying()) << "1 s clip at double speed ends after 0.5 s";
  EXPECT_EQ(Output().Count(AudioVoiceEventKind::Started), 1u);
  EXPECT_EQ(Output().Count(AudioVoiceEventKind::Finished), 1u);
  EXPECT_EQ(Output().Events().back().clipName, "step");
}

TEST_F(AudioSourceTest, LoopingWrapsAndRealTimeIgnoresTimeScale) {
  source->loop = true;
  source->Play();
  // With scaled time frozen, 13 steps still play 1.3 s, which wraps once in the 1 s clip and
  // leaves 0.3 s. The scale is global state, so it is set back right after the loop.
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 13; ++i) Step(0.1f);
  Time::SetTimeScale(1.0f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), 0.3f, 1e-4f);
  // Wrapping round is not an end. A looping voice is closed by Stop and then counts as stopped,
  // not finished.
  EXPECT_EQ(Output().Count(AudioVoiceEventKind::Finished), 0u);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Output().Count(AudioVoiceEventKind::Stopped), 1u);
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndEndOnTheirOwn) {
  source->PlayOneShot(shortClip.get(), 0.5f);
  // Play is never called in this test: a source counts as playing while at least one of its
  // one-shots runs.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(Output().Events().back().volume, 0.5f);
  source->PlayOneShot(clip.get());
  EXPECT_EQ(source->OneShotCount(), 2u);
  // 0.3 s is past the 0.25 s clip but not the 1 s one, so one voice is left. Seven more steps
  // bring the total to 1 s and end it too.
  for (int i = 0; i < 3; ++i) Step(0.1f);
  EXPECT_EQ(source->OneShotCount(), 1u);
  EXPECT_TRUE(source->IsPlaying());
  for (int i = 0; i < 7; ++i) Step(0.1f);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Output().Count(AudioVoiceEventKind::Finished), 2u);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndPlayRestarts) {
  source->Play();
  Step(0.1f);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  Step(0.1f);
  EXPECT_NEAR(source->GetTime(), 0.1f, 1e-5f);
  source->UnPause();
  Step(0.1f);
  EXPECT_NEAR(source->GetTime(), 0.2f, 1e-5f);
  source->Play();
  EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
  // One start for each Play call; UnPause carries on with the same voice and must not add another.
  EXPECT_EQ(Output().Count(AudioVoiceEventKind::Started), 2u);
  EXPECT_EQ(Output().Count(AudioVoiceEventKind::Stopped), 1u) << "the restarted voice";
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakeReplays) {
  source->playOnAwake = true;
  source->GetGameObject().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  // The object was already activated once in SetUp, so playOnAwake has to act on each activation
  // and not just on the first.
  source->GetGameObject().SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  source->GetGameObject().SetActive(false);
  LogCapture capture;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(capture.Contains("disabled source"));
}

TEST_F(AudioSourceTest, PlayWithoutClipWarnsOnce) {
  source->clip = nullptr;
  LogCapture capture;
  source->Play();
  source->Play();
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, EffectiveVolumeTakesMixerMuteAndDistance) {
  // This mixer is local and dies before the fixture's world. That is why the source's group is set
  // back to null once the mixer checks are done.
  AudioMixer mixer;
  std::string error;
  ASSERT_TRUE(mixer.LoadFromJson(
      R"({"groups": [{"name": "Master"}, {"name": "Sfx"}], "exposed": [{"name": "sound", "group": "Sfx"}]})", "m.json",
      error));
  source->outputAudioMixerGroup = mixer.FindGroup("Sfx");
  source->volume = 0.8f;
  EXPECT_FLOAT_EQ(source->GetEffectiveVolume(), 0.8f);
  mixer.SetFloat("sound", -80.0f);
  EXPECT_FLOAT_EQ(source->GetEffectiveVolume(), 0.0f);
  mixer.SetFloat("sound", 0.0f);
  source->mute = true;
  EXPECT_FLOAT_EQ(source->GetEffectiveVolume(), 0.0f);
  source->mute = false;
  source->outputAudioMixerGroup = nullptr;

  GameObject* ears = Make("Ears");
  ears->AddComponent<AudioListener>();
  source->spatialBlend = 1.0f;
  source->minDistance = 1.0f;
  source->maxDistance = 10.0f;
  source->GetTransform().SetPosition(Vector3(4, 0, 0));
  // The default rolloff gives minDistance / distance, 1 / 4 here. The linear one falls from 1 at
  // minDistance to 0 at maxDistance: 1 - (4 - 1) / (10 - 1), about 0.667.
  EXPECT_FLOAT_EQ(source->DistanceGain(), 0.25f);
  source->rolloffMode = AudioRolloffMode::Linear;
  EXPECT_NEAR(source->DistanceGain(), 1.0f - 3.0f / 9.0f, 1e-6f);
  source->spatialBlend = 0.0f;
  EXPECT_FLOAT_EQ(source->DistanceGain(), 1.0f);
}

}  // namespace
