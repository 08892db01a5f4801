#pragma once
// The test level: a 40 m floor with a wall across its middle and a raised
// block off its east edge that no ramp reaches.

#include "engine/navigation/NavMeshArea.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSourceGeometry.h"

#include <gtest/gtest.h>

namespace navtest {

inline engine::NavMeshBuildSettings TestSettings() {
  engine::NavMeshBuildSettings s;
  s.agentRadius = 0.5f;
  s.agentHeight = 2.0f;
  s.agentClimb = 0.4f;
  s.cellSize = 0.25f;
  s.cellHeight = 0.1f;
  return s;
}

inline engine::NavMeshSourceGeometry TestGeometry() {
  using engine::Vector3;
  engine::NavMeshSourceGeometry g;
  g.AddBox(Vector3(0, -0.1f, 0), Vector3(40, 0.2f, 40));  // floor, top at 0
  g.AddBox(Vector3(0, 1.5f, 0), Vector3(2, 3, 24), engine::Quaternion::identity,
           engine::NavMeshArea::kNotWalkable);    // wall x -1..1, z -12..12
  g.AddBox(Vector3(30, 1, 0), Vector3(6, 2, 6));  // block, top at 2
  return g;
}

inline std::shared_ptr<const engine::NavMeshData> BuildTestMesh(int tileSize = 0) {
  engine::NavMeshBuildSettings s = TestSettings();
  s.tileSize = tileSize;
  engine::NavMeshDataResult r = engine::NavMeshBuilder::Build(TestGeometry(), s, "test level");
  EXPECT_TRUE(r.Ok()) << r.error;
  return r.data;
}

}  // namespace navtest
