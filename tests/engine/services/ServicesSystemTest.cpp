#include "support/WorldFixture.h"

#include "engine/core/Time.h"
#include "engine/services/ServicesSystem.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using enginetest::WorldFixture;

TEST_F(WorldFixture, ServicesAdvanceWithUnscaledFrameTimeAndDrainFirst) {
  ServiceSettings settings;  // named: GCC 12 misreads a temporary default here
  auto services = std::make_shared<Services>(settings);
  ServicesSystem::AttachToCurrentWorld(services);
  EXPECT_EQ(ServicesSystem::Get(), services.get());

  int drained = 0;
  services->dispatcher.Post([&] { ++drained; });
  Time::SetTimeScale(0.0f);  // service latencies are real time: a paused game still hears the network
  Step(0.25f);
  EXPECT_EQ(drained, 1);
  EXPECT_NEAR(services->clock.Now(), 0.25, 1e-9);
}

TEST_F(WorldFixture, NoServicesAttachedReadsAsNull) { EXPECT_EQ(ServicesSystem::Get(), nullptr); }
