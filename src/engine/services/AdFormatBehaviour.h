#pragma once
// The decisions a stand-in network makes for one format: does this load fill,
// does this show display. Deterministic: fill comes from the format's own seeded
// generator (portable bit arithmetic, no library distribution), and injected
// failures are plain counters.

#include "engine/services/ServiceSettings.h"

#include <cstdint>
#include <random>

namespace engine {

class AdFormatBehaviour {
 public:
  enum class Kind { Answer, Failure, Never };
  struct Decision {
    Kind kind = Kind::Answer;
    int errorCode = 0;
  };

  AdFormatBehaviour(AdFormat format, const AdFormatSettings& settings, uint64_t networkSeed);

  // Never when the format never answers; else an injected failure while any is
  // left; else a fill draw: Answer, or Failure with `noFillCode`.
  Decision DecideLoad(int noFillCode);
  // Never, an injected display failure, or Answer.
  Decision DecideShow();

  // Tests and tools may change the tuning at any time; it applies to the next decision.
  AdFormatSettings& Settings() { return settings_; }
  const AdFormatSettings& Settings() const { return settings_; }
  void InjectLoadFailures(int count, int errorCode);
  void InjectShowFailures(int count, int errorCode);
  void Reseed(uint64_t networkSeed);

 private:
  double NextUniform();

  AdFormat format_;
  AdFormatSettings settings_;
  std::mt19937_64 random_;
};

}  // namespace engine
