#pragma once
// Keeps only the island the player is nearest to active, and reports where the
// player is. Both count physics steps: the island is looked up on the first
// step and then every 51, the position is reported on step 1,001 and then
// every 1,000 (the report counter is a float raised by 0.02 a step, so the
// count holds whatever the step length). Both pause while the player enters a
// dungeon. The first instance stays for the whole run.

#include "EventData/EventDataTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace game {

class PlayerCharacter;

class DontDestroyLoadManager final : public engine::Component {
 public:
  static constexpr float kReportStep = 0.02f;
  static constexpr float kReportAfter = 20.0f;
  static void Describe(engine::TypeBuilder<DontDestroyLoadManager>& type);
  static inline engine::Ref<DontDestroyLoadManager> instance;

  std::vector<engine::Ref<engine::GameObject>> island_0, island_1, island_2;
  engine::Ref<PlayerCharacter> player;
  int perFrame = 50;
  int current_frame = 51;
  int last_island_order = -1;
  int temp_int = 0;
  engine::Ref<EventDataCharacterPositionGameEvent> event_player_pos;
  float time_count = 0.0f;

  void ShowIslandPlayerInside(int order);
  void HidePartOfIsland(int order);
  void HideAllMainMap();
  void ShowAllMainMap();
  // The object list of island `order`; null outside 0..2.
  std::vector<engine::Ref<engine::GameObject>>* IslandList(int order);

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  static void SetListActive(std::vector<engine::Ref<engine::GameObject>>& list, bool active);
};

}  // namespace game
