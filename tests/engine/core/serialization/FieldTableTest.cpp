// Field tables declared by the classes themselves: Register<T> picks the
// kind and runs T::Describe; ranges clamp or refuse designer values with a
// warning naming the field; setters apply their own checks; runtime state is
// carried by clones but refused in content; Clone() rules carry state
// outside the fields, and a refusing type fails Instantiate loudly.

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TestContent.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace engine;

namespace {

// Tests how classes declare their serialized fields and what loading and cloning do with those
// declarations. Each sample type describes itself through a static Describe or a Fields() list,
// and the fixture registers them all by name. Tests then load small scenes written as JSON, where
// values pass through the codec, then the declared ranges or setters, and a value that breaks a
// rule is logged with its object, component and field. Cloning uses the same tables, plus rules
// for state that is not a field.
class Gauge : public Component {
 public:
  float Radius() const { return radius_; }
  // The setter keeps the radius positive, as a designer would expect.
  void SetRadius(float radius) { radius_ = std::max(0.01f, radius); }

  float angle = 45.f;
  int count = 3;
  Vector3 size{1, 1, 1};
  // Its range refuses instead of clamping, so a bad value leaves this default of 2 in place.
  float strict = 2.f;
  bool running = false;        // set while the game runs
  std::shared_ptr<int> cache;  // built from code, not a field
  static void Describe(TypeBuilder<Gauge>& type);

 private:
  // Private, so the field table reaches it through the getter and setter and never directly.
  float radius_ = 0.5f;
};

// Range and AtLeast apply to the field named just before them, so their place in the chain
// matters. The radius has no range: its limit lives in the setter, and the loader reports when the
// setter stores something other than what was given.
void Gauge::Describe(TypeBuilder<Gauge>& type) {
  type.Property("radius", &Gauge::Radius, &Gauge::SetRadius)
      .Field("angle", &Gauge::angle)
      .Range(0.0, 180.0)
      .Field("count", &Gauge::count)
      .Range(1, 10)
      .Field("size", &Gauge::size)
      .AtLeast(0.0)
      .Field("strict", &Gauge::strict)
      .Range(0.0, 5.0, OutOfRange::Refuse)
      .RuntimeState("running", &Gauge::running)
      .Clone([](const Gauge& from, Gauge& to) { to.cache = from.cache; })
      .Operation("SetRadius", &Gauge::SetRadius);
}

class BigGauge : public Gauge {
 public:
  int extra = 0;
  // Base<Gauge>() brings in the fields, ranges and clone rule of Gauge, so only the new field is
  // listed.
  static void Describe(TypeBuilder<BigGauge>& type) { type.Base<Gauge>().Field("extra", &BigGauge::extra); }
};

class Sealed : public Component {
 public:
  // The text given here ends up in the error that Instantiate logs.
  static void Describe(TypeBuilder<Sealed>& type) { type.CloneRefused("its handle to the device cannot be shared"); }
};

// Bounds that are fields themselves: `hi` is at least `lo`, and `level`
// (behind a setter) lies between them.
class Span : public Component {
 public:
  float Level() const { return level_; }
  // Stores any value as given, so the limits on level come from RangeFrom alone. The counter lets
  // a test tell whether loading wrote the level at all.
  void SetLevel(float level) {
    level_ = level;
    ++setterCalls;
  }
  float lo = 0.f;
  float hi = 1.f;
  int setterCalls = 0;
  // The range functions read the object itself, so they see the values already loaded. They run in
  // the order declared: hi is settled against lo first, and level is then checked against the
  // corrected hi. An infinite upper end means there is just a minimum.
  static void Describe(TypeBuilder<Span>& type) {
    type.Field("lo", &Span::lo)
        .Field("hi", &Span::hi)
        .RangeFrom([](const Span& s) {
          return FieldRange{s.lo, std::numeric_limits<double>::infinity()};
        })
        .Property("level", &Span::Level, &Span::SetLevel)
        .RangeFrom([](const Span& s) {
          return FieldRange{s.lo, s.hi};
        });
  }

