/*
 * Works from FixedUpdate, where two step counters decide when to look up the player's island and
 * when to raise the position event. ShowIslandPlayerInside switches the object lists and remembers
 * the order, so they are touched again only when the island changes. The other show and hide calls
 * leave last_island_order alone, and their effect therefore lasts until the player reaches a
 * different island.
 */
#include "Environment/DontDestroyLoadManager.h"

#include "Human/Player/PlayerCharacter.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void DontDestroyLoadManager::Awake() {
  if (!instance) {
    instance = this;
    engine::DontDestroyOnLoad(&GetGameObject());
    return;
  }
  // A later copy removes its whole game object, not just this component.
  if (instance.Get() != this) engine::Destroy(&GetGameObject());
}

void DontDestroyLoadManager::OnDestroy() {
  // A copy being destroyed must not clear the handle to the instance that stays.
  if (instance.Get() == this) instance = nullptr;
}

std::vector<engine::Ref<engine::GameObject>>* DontDestroyLoadManager::IslandList(int order) {
  switch (order) {
    case 0:
      return &island_0;
    case 1:
      return &island_1;
    case 2:
      return &island_2;
    default:
      return nullptr;
  }
}

void DontDestroyLoadManager::SetListActive(std::vector<engine::Ref<engine::GameObject>>& list, bool active) {
  // Held by handle: an island object may be gone with its scene.
  for (size_t i = 0; i < list.size(); ++i)
    if (engine::GameObject* go = list[i].Get()) go->SetActive(active);
}

// An order outside 0..2 is remembered but switches nothing, so the islands stay as they were.
void DontDestroyLoadManager::ShowIslandPlayerInside(int order) {
  last_island_order = order;
  if (!IslandList(order)) return;
  for (int i = 0; i < 3; ++i)
    if (i != order) SetListActive(*IslandList(i), false);
  SetListActive(*IslandList(order), true);
}

void DontDestroyLoadManager::HidePartOfIsland(int order) {
  if (auto* list = IslandList(order)) SetListActive(*list, false);
}

void DontDestroyLoadManager::HideAllMainMap() {
  for (int i = 0; i < 3; ++i) SetListActive(*IslandList(i), false);
}

void DontDestroyLoadManager::ShowAllMainMap() {
  for (int i = 0; i < 3; ++i) SetListActive(*IslandList(i), true);
}

void DontDestroyLoadManager::FixedUpdate() {
  // Searched again whenever the handle is empty.
  if (!player) player = engine::FindObjectOfType<PlayerCharacter>();
  PlayerCharacter* p = player.Get();
  if (!p || p->isEnteringDungeon) return;
  // Starting at 51 against 50 makes the first step look up at once; the reset to 0 is raised to 1
  // in the same step.
  if (current_frame > perFrame) {
    current_frame = 0;
    temp_int = p->GetSpawnPointOrder(p->GetTransform().GetLocalPosition());
    if (temp_int != last_island_order) ShowIslandPlayerInside(temp_int);
  }
  if (time_count > kReportAfter) {
    time_count = 0.0f;
    const engine::Vector3 at = p->GetTransform().GetPosition();
    // Truncated toward zero: -3.7 reports as -3.
    if (event_player_pos)
      event_player_pos->Raise(EventDataCharacterPosition{static_cast<int32_t>(at.x), static_cast<int32_t>(at.y),
                                                         static_cast<int32_t>(at.z)});
  }
  current_frame += 1;
  time_count += kReportStep;
}

void DontDestroyLoadManager::Describe(engine::TypeBuilder<DontDestroyLoadManager>& type) {
  type.Field("player", &DontDestroyLoadManager::player)
      .Field("perFrame", &DontDestroyLoadManager::perFrame)
      .Field("current_frame", &DontDestroyLoadManager::current_frame)
      .Field("event_player_pos", &DontDestroyLoadManager::event_player_pos)
      .RuntimeState("last_island_order", &DontDestroyLoadManager::last_island_order)
      .RuntimeState("time_count", &DontDestroyLoadManager::time_count);
}

}  // namespace game
