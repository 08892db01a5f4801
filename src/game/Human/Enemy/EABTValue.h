/*
 * Holds six numbers that describe how far an enemy looks, strikes and wanders, and offers them
 * through plain getters that neither check nor convert.
 */
#pragma once
// Tuning values an enemy's behaviour tree reads (designer data only).

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class EABTValue : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EABTValue>& type);

  // Every value is 0 until something sets it.
  float search_range = 0.0f;
  float attack_range = 0.0f;
  float near_range = 0.0f;
  // Nothing here keeps the minimum at or below the maximum, so the data has to.
  float min_wander_distance = 0.0f;
  float max_wander_distance = 0.0f;
  float max_wander_degree = 0.0f;

  float SearchRange() const { return search_range; }
  float AttackRange() const { return attack_range; }
  float NearRange() const { return near_range; }
  float MinWanderDistance() const { return min_wander_distance; }
  float MaxWanderDistance() const { return max_wander_distance; }
  float MaxWanderDegree() const { return max_wander_degree; }
};

}  // namespace game