 private:
  float level_ = 0.f;
};

class WideSpan : public Span {
 public:
  int extra = 0;
  static void Describe(TypeBuilder<WideSpan>& type) { type.Base<Span>().Field("extra", &WideSpan::extra); }
};

// Declares no Describe; it still registers as a component, but with no fields.
class Plain : public Component {};

struct Pair {
  int first = 1;
  std::string second = "b";
  // A plain record lists its fields in a tuple and needs no builder function; Register picks it up
  // from here.
  static constexpr auto Fields() { return std::tuple{Field("first", &Pair::first), Field("second", &Pair::second)}; }
};

class FieldTableTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Scene loading is never handed a registry in these tests, so the types go into the shared
    // instance and not into one owned by the fixture.
    TypeRegistry& r = TypeRegistry::Instance();
    RegisterCoreTypes(r);
    r.Register<Gauge>("Gauge");
    r.Register<BigGauge>("BigGauge");
    r.Register<Sealed>("Sealed");
    r.Register<Span>("Span");
    r.Register<WideSpan>("WideSpan");
    r.Register<Plain>("Plain");
    r.Register<Pair>("Pair");
    // The list names the scene that LoadText later writes and loads as "Test".
    content.WriteBuildList({"Test"});
  }

  // Wraps a JSON array of objects into a scene file and loads it. Each call overwrites the same
  // file, and additive mode leaves scenes loaded earlier in place, so one test can load more than
  // once.
  AsyncOperationPtr LoadText(const std::string& objects) {
    content.Write("scenes/Test.json", "{\"objects\": " + objects + "}");
    return world->GetSceneManager().LoadScene("Test", LoadSceneMode::Additive);
  }

  enginetest::TempContent content;
};

TEST_F(FieldTableTest, RegisterPicksTheKindAndRunsDescribe) {
  const TypeRegistry& r = TypeRegistry::Instance();
  // Asserted first because the checks below dereference these lookups.
  ASSERT_TRUE(r.Find("Gauge") && r.Find("Pair") && r.Find("Plain"));
  EXPECT_EQ(r.Find("Gauge")->Kind(), TypeKind::Component);
  EXPECT_TRUE(r.Find("Gauge")->IsDescribed());
  EXPECT_TRUE(r.Find("Gauge")->HasField("radius"));
  EXPECT_TRUE(r.Find("BigGauge")->HasField("angle")) << "inherited through Base<Gauge>()";
  EXPECT_EQ(r.Find("Pair")->Kind(), TypeKind::Record);
  EXPECT_TRUE(r.Find("Pair")->HasField("first") && r.Find("Pair")->HasField("second"))
      << "a record is registered from its Fields() list";
  EXPECT_FALSE(r.Find("Plain")->IsDescribed()) << "a class without Describe registers with no fields";
  EXPECT_FALSE(r.Find("Plain")->IsAbstract());
}

