#pragma once
// A fresh world per test with the test level's mesh live on one surface. The
// mesh is baked once per suite: every test reads it, none changes it.

#include "NavTestScene.h"
#include "support/WorldFixture.h"

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"

#include <memory>

namespace navtest {

class NavSurfaceFixture : public enginetest::WorldFixture {
 protected:
  static void SetUpTestSuite() { Mesh() = BuildTestMesh(); }
  static void TearDownTestSuite() { Mesh().reset(); }

  void SetUp() override {
    WorldFixture::SetUp();
    holder = Make("Level NavMesh");
    surface = holder->AddComponent<engine::NavMeshSurface>();
    surface->SetData(Mesh());
  }

  static std::shared_ptr<const engine::NavMeshData>& Mesh() {
    static std::shared_ptr<const engine::NavMeshData> mesh;
    return mesh;
  }

  engine::GameObject* holder = nullptr;
  engine::NavMeshSurface* surface = nullptr;
};

}  // namespace navtest
