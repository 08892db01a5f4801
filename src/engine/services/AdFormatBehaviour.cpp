/*
 * Turns tuning values and a seeded generator into load and show outcomes. Injected failures are
 * used up one per decision and come before the fill draw, so a load that consumes one leaves the
 * random sequence where it was.
 */
#include "engine/services/AdFormatBehaviour.h"

namespace engine {

AdFormatBehaviour::AdFormatBehaviour(AdFormat format, const AdFormatSettings& settings, uint64_t networkSeed)
    : format_(format), settings_(settings) {
  Reseed(networkSeed);
}

void AdFormatBehaviour::Reseed(uint64_t networkSeed) {
  // Each format draws from its own stream, so banner refreshes do not shift the
  // interstitial's fill sequence.
  const uint64_t stream = static_cast<uint64_t>(format_) + 1;
  random_.seed(networkSeed ^ (stream * 0x9E3779B97F4A7C15ull));
}

double AdFormatBehaviour::NextUniform() {
  // The top 53 bits, as many as a double's significand holds, are scaled by 2^-53, so the result
  // is exact and stays below 1.
  return static_cast<double>(random_() >> 11) * (1.0 / 9007199254740992.0);  // [0, 1)
}

AdFormatBehaviour::Decision AdFormatBehaviour::DecideLoad(int noFillCode) {
  if (settings_.neverAnswers) return {Kind::Never, 0};
  if (settings_.failNextLoads > 0) {
    --settings_.failNextLoads;
    return {Kind::Failure, settings_.loadFailureCode};
  }
  // With a draw in [0, 1), a rate of 1 always fills and a rate of 0 never does.
  if (NextUniform() < settings_.fillRate) return {Kind::Answer, 0};
  return {Kind::Failure, noFillCode};
}

AdFormatBehaviour::Decision AdFormatBehaviour::DecideShow() {
  if (settings_.neverAnswers) return {Kind::Never, 0};
  if (settings_.failNextShows > 0) {
    --settings_.failNextShows;
    return {Kind::Failure, settings_.showFailureCode};
  }
  return {Kind::Answer, 0};
}

void AdFormatBehaviour::InjectLoadFailures(int count, int errorCode) {
  // Replaces the pending count instead of adding to it; 0 or a negative count cancels what is
  // left.
  settings_.failNextLoads = count < 0 ? 0 : count;
  settings_.loadFailureCode = errorCode;
}

void AdFormatBehaviour::InjectShowFailures(int count, int errorCode) {
  settings_.failNextShows = count < 0 ? 0 : count;
  settings_.showFailureCode = errorCode;
}

}  // namespace engine