TEST_F(FieldTableTest, OutOfRangeDesignerValuesAreClampedOrRefusedWithWarningsNamingTheField) {
  LogCapture capture;
  auto op = LoadText(R"([{"name": "Root", "components": [{"type": "Gauge", "fields": {
      "radius": -1, "angle": 400, "count": 0, "size": [2, -3, 1], "strict": 9}}]}])");
  ASSERT_FALSE(op->Failed()) << op->Error();
  Gauge* g = GameObject::Find("Root")->GetComponent<Gauge>();
  ASSERT_NE(g, nullptr);
  // The setter turned -1 into 0.01, its own lower limit.
  EXPECT_FLOAT_EQ(g->Radius(), 0.01f);
  EXPECT_FLOAT_EQ(g->angle, 180.f);
  EXPECT_EQ(g->count, 1);
  // The limit applies to each component by itself: only -3 is raised to 0, while 2 and 1 stay.
  EXPECT_EQ(g->size, Vector3(2, 0, 1));
  EXPECT_FLOAT_EQ(g->strict, 2.f) << "a refused value keeps the default";
  // The common start of every warning here; each check adds the field name and what happened to
  // the value.
  const std::string at = "scenes/Test.json: object 'Root', component 'Gauge', field ";
  EXPECT_TRUE(capture.Contains(at + "'radius': -1 was changed to 0.01 by its setter"));
  EXPECT_TRUE(capture.Contains(at + "'angle': 400 is out of range (0..180); clamped to 180"));
  EXPECT_TRUE(capture.Contains(at + "'count': 0 is out of range (1..10); clamped to 1"));
  EXPECT_TRUE(capture.Contains(at + "'size': (2, -3, 1) is out of range (at least 0); clamped to (2, 0, 1)"));
  EXPECT_TRUE(capture.Contains(at + "'strict': 9 is out of range (0..5); kept 2"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "out-of-range values warn; the load goes on";
}

TEST_F(FieldTableTest, ValuesInRangeLoadQuietAndNotANumberIsRefused) {
  LogCapture capture;
  {
    // The codec refuses NaN before any range sees it: the load fails naming the field.
    auto nan = LoadText(R"([{"name": "Nan", "components": [{"type": "Gauge", "fields": {"angle": "NaN"}}]}])");
    // NaN is an error that fails the load, while a number out of range is corrected with a
    // warning.
    ASSERT_TRUE(nan->Failed());
    EXPECT_NE(nan->Error().find("object 'Nan', component 'Gauge', field 'angle'"), std::string::npos) << nan->Error();
  }
  // Uses the derived type with values exactly on the inherited limits: 180, 10 and 0 must pass
  // without a clamp.
  auto op = LoadText(R"([{"name": "Root", "components": [{"type": "BigGauge", "fields": {
      "radius": 2, "angle": 180, "count": 10, "size": [0, 0, 0], "extra": 4}}]}])");
  ASSERT_FALSE(op->Failed()) << op->Error();
  auto* g = GameObject::Find("Root")->GetComponent<BigGauge>();
  EXPECT_FLOAT_EQ(g->Radius(), 2.f);
  EXPECT_FLOAT_EQ(g->angle, 180.f);
  EXPECT_EQ(g->count, 10);
  EXPECT_EQ(g->extra, 4);
  // The capture also covers the failed load above, so the check looks for this object and not for
  // an empty log.
  EXPECT_FALSE(capture.Contains("object 'Root'")) << "values at the bounds are in range";
}

