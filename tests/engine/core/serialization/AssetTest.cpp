// Data assets: found by id, loaded lazily, naming each other, OnEnable once,
// errors that name the file.

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/TestContent.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Calls;
using enginetest::TestAsset;

namespace {

// Runs the asset database against JSON files that each test writes into a temporary content
// folder. An asset's id is its path below assets/ without the extension, and Find turns that id
// into a loaded object on first use. SetUp clears the shared call log and registers the test types
// before a test writes anything, because a file's "type" is looked up by name in the registry. The
// tests follow an asset from file to object, through references between assets, failed loads and
// use from a scene.
class AssetTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Calls().clear();
    enginetest::RegisterTestTypes(TypeRegistry::Instance());
  }
  // The first call creates the database and later calls return the same one, so loaded assets
  // persist for the whole test.
  AssetDatabase& Assets() { return world->GetOrAddSystem<AssetDatabase>(); }
  enginetest::TempContent content;
};

TEST_F(AssetTest, LoadsByIdLazilyWithCrossReferencesAndEnablesOnce) {
  content.Write("assets/shared/A.json",
                R"({"type": "TestAsset", "fields": {"number": 5, "next": {"asset": "shared/B"}}})");
  content.Write("assets/shared/B.json",
                R"({"type": "TestAsset", "fields": {"text": "bee", "next": {"asset": "shared/A"}}})");
  EXPECT_EQ(Assets().LoadedCount(), 0u);
  // Finding A loads B through "next", and B names A while A is still unfinished. That inner
  // reference must resolve to the object under construction; starting a second load would never
  // end.
  auto* a = Assets().Find<TestAsset>("shared/A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->number, 5);
  EXPECT_EQ(a->GetName(), "A");
  EXPECT_EQ(a->AssetId(), "shared/A");
  ASSERT_TRUE(a->next);
  EXPECT_EQ(a->next->text, "bee");
  EXPECT_EQ(a->next->next.Get(), a) << "a cycle of assets resolves";
  EXPECT_EQ(a->next->number, 1) << "unset fields keep the constructor default";
  EXPECT_EQ(Assets().Find("shared/A"), a);
  EXPECT_EQ(Assets().Find("shared/B"), a->next.Get());
  // The Find calls above hit assets already loaded, so they must not enable them again.
  EXPECT_EQ(a->enableCount, 1);
  EXPECT_EQ(a->next->enableCount, 1);
  // B finished first (A waited for it), and each saw its fields set.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"enable shared/B next=shared/A", "enable shared/A next=shared/B"}));
}

TEST_F(AssetTest, LoadAllAndFindByType) {
  content.Write("assets/x/One.json", R"({"type": "TestAsset", "fields": {"number": 1}})");
  content.Write("assets/Two.json", R"({"type": "TestAsset", "fields": {"number": 2}})");
  EXPECT_TRUE(Assets().LoadAll());
  auto all = Assets().FindAllOfType<TestAsset>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(Assets().FindAllOfType(*TypeRegistry::Instance().Find("DataAsset")).size(), 2u)
      << "a query by a base type finds its subtypes";
  for (TestAsset* t : all) EXPECT_EQ(t->enableCount, 1);
  // No file stands behind this id. Create enables the asset at once and stores it where Find
  // looks.
  TestAsset* made = Assets().Create<TestAsset>("runtime/Made");
  EXPECT_EQ(made->enableCount, 1);
  EXPECT_EQ(Assets().Find("runtime/Made"), made);
}

struct AssetError {
  const char* text;
  const char* fragment;
};

TEST_F(AssetTest, BrokenAssetsReportTheFileAndReadAsMissing) {
  const AssetError cases[] = {
      {R"({"type": "Nope", "fields": {}})", "assets/bad/Asset.json: unknown type 'Nope'"},
      {R"({"type": "Probe"})", "assets/bad/Asset.json: type 'Probe' is not a data-asset type"},
      {R"({"type": "TestAsset", "fields": {"number": "x"}})",
       "assets/bad/Asset.json: object 'bad/Asset', field 'number': expected an integer"},
      {R"({"type": "TestAsset", "fields": {"next": {"ref": "local"}}})", "file-local reference 'local' is not allowed"},
      {R"({"type": "TestAsset", "fields": {"next": {"asset": "bad/Ghost"}}})", "data asset 'bad/Ghost' does not exist"},
      {R"({"type": "TestAsset", )", "assets/bad/Asset.json: not valid JSON"},
  };
  for (const AssetError& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case reuses the id bad/Asset, and a failure is remembered, so each needs a new World
    // with an empty database.
    auto local = std::make_unique<World>();
    local->MakeCurrent();
    content.Write("assets/bad/Asset.json", c.text);
    LogCapture capture;
    AssetDatabase& db = local->GetOrAddSystem<AssetDatabase>();
    EXPECT_EQ(db.Find("bad/Asset"), nullptr);
    EXPECT_TRUE(capture.Contains(c.fragment, LogLevel::Error))
        << (capture.Records().empty() ? "no log" : capture.Records()[0].text);
    // Counted after the first Find, so the second lookup must return null without adding an error.
    const size_t errors = capture.Count(LogLevel::Error);
    EXPECT_EQ(db.Find("bad/Asset"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), errors) << "a failed asset is reported once";
    // The local world goes first, then the fixture's world becomes current again for the next
    // steps and teardown.
    local.reset();
    world->MakeCurrent();
  }
  LogCapture capture;
  EXPECT_EQ(Assets().Find("no/Such"), nullptr);
  EXPECT_TRUE(capture.Contains("assets/no/Such.json: file not found", LogLevel::Error));
}

TEST_F(AssetTest, ScenesReferenceAssetsByIdAndShareThem) {
  content.Write("assets/shared/Flag.json", R"({"type": "TestAsset", "fields": {"number": 3}})");
  content.WriteBuildList({"S"});
  content.Write("scenes/S.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "fields": {"asset": {"asset": "shared/Flag"}}}]},
      {"name": "B", "components": [{"type": "Probe", "fields": {"asset": {"asset": "shared/Flag"}}}]}]})");
  // The result is checked straight away, so the load must be complete when LoadScene returns.
  auto op = world->GetSceneManager().LoadScene("S");
  ASSERT_FALSE(op->Failed()) << op->Error();
  auto probes = FindObjectsOfType<enginetest::Probe>();
  ASSERT_EQ(probes.size(), 2u);
  // Two components naming one id hold the same object, which is why it was enabled once and not
  // twice.
  EXPECT_EQ(probes[0]->asset.Get(), probes[1]->asset.Get());
  EXPECT_EQ(probes[0]->asset->number, 3);
  EXPECT_EQ(probes[0]->asset->enableCount, 1);
}

}  // namespace
