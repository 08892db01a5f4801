/*
 * Tracks enabled listeners in the order they were enabled, plus one master volume shared by the
 * whole process. The last live entry is the current listener, so disabling it hands the role back
 * to the one enabled before it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<Ref<AudioListener>>& Enabled() {
  static std::vector<Ref<AudioListener>> listeners;
  return listeners;
}
float& MasterVolume() {
  static float volume = 1.0f;
  return volume;
}
}  // namespace

void AudioListener::OnEnable() { Enabled().emplace_back(this); }

void AudioListener::OnDisable() {
  auto& list = Enabled();
  // Also sweeps out references whose listener is already gone.
  std::erase_if(list, [this](const Ref<AudioListener>& r) { return !r || r.Get() == this; });
}

AudioListener* AudioListener::Current() {
  // Dead entries are trimmed at the end alone; one further down does not affect the answer and can
  // wait.
  auto& list = Enabled();
  while (!list.empty() && !list.back()) list.pop_back();
  return list.empty() ? nullptr : list.back().Get();
}

float AudioListener::GetVolume() { return MasterVolume(); }
void AudioListener::SetVolume(float volume) { MasterVolume() = Mathf::Clamp01(volume); }

}  // namespace engine
