/*
 * Bakes the test level, sends it through a file on disk and checks that what comes back is the
 * same mesh. One test compares serialized bytes and the corners of a path found on each copy. The
 * other serializes a good mesh, damages the bytes in a different way per case, and expects each
 * load to fail with an error that names the file and the kind of damage.
 */
#include "NavTestScene.h"

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshInstance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// The process id keeps test processes running at the same time off each other's files. Within one
// process the same name gives the same path, so a test removes its file once it has been read.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("navtest_" + std::to_string(::getpid()) + "_" + name)).string();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(NavMeshDataFile, RoundTripGivesTheSamePaths) {
  auto data = navtest::BuildTestMesh(48);
  ASSERT_TRUE(data);
  const std::string path = TempPath("level.navmesh");
  ASSERT_EQ(data->SaveToFile(path), "");
  NavMeshDataResult loaded = NavMeshData::LoadFromFile(path);
  // The file goes before any assertion can end the test, so a failed load leaves nothing behind.
  // It also means the loaded mesh is used below after its file is gone.
  std::filesystem::remove(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  EXPECT_EQ(loaded.data->Serialize(), data->Serialize());
  EXPECT_FLOAT_EQ(loaded.data->Settings().agentRadius, data->Settings().agentRadius);

  std::string error;
  auto a = NavMeshInstance::Create(data, 4, error);
  auto b = NavMeshInstance::Create(loaded.data, 4, error);
  ASSERT_TRUE(a && b) << error;
  NavMeshPath pa, pb;
  ASSERT_TRUE(a->CalculatePath({-8, 0, 0}, {8, 0, 0}, -1, pa));
  ASSERT_TRUE(b->CalculatePath({-8, 0, 0}, {8, 0, 0}, -1, pb));
  // Must stop the test on a mismatch, because the loop indexes pb by the corner count of pa.
  ASSERT_EQ(pa.corners.size(), pb.corners.size());
  for (size_t i = 0; i < pa.corners.size(); ++i) EXPECT_EQ(pa.corners[i], pb.corners[i]);
}

TEST(NavMeshDataFile, DamagedFilesAreRefusedWithTheFileNamed) {
  auto data = navtest::BuildTestMesh();
  ASSERT_TRUE(data);
  const std::vector<uint8_t> good = data->Serialize();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* expect;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "shorter than its header"});
  // Half the bytes are expected to leave the header whole, so the complaint has to be about the
  // payload and not the header as in the empty case.
  cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "payload"});
  auto flipped = good;
  // XOR with a nonzero value is certain to change the byte, and the length stays right, so only
  // the checksum can tell.
  flipped[good.size() / 2] ^= 0x5a;
  cases.push_back({"flipped byte", flipped, "checksum"});
  auto magic = good;
  magic[0] = 'X';
  cases.push_back({"bad magic", magic, "magic"});
  auto version = good;
  // The error must report 99, so this depends on the version number being stored at byte 4.
  version[4] = 99;
  cases.push_back({"future version", version, "version 99"});
  auto extra = good;
  extra.push_back(0);
  cases.push_back({"trailing byte", extra, "payload"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = TempPath("broken.navmesh");
    WriteBytes(path, c.bytes);
    NavMeshDataResult r = NavMeshData::LoadFromFile(path);
    std::filesystem::remove(path);
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
  }
  NavMeshDataResult missing = NavMeshData::LoadFromFile(TempPath("missing.navmesh"));
  EXPECT_FALSE(missing.Ok());
  EXPECT_NE(missing.error.find("missing.navmesh"), std::string::npos);
}

}  // namespace
