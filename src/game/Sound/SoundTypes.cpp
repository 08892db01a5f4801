/*
 * Binds the sound enum and component classes to the names by which the type registry knows them.
 * RegisterSoundTypes makes one pass over the given registry and keeps no state of its own.
 */
#include "Sound/SoundTypes.h"

#include "Sound/BGMusicManager.h"
#include "Sound/EnemySoundController.h"
#include "Sound/GetLandType.h"
#include "Sound/LandType.h"
#include "Sound/MusicToggle.h"
#include "Sound/PlayerHitSoundPlayer.h"
#include "Sound/PlayerLandTypeDetector.h"
#include "Sound/PlayerSoundPlayer.h"
#include "Sound/SoundPool.h"
#include "Sound/SoundToggle.h"

namespace game {

void RegisterSoundTypes(engine::TypeRegistry& r) {
  r.RegisterEnum<LandType>(
      "LandType",
      {{"None", LandType::None}, {"Dirt", LandType::Dirt}, {"Grass", LandType::Grass}, {"Wood", LandType::Wood}});
  // The shared base of MusicToggle and SoundToggle is registered ahead of both; SoundToggle's own
  // description refers back to it.
  r.Register<MixerSwitch>("MixerSwitch");
  r.Register<MusicToggle>("MusicToggle");
  r.Register<SoundToggle>("SoundToggle");
  r.Register<SoundPool>("SoundPool");
  r.Register<PlayerSoundPlayer>("PlayerSoundPlayer");
  r.Register<PlayerHitSoundPlayer>("PlayerHitSoundPlayer");
  r.Register<EnemySoundController>("EnemySoundController");
  r.Register<BGMusicManager>("BGMusicManager");
  r.Register<GetLandType>("GetLandType");
  r.Register<PlayerLandTypeDetector>("PlayerLandTypeDetector");
}

}  // namespace game
