#pragma once
// What the clip banks share: playing one entry of a clip list, or one clip of
// a bank drawn at random (every clip equally likely), once through the sound
// pool. A missing entry, an empty bank or a game without a pool is logged
// once per bank and per cause, and plays nothing.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace game {

using ClipBank = std::vector<engine::Ref<engine::AudioClip>>;

class SoundBankBase : public engine::Component {
 public:
  // One clip of `bank`, drawn at random; null for an empty bank.
  static engine::AudioClip* PickRandomClip(const ClipBank& bank);

 protected:
  // Entry `order` of `clips`; `what` names the list in the log.
  void PlayEntry(const ClipBank& clips, int order, const char* what, const engine::Vector3& position);
  void PlayRandom(const ClipBank& bank, const char* what, const engine::Vector3& position);
  void PlayClip(engine::AudioClip* clip, const char* what, const engine::Vector3& position);

 private:
  void WarnOnce(const std::string& key, const std::string& text);
  std::unordered_set<std::string> warned_;
};

}  // namespace game
