// The loaders of standalone text: behaviour trees, animator controllers,
// mixers, clip lists, physics, project and navigation build settings, and the
// WAVE reader (bytes rather than text). The
// first byte chooses the loader; each either loads or fails with an error
// naming the source, and never throws.

#include "FuzzSupport.h"
#include "engine/ai/BehaviorTreeAsset.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavReader.h"
#include "engine/core/ProjectSettings.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/physics/PhysicsSettings.h"

#include <cmath>

namespace {

// The rfind call with position 0 is a starts-with test: "fuzz.json: bad value" passes, "bad value
// in fuzz.json" does not. The error is ignored when ok is true.
void ExpectNamed(bool ok, const std::string& error) {
  fuzz::Check(ok || error.rfind("fuzz.json", 0) == 0, "error does not name the source: " + error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InitWithAllTypes();
  // An empty input has no selector byte, and size - 1 below would wrap around.
  if (size == 0) return 0;
  const std::string text(fuzz::AsText(data + 1, size - 1));
  std::string error;
  // The remainder picks the case. A first byte of 15 gives 7, the WAVE reader; 14 gives 6, which
  // has no case of its own and goes to the navigation settings in default.
  switch (data[0] % 8) {
    case 0: {
      engine::BehaviorTreeAssetResult tree = engine::BehaviorTreeAsset::LoadFromJson(text, "fuzz.json");
      // Error() is asked for only after a failure; a success passes an empty string, which
      // ExpectNamed ignores.
      ExpectNamed(tree.Ok(), tree.Ok() ? std::string() : tree.Error());
      break;
    }
    case 1: {
      engine::AnimatorControllerLoadResult controller = engine::AnimatorController::LoadFromJson(text, "fuzz.json");
      ExpectNamed(controller.Ok(), controller.Ok() ? std::string() : controller.Error());
      break;
    }
    case 2: {
      engine::AudioMixer mixer;
      engine::Status loaded = mixer.Load(text, "fuzz.json");
      ExpectNamed(loaded.Ok(), loaded.Ok() ? std::string() : loaded.Error());
      break;
    }
    case 3: {
      engine::AudioClipLibrary clips;
      // The error parameter is bound by reference, so ExpectNamed reads the text that the load has
      // just written, whichever argument is evaluated first.
      ExpectNamed(clips.LoadFromJson(text, "fuzz.json", error), error);
      for (const auto& clip : clips.Clips()) fuzz::Check(std::isfinite(clip->GetLength()), "clip length not finite");
      break;
    }
    case 4: {
      engine::PhysicsSettings physics;
      const bool ok = physics.LoadFromJsonText(text, "fuzz.json", error);
      ExpectNamed(ok, error);
      // Checked after a failed load too, so a refused file must not leave an infinite or NaN
      // gravity behind.
      fuzz::Check(
          std::isfinite(physics.gravity.x) && std::isfinite(physics.gravity.y) && std::isfinite(physics.gravity.z),
          "gravity not finite");
      break;
    }
    case 5: {
      // This object is shared by the whole process, unlike the local ones in the other cases, so
      // whatever a load changes would carry over into the next input.
      engine::ProjectSettings& project = engine::ProjectSettings::Get();
      ExpectNamed(project.LoadFromJsonText(text, "fuzz.json", error), error);
      project.Reset();  // the next input starts from the built-in layers again
      break;
    }
    case 7: {
      std::vector<float> samples;
      engine::Result<engine::WavReader::Format> wav = engine::WavReader::Read(text, "fuzz.json", &samples);
      ExpectNamed(wav.Ok(), wav.Ok() ? std::string() : wav.Error());
      if (wav.Ok()) {
        fuzz::Check(wav->frames > 0 && wav->channels >= 1 && wav->channels <= 8, "format out of range");
        // Samples are counted per channel: 100 frames of 2 channels must give 200 values. Both
        // factors are widened before multiplying, so the product is not computed in a narrower
        // type.
        fuzz::Check(samples.size() == static_cast<size_t>(wav->frames) * static_cast<size_t>(wav->channels),
                    "sample count does not match the frames");
        // A NaN fails both comparisons, so this check rejects it as well.
        for (float v : samples) fuzz::Check(v >= -1.0f && v <= 1.0f, "sample outside [-1, 1]");
      }
      break;
    }
    default: {
      engine::NavMeshBuildSettingsResult nav = engine::ParseNavMeshBuildSettings(text, "fuzz.json");
      ExpectNamed(nav.Ok(), nav.Ok() ? std::string() : nav.Error());
      break;
    }
  }
  return 0;
}
