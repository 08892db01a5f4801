#pragma once
// What the trees of a scene share: which layers are skills, and the sound banks of felling.

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace game {

class TreeManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TreeManager>& type);
  engine::LayerMask SkillLayer;
  std::vector<engine::Ref<engine::AudioClip>> broken_clips, leaves_clips, wood_clips;

  // A clip drawn uniformly from `bank` (the last one included), played through the sound pool.
  static void PlayRandom(const std::vector<engine::Ref<engine::AudioClip>>& bank, const engine::Vector3& at);
  // Whether `other` fells a tree: a skill object whose skill may, never the player's own body.
  static bool IsFellingHit(const engine::Collider& other);
};

}  // namespace game
