/*
 * Resolves a list entry or a random draw to one clip and sends it to the pool. PlayEntry and
 * PlayRandom both end in PlayClip, where a missing clip or pool is noticed.
 */
#include "Sound/SoundBankBase.h"

#include "Sound/SoundPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace game {

engine::AudioClip* SoundBankBase::PickRandomClip(const ClipBank& bank) {
  if (bank.empty()) return nullptr;
  // The upper bound has to be exclusive: a bank of 3 needs an index of 0, 1 or 2.
  return bank[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bank.size())))].Get();
}

void SoundBankBase::WarnOnce(const std::string& key, const std::string& text) {
  // insert reports true only for a new key, so the key decides what counts as the same problem.
  if (warned_.insert(key).second) engine::Log::Warning("{}", text);
}

void SoundBankBase::PlayClip(engine::AudioClip* clip, const char* what, const engine::Vector3& position) {
  if (!clip) {
    WarnOnce(std::string("clip:") + what,
             GetGameObject().GetName() + ": '" + what + "' has no clip to play; that sound is off");
    return;
  }
  // The key names no bank, so a missing pool is logged once for the whole component.
  if (!SoundPool::PlayThroughPool(clip, position)) {
    WarnOnce("pool", GetGameObject().GetName() + ": no SoundPool in the game; its sounds are off");
  }
}

void SoundBankBase::PlayEntry(const ClipBank& clips, int order, const char* what, const engine::Vector3& position) {
  if (order < 0 || static_cast<size_t>(order) >= clips.size()) {
    // The number is part of the key, so entries 30 and 31 of one list each get their own warning.
    WarnOnce(std::string("order:") + what + std::to_string(order),
             GetGameObject().GetName() + ": '" + what + "' has no entry " + std::to_string(order) + " (" +
                 std::to_string(clips.size()) + " entries); nothing plays");
    return;
  }
  PlayClip(clips[static_cast<size_t>(order)].Get(), what, position);
}

void SoundBankBase::PlayRandom(const ClipBank& bank, const char* what, const engine::Vector3& position) {
  PlayClip(PickRandomClip(bank), what, position);
}

}  // namespace game