TEST_F(FieldTableTest, RangesFromOtherFieldsAreCheckedOnceEveryKeyIsReadWhateverTheirOrder) {
  LogCapture capture;
  // In "Ordered" the level comes before its bounds. Checked at once against the default range
  // 0..1, 50 would be clamped to 1; checked after all keys are read, it lies within 10..100.
  auto op = LoadText(R"([
      {"name": "Ordered", "components": [{"type": "Span", "fields": {"level": 50, "lo": 10, "hi": 100}}]},
      {"name": "Crossed", "components": [{"type": "WideSpan", "fields": {"hi": 2, "extra": 1, "lo": 5}}]},
      {"name": "Quiet", "components": [{"type": "Span", "fields": {}}]}])");
  ASSERT_FALSE(op->Failed()) << op->Error();
  const Span* ordered = GameObject::Find("Ordered")->GetComponent<Span>();
  EXPECT_FLOAT_EQ(ordered->Level(), 50.f) << "the level is checked against the bounds read after it";
  EXPECT_FALSE(capture.Contains("object 'Ordered'"));

  // Only the bounds are given: the base's checks still run for the derived
  // type, the upper bound first, then the level through its setter.
  const auto* crossed = GameObject::Find("Crossed")->GetComponent<WideSpan>();
  // With lo 5, the given hi of 2 is raised to 5. That leaves 5..5 for the level, so its default 0
  // becomes 5.
  EXPECT_FLOAT_EQ(crossed->hi, 5.f);
  EXPECT_FLOAT_EQ(crossed->Level(), 5.f);
  // The JSON gives no level, so the one setter call is the correction itself.
  EXPECT_EQ(crossed->setterCalls, 1);
  EXPECT_EQ(crossed->extra, 1);
  const std::string at = "scenes/Test.json: object 'Crossed', component 'WideSpan', field ";
  EXPECT_TRUE(capture.Contains(at + "'hi': 2 is out of range (at least 5); clamped to 5"));
  EXPECT_TRUE(capture.Contains(at + "'level': 0 is out of range (5..5); clamped to 5"));

  EXPECT_EQ(GameObject::Find("Quiet")->GetComponent<Span>()->setterCalls, 0) << "a value in range is left alone";
  // Both warnings belong to "Crossed"; the other two objects add none.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(FieldTableTest, RuntimeStateIsRefusedInContentButCarriedByClones) {
  LogCapture capture;
  auto op = LoadText(R"([{"name": "Root", "components": [{"type": "Gauge", "fields": {"running": true}}]}])");
  // A runtime-state key in a scene is ignored with a warning and does not fail the load.
  ASSERT_FALSE(op->Failed()) << op->Error();
  Gauge* g = GameObject::Find("Root")->GetComponent<Gauge>();
  EXPECT_FALSE(g->running);
  EXPECT_TRUE(capture.Contains("component 'Gauge', field 'running': is state the component sets while it runs"));

  g->running = true;
  g->cache = std::make_shared<int>(5);
  // Clones the whole object and returns the Gauge found on the copy. The flag travels as runtime
  // state and the cache through the Clone rule.
  Gauge* clone = InstantiateAs<Gauge>(g->GetGameObject());
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->running);
  // Compares the pointers, so the clone must share the same integer and not hold an equal copy.
  EXPECT_EQ(clone->cache, g->cache) << "the Clone() rule carries state outside the fields";
}

TEST_F(FieldTableTest, CloneRulesOfTheBaseRunForDerivedTypes) {
  GameObject* go = Make("Big");
  auto& big = *go->AddComponent<BigGauge>();
  // The rule that copies this member is declared by Gauge, while extra belongs to BigGauge; the
  // clone needs both levels.
  big.cache = std::make_shared<int>(1);
  big.extra = 3;
  BigGauge* clone = InstantiateAs<BigGauge>(*go);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->cache, big.cache);
  EXPECT_EQ(clone->extra, 3);
}

TEST_F(FieldTableTest, ATypeThatRefusesCloningFailsInstantiateWithItsReason) {
  GameObject* root = Make("Root");
  GameObject* child = Make("Child", root);
  // The refusing component sits on the child, so one refusal below the root must stop the clone of
  // the whole tree.
  child->AddComponent<Sealed>();
  LogCapture capture;
  EXPECT_EQ(Instantiate(*root), nullptr);
  EXPECT_TRUE(capture.Contains("object 'Child', component 'Sealed' cannot be cloned: its handle to the device",
                               LogLevel::Error));
  // Clones carry the "(Clone)" suffix, so finding none shows that no partly built copy was left in
  // the scene.
  EXPECT_EQ(GameObject::Find("Root(Clone)"), nullptr);
}

TEST_F(FieldTableTest, DescribeFaultsAreReported) {
  LogCapture capture;
  struct Odd : Component {
    std::string name;
  };
  // A range needs a number and this field is a string. The fault is logged while registering,
  // before any content is loaded.
  TypeRegistry::Instance().RegisterComponent<Odd>("OddFieldTable").Field("name", &Odd::name).Range(0, 1);
  EXPECT_TRUE(capture.Contains("registration of type 'OddFieldTable': Range() follows a number", LogLevel::Error));
  // Uses a second type name, so the message can be told apart from the one above.
  TypeRegistry::Instance()
      .RegisterComponent<Odd>("OddBoundsFieldTable")
      .Field("name", &Odd::name)
      .RangeFrom([](const Odd&) {
        return FieldRange{0, 1};
      });
  EXPECT_TRUE(
      capture.Contains("registration of type 'OddBoundsFieldTable': RangeFrom() follows a number", LogLevel::Error));
}

}  // namespace
