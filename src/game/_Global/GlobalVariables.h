#pragma once
// The game's global table: constants, layer numbers and tags, UI sizes, the
// cached frame times and camera references, and small stateless helpers.

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class Transform;
class Camera;
class NavMeshAgent;
}  // namespace engine

namespace game {

class ThirdPersonOrbitCam;

struct GlobalVariables {
  static inline float Default_Gravity = -20.0f;
  static inline float delayRespawnTime = 5.0f;
  static inline float delayBossRespawnTime = 60.0f;
  static inline int unique_transparent_key = 0;
  static inline int playerLayerNumber = 6;
  static inline int groundLayerNumber = 13;
  static inline engine::Vector3 vector3Zero{0, 0, 0};
  static inline engine::Vector3 vector3One{1, 1, 1};
  static inline engine::Vector3 vector3Forward{0, 0, 1};
  static inline engine::Vector3 vector3Up{0, 1, 0};
  static inline engine::Vector3 vector3Down{0, -1, 0};
  static inline engine::Vector2 size_small_weapon{93, 93};
  static inline engine::Vector2 size_big_weapon{118, 118};
  static inline engine::Vector3 off_set_hit_pos_human{0, 1, 0};
  static inline float min_hp_slider_value = 0.11f;
  static inline engine::Color colorWhite{1, 1, 1, 1};
  // Filled by the orbit camera on its first frame; empty before.
  static inline engine::Ref<engine::Camera> mainCamera;
  static inline engine::Ref<engine::Transform> mainCameraTransform;
  static inline engine::Ref<ThirdPersonOrbitCam> thirdPersonCamera;
  static inline float deltaTime = 0.0f;
  static inline float fixed_deltaTime = 0.0f;

  static constexpr const char* Tag_Player = "Player";
  static constexpr const char* Tag_Enemy = "Enemy";
  static constexpr const char* Tag_Boat = "Boat";
  static constexpr const char* Tag_Ground = "Ground";
  static constexpr const char* Tag_Object_Transparent = "PropTransparent";
  static constexpr const char* Tag_InteractableObject = "InteractableObject";
  static constexpr const char* Empty_Item_Unique_ID = "empty_slot_item";

  // Uniform draw from min to max, both included.
  static int CalculateEXPReceive(int min_exp, int max_exp);
  static int CalculateGoldReceive(int min_gold, int max_gold);
  static float AttackSpeedToAnimationSpeed(float attackSpeed);
  // 0 when the player's screen x is at or left of the target's, 1 when right of
  // it, -1 when undecidable (no camera, or a coordinate that is not a number).
  static int CompareLeftRight(const engine::Vector3& playerPosition, const engine::Vector3& targetPosition);
  static bool IsLayerInLayerMask(int layer, engine::LayerMask mask);
  static std::string FormatNumberWithCommas(int number);
  static float NormalizeAngle(float angle);
  static bool CheckIsLeft(float angle1, float angle2);
  static bool IsDestinationReachable(engine::NavMeshAgent* agent, const engine::Vector3& destination);
  static engine::Vector3 CalculateIntersectionWithGround(const engine::Vector3& origin,
                                                         const engine::Vector3& direction, float groundY);
};

}  // namespace game
