/*
 * Shows and hides the marker purely by scaling its transform; both calls share one tween handle,
 * so a new call first ends the growth still running.
 */
#include "Human/Enemy/BossSkillRange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/tween/Tweens.h"

namespace game {

void BossSkillRange::Describe(engine::TypeBuilder<BossSkillRange>& /*type*/) {}

void BossSkillRange::DisplaySkillRange(const engine::Vector3& position, float max_size) {
  if (!selfTransform) return;
  tween.Kill();
  selfTransform->SetPosition(position);
  tween = engine::Tweens::Scale(*selfTransform, engine::Vector3{max_size, max_size, max_size}, kGrowSeconds);
}

// The tween is stopped before the scale is zeroed, otherwise it would grow the marker back.
void BossSkillRange::HideSkillRange() {
  tween.Kill();
  tween = {};
  if (selfTransform) selfTransform->SetLocalScale(engine::Vector3{0, 0, 0});
}

}  // namespace game
