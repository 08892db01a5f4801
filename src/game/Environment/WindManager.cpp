/*
 * Moves a single wind effect to a new random spot near the player and replays it. Start finds the
 * player if none is assigned and launches the endless Gusts routine, which waits before each
 * PlaceGust, so the first gust comes 3 s in.
 */
#include "Environment/WindManager.h"

#include "Human/Player/PlayerCharacter.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"

namespace game {

float WindManager::GetRandomInRanges(float min, float max) {
  // With 10 and 20 the result lies in -20 to -10 or 10 to 20, which keeps a gust at least 10 away
  // from the player on both x and z.
  if (engine::Random::value() < 0.5f) return engine::Random::Range(-max, -min);
  return engine::Random::Range(min, max);
}

void WindManager::Start() {
  if (!player) player = engine::FindObjectOfType<PlayerCharacter>();
  StartCoroutine(Gusts());
}

engine::Routine WindManager::Gusts() {
  for (;;) {
    co_await WFS_Gust;
    PlaceGust();
  }
}

void WindManager::PlaceGust() {
  engine::Transform* wind = wind_transform.Get();
  const PlayerCharacter* p = player.Get();
  // Checked before the first draw, so a skipped gust uses up no random numbers.
  if (!wind || !p) return;
  const engine::Vector3 at = p->GetTransform().GetPosition();
  // Drawn in this order, so a seeded run places the same gusts.
  const float x = at.x + GetRandomInRanges(min_width, max_width);
  const float y = at.y + engine::Random::Range(min_height, max_height);
  const float z = at.z + GetRandomInRanges(min_width, max_width);
  wind->SetLocalPosition({x, y, z});
  // With a minimum of 0 the two ranges meet, giving a z angle anywhere from -359 to 359 degrees.
  temp_localEuler = {90.0f, 0.0f, GetRandomInRanges(0.0f, 359.0f)};
  wind->SetLocalEulerAngles(temp_localEuler);
  if (wind_particle) wind_particle->Play();
}

void WindManager::Describe(engine::TypeBuilder<WindManager>& type) {
  type.Field("wind_object", &WindManager::wind_object)
      .Field("wind_transform", &WindManager::wind_transform)
      .Field("wind_particle", &WindManager::wind_particle)
      .Field("player", &WindManager::player)
      .Field("min_height", &WindManager::min_height)
      .Field("max_height", &WindManager::max_height)
      .Field("min_width", &WindManager::min_width)
      .Field("max_width", &WindManager::max_width);
}

}  // namespace game
