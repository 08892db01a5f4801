#include "_Global/GlobalVariables.h"

#include "engine/math/Random.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

int GlobalVariables::CalculateEXPReceive(int min_exp, int max_exp) {
  return engine::Random::Range(min_exp, max_exp + 1);
}

int GlobalVariables::CalculateGoldReceive(int min_gold, int max_gold) {
  return engine::Random::Range(min_gold, max_gold + 1);
}

float GlobalVariables::AttackSpeedToAnimationSpeed(float attackSpeed) { return 1.0f / attackSpeed; }

bool GlobalVariables::IsLayerInLayerMask(int layer, engine::LayerMask mask) {
  // Only the low five bits pick the bit, so any int is safe: layer 38 tests bit 6.
  const uint32_t bit = static_cast<uint32_t>(layer) & 31u;
  return (static_cast<uint32_t>(mask.value) >> bit & 1u) != 0;
}

std::string GlobalVariables::FormatNumberWithCommas(int number) {
  // Group the digits only, so a negative amount never reads "-.100".
  const bool negative = number < 0;
  const std::string digits = negative ? std::to_string(-static_cast<int64_t>(number)) : std::to_string(number);
  std::string result;
  int counter = 1;
  for (size_t i = digits.size(); i-- > 0;) {
    result.insert(result.begin(), digits[i]);
    if (i != 0 && counter % 3 == 0) result.insert(result.begin(), '.');
    ++counter;
  }
  return negative ? "-" + result : result;
}

float GlobalVariables::NormalizeAngle(float angle) {
  float r = std::fmod(angle, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative remainder plus 360 rounds to 360 itself, outside [0, 360).
  if (r >= 360.0f) r = 0.0f;
  return r;
}

bool GlobalVariables::CheckIsLeft(float angle1, float angle2) {
  // Each product is rounded to float on its own (the build never contracts to
  // fused multiply-adds), so x86-64 and arm64 agree bit for bit.
  const float a1 = angle1 * 0.017453292f;
  const float a2 = angle2 * 0.017453292f;
  volatile float left = std::cos(a1) * std::sin(a2);
  volatile float right = std::sin(a1) * std::cos(a2);
  return left - right > 0.0f;
}

engine::Vector3 GlobalVariables::CalculateIntersectionWithGround(const engine::Vector3& origin,
                                                                 const engine::Vector3& direction, float groundY) {
  if (std::fabs(direction.y) < std::numeric_limits<float>::denorm_min()) return {0, 0, 0};
  const float t = (groundY - origin.y) / direction.y;
  return origin + direction * t;
}

}  // namespace game
