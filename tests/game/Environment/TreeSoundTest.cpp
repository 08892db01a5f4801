// A felled tree's sounds come from its manager's banks, any clip of a bank, the last one included.

#include "game/Sound/SoundFixture.h"

#include "Environment/TreeManager.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class TreeSoundTest : public gametest::SoundFixture {};

TEST_F(TreeSoundTest, EveryClipOfABankIsHeardTheLastOneIncluded) {
  MakePool(4);
  const std::vector<engine::Ref<engine::AudioClip>> bank{MakeClip("wood_a", 0.01f), MakeClip("wood_b", 0.01f),
                                                         MakeClip("wood_c", 0.01f)};
  engine::Random::InitState(11);
  std::set<std::string> heard;
  for (int i = 0; i < 120; ++i) {
    game::TreeManager::PlayRandom(bank, {0, 0, 0});
    Step(0.05f);
    for (const std::string& name : Started()) heard.insert(name);
    Output().Clear();
  }
  EXPECT_EQ(heard, (std::set<std::string>{"wood_a", "wood_b", "wood_c"}));
  // An empty bank is silent.
  game::TreeManager::PlayRandom({}, {0, 0, 0});
  Step(0.05f);
  EXPECT_TRUE(Started().empty());
}

}  // namespace
