/*
 * Gives a test its own content root and a set of types that its JSON can name. TempContent
 * redirects AppPaths to a new folder, and RegisterTestTypes binds the type, field and operation
 * names used in content to the C++ members. The registered types log their callbacks and
 * operations to Calls, so tests can compare the exact order of events. That journal is shared by
 * the whole process, so a test that compares all of it must clear it first.
 */
#pragma once
// Test helpers shared by the registry and scene suites: a throw-away content
// folder and a handful of registered test types.

#include "engine/core/AppPaths.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace enginetest {

// A fresh folder under the temp directory; content root points at it while alive.
class TempContent {
 public:
  // The process id separates test processes and the counter separates folders within one process,
  // even when a single test makes several. The old root is read before it is replaced, so the
  // destructor can put it back.
  TempContent() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("engine-content-") + (info ? info->name() : "x") + "-" + std::to_string(::getpid()) +
                       "-" + std::to_string(counter++);
    // Names of parameterized tests contain '/', which would split the folder name into nested
    // folders.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(root_);
    previous_ = engine::AppPaths::ContentRoot();
    engine::AppPaths::SetContentRoot(root_.string());
  }
  // Puts the earlier root back before deleting the folder. Nested instances must therefore end in
  // reverse order of creation. The error_code form of remove_all reports failure without throwing
  // out of the destructor.
  ~TempContent() {
    engine::AppPaths::SetContentRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // A copy would delete the same folder and restore the root a second time.
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Makes the parent folders as needed and replaces a file that already exists. The temporary
  // stream closes at the end of the statement, so the text can be read back at once.
  void Write(const std::string& relative, const std::string& text) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // scenes/build.json listing `names`.
  void WriteBuildList(const std::vector<std::string>& names) const {
    // Names A and B become "A", "B"; an empty list gives an empty array.
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
    Write("scenes/build.json", "{\"scenes\": [" + list + "]}");
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::string previous_;
};

// Lifecycle and call journal; static so it outlives the world's teardown.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Logs what `next` holds at the moment OnEnable runs, which shows whether references were filled
// in before the callback.
class TestAsset : public engine::DataAsset {
 public:
  int number = 1;
  std::string text = "default";
  engine::Ref<TestAsset> next;
  // Not a registered field; it only counts OnEnable calls.
  int enableCount = 0;
  void OnEnable() override {
    ++enableCount;
    Calls().push_back("enable " + AssetId() + " next=" + (next ? next->AssetId() : std::string("none")));
  }
};

// Has a registered field for each kind of value the tests load: plain values, references to
// components, objects, transforms and assets, a list and events. The defaults are not zero or
// empty, so a test can tell an untouched field from a cleared one.
class Probe : public engine::Component {
 public:
  int value = 7;
  std::string label = "probe";
  engine::Ref<Probe> other;
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Transform> transform;
  engine::Ref<TestAsset> asset;
  std::vector<engine::Ref<Probe>> list;
  engine::Event<> onPing;
  engine::Event<int> onValue;

  void Awake() override { Calls().push_back("Awake " + GetGameObject().GetName()); }
  void OnEnable() override { Calls().push_back("OnEnable " + GetGameObject().GetName()); }
  void Start() override { Calls().push_back("Start " + GetGameObject().GetName()); }
  void OnDestroy() override { Calls().push_back("OnDestroy " + GetGameObject().GetName()); }

  void Ping() { Calls().push_back("Ping " + GetGameObject().GetName()); }
  void SetValue(int v) {
    value = v;
    Calls().push_back("SetValue " + std::to_string(v));
  }
  // std::to_string writes six decimals, so 0.5 is logged as "SetScale 0.500000".
  void SetScale(float f) { Calls().push_back("SetScale " + std::to_string(f)); }
  void SetFlag(bool b) { Calls().push_back(std::string("SetFlag ") + (b ? "true" : "false")); }
  void SetLabel(const std::string& s) {
    label = s;
    Calls().push_back("SetLabel " + s);
  }
  // A null reference is logged as "Take null", so an empty argument can be told from a call that
  // never came.
  void Take(engine::Ref<engine::GameObject> go) {
    Calls().push_back("Take " + (go ? go->GetName() : std::string("null")));
  }
};

class DerivedProbe : public Probe {
 public:
  float extra = 2.5f;
  static constexpr int kExecutionOrder = -50;
};

// The strings must match those in the tests' JSON and expected messages; renaming a C++ member
// does not change them. DerivedProbe adds only "extra" and gets the rest through Base<Probe>.
inline void RegisterTestTypes(engine::TypeRegistry& registry) {
  engine::RegisterCoreTypes(registry);
  registry.RegisterAsset<TestAsset>("TestAsset")
      .Base<engine::DataAsset>()
      .Field("number", &TestAsset::number)
      .Field("text", &TestAsset::text)
      .Field("next", &TestAsset::next);
  registry.RegisterComponent<Probe>("Probe")
      .Base<engine::Component>()
      .Field("value", &Probe::value)
      .Field("label", &Probe::label)
      .Field("other", &Probe::other)
      .Field("object", &Probe::object)
      .Field("transform", &Probe::transform)
      .Field("asset", &Probe::asset)
      .Field("list", &Probe::list)
      .Field("onPing", &Probe::onPing)
      .Field("onValue", &Probe::onValue)
      .Operation("Ping", &Probe::Ping)
      .Operation("SetValue", &Probe::SetValue)
      .Operation("SetScale", &Probe::SetScale)
      .Operation("SetFlag", &Probe::SetFlag)
      .Operation("SetLabel", &Probe::SetLabel)
      .Operation("Take", &Probe::Take);
  registry.RegisterComponent<DerivedProbe>("DerivedProbe").Base<Probe>().Field("extra", &DerivedProbe::extra);
}

}  // namespace enginetest
