#pragma once
// The headless output: plays nothing, remembers every voice event so tests
// and the headless summary can see what sounded.

#include "engine/audio/IAudioOutput.h"

#include <vector>

namespace engine {

class NullAudioOutput final : public IAudioOutput {
 public:
  void OnVoiceEvent(const AudioVoiceEvent& event) override { events_.push_back(event); }

  const std::vector<AudioVoiceEvent>& Events() const { return events_; }
  size_t Count(AudioVoiceEventKind kind) const {
    size_t n = 0;
    for (const auto& e : events_) n += e.kind == kind ? 1u : 0u;
    return n;
  }
  void Clear() { events_.clear(); }

 private:
  std::vector<AudioVoiceEvent> events_;
};

}  // namespace engine
