#pragma once
// Test fixture: a fresh world per test, stepped with exact frame lengths.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
  }
  void TearDown() override { world.reset(); }

  // One frame of `dt` seconds (default: exactly one fixed step).
  void Step(float dt = 0.02f) { world->Frame(dt); }
  void Steps(int frames, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) world->Frame(dt);
  }
  void Simulate(float seconds, float dt = 0.02f) { world->Simulate(seconds, dt); }

  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = world->CreateGameObject(name);
    if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
    return go;
  }

  std::unique_ptr<engine::World> world;
};

// A shared journal that components write their lifecycle calls into.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
  size_t IndexOf(const std::string& line) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return i;
    return lines.size();
  }
  size_t Count(const std::string& line) const {
    size_t n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }
};

}  // namespace enginetest
