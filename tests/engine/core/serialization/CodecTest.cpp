// Every codec writes a value and reads it back unchanged; the other accepted
// forms read as documented; wrong value types are errors naming the field.

#include "engine/core/Log.h"
#include "engine/core/serialization/FieldCodec.h"
#include "engine/core/serialization/Json.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/core/serialization/WriteContext.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

using namespace engine;

namespace {

// Checks the conversion between C++ values and JSON, field by field. A fixture registers the enum
// and record types in a registry of its own; values then pass through Codec<T>::Write with a
// WriteContext and Codec<T>::Read with a LoadContext, which collects errors and names the file and
// field in them. One large record carries a field of each supported kind, so a single round trip
// covers them together. The remaining tests feed hand-written JSON: partial objects, alternative
// forms, bad values, and a type that brings its own codec.
enum class Mood { Calm = 0, Angry = 3 };
// The fixture leaves this enum unregistered, so it travels as a number: C is written as 2. Its
// uint8_t base sets the accepted range, so 256 is refused.
enum class Plain : uint8_t { A, B, C };

// These defaults are what partial JSON falls back to: {"hp": 4} gives hp 4 and label "inner". The
// defaulted comparison lets tests compare whole values and lists of them.
struct Inner {
  int hp = 10;
  std::string label = "inner";
  bool operator==(const Inner&) const = default;
};

// Each default differs from the value the round-trip test assigns, so a field that is skipped on
// reading shows up as a mismatch there.
struct Everything {
  bool flag = false;
  int8_t i8 = -3;
  uint8_t u8 = 200;
  int16_t i16 = -300;
  uint16_t u16 = 60000;
  int32_t i32 = -70000;
  uint32_t u32 = 4000000000u;
  int64_t i64 = -5000000000LL;
  uint64_t u64 = 18000000000000000000ULL;
  char16_t ch = u'x';
  float f = 0.1f;
  double d = 1.0 / 3.0;
  std::string text = "hello";
  Mood mood = Mood::Calm;
  Plain plain = Plain::A;
  Vector2 v2{1, 2};
  Vector3 v3{1, 2, 3};
  Vector4 v4{1, 2, 3, 4};
  Quaternion q = Quaternion::Euler(10, 20, 30);
  Color color{0.1f, 0.2f, 0.3f, 0.4f};
  Color32 color32{1, 2, 3, 4};
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  LayerMask mask{5};
  Rect rect{1, 2, 3, 4};
  Bounds bounds{{1, 2, 3}, {4, 6, 8}};
  std::vector<int> ints{1, 2, 3};
  // std::vector<bool> hands out proxy objects instead of bool references, so code that fills list
  // elements by reference does not work for it and it needs its own coverage.
  std::vector<bool> bools{true, false};
  // The length is part of the type, so a JSON list of any other length is an error, unlike the
  // vectors above.
  std::array<float, 3> triple{1.5f, 2.5f, 3.5f};
  Inner inner;
  std::vector<Inner> inners{Inner{}, Inner{}};
};

// A game type with a form of its own ("A" to "F"), declared the way a game
// header does and defined here as its .cpp would.
struct Grade {
  // Zero-based distance from 'A': "A" is 0 and "F" is 5.
  int rank = 0;
};
// Holds Grade both inside a list and alone, so its codec is reached by both routes.
struct Report {
  std::vector<Grade> grades;
  Grade best;
};

}  // namespace

// Members of engine::Codec can be defined only in a namespace that encloses engine, so the unnamed
// namespace is closed before this and reopened afterwards.
ENGINE_DECLARE_CODEC(Grade);

// The order of the checks matters: get_ref needs a string, and reading character 0 is meaningful
// only once the length is known to be 1. On failure the output is left untouched. "B" gives 'B' -
// 'A' = 1.
bool engine::Codec<Grade>::Read(const Json& value, Grade& out, LoadContext& ctx) {
  if (!value.is_string() || value.get_ref<const std::string&>().size() != 1 ||
      value.get_ref<const std::string&>()[0] < 'A' || value.get_ref<const std::string&>()[0] > 'F') {
    // The message holds no field path, because the context adds file and field in front. dump()
    // keeps the quotes around a string, so a bad "Z" is shown quoted.
    ctx.Error("expected a grade from \"A\" to \"F\", got " + value.dump());
    return false;
  }
  out.rank = value.get_ref<const std::string&>()[0] - 'A';
  return true;
}
// The inverse of Read: rank 5 becomes "F". Ranks 0 to 5 are the ones Read accepts back.
void engine::Codec<Grade>::Write(Json& out, const Grade& value, WriteContext&) {
  // Builds a one-character string on purpose; a bare char assigned to Json would be stored as a
  // number.
  out = std::string(1, static_cast<char>('A' + value.rank));
}

namespace {

// The registry is a member, so each test starts with a fresh one and types registered inside a
// test do not reach the next.
class CodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Plain has no entry here. The tests for its number form and for the "has no registered names"
    // error depend on that.
    registry.RegisterEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    registry.RegisterRecord<Inner>("Inner").Field("hp", &Inner::hp).Field("label", &Inner::label);
    // The strings are both the JSON keys and the names that appear in error messages, so renaming
    // one changes what the tests below must expect.
    registry.RegisterRecord<Everything>("Everything")
        .Field("flag", &Everything::flag)
        .Field("i8", &Everything::i8)
        .Field("u8", &Everything::u8)
        .Field("i16", &Everything::i16)
        .Field("u16", &Everything::u16)
        .Field("i32", &Everything::i32)
        .Field("u32", &Everything::u32)
        .Field("i64", &Everything::i64)
        .Field("u64", &Everything::u64)
        .Field("ch", &Everything::ch)
        .Field("f", &Everything::f)
        .Field("d", &Everything::d)
        .Field("text", &Everything::text)
        .Field("mood", &Everything::mood)
        .Field("plain", &Everything::plain)
        .Field("v2", &Everything::v2)
        .Field("v3", &Everything::v3)
        .Field("v4", &Everything::v4)
        .Field("q", &Everything::q)
        .Field("color", &Everything::color)
        .Field("color32", &Everything::color32)
        .Field("curve", &Everything::curve)
        .Field("mask", &Everything::mask)
        .Field("rect", &Everything::rect)
        .Field("bounds", &Everything::bounds)
        .Field("ints", &Everything::ints)
        .Field("bools", &Everything::bools)
        .Field("triple", &Everything::triple)
        .Field("inner", &Everything::inner)
        .Field("inners", &Everything::inners);
  }

  Json Write(const Everything& value) {
    WriteContext ctx(registry);
    Json out;
    Codec<Everything>::Write(out, value, ctx);
    return out;
  }
  // Succeeds only if the codec returns true and the context holds no errors, so a problem reported
  // by either route fails the read. The file name given to the context is the one the message
  // checks look for.
  bool Read(const Json& json, Everything& out, LoadContext* ctxOut = nullptr) {
    LoadContext ctx(registry, "test.json");
    bool ok = Codec<Everything>::Read(json, out, ctx);
    if (ctxOut) *ctxOut = ctx;
    return ok && !ctx.HasErrors();
  }

  TypeRegistry registry;
};

TEST_F(CodecTest, EveryCodecRoundTrips) {
  Everything original;
  original.flag = true;
  // Signed fields take their minimum and unsigned ones their maximum, the ends where a wrong width
  // or sign would change the value.
  original.i8 = std::numeric_limits<int8_t>::min();
  original.u8 = 255;
  original.i16 = std::numeric_limits<int16_t>::min();
  original.u16 = 65535;
  original.i32 = std::numeric_limits<int32_t>::min();
  original.u32 = std::numeric_limits<uint32_t>::max();
  original.i64 = std::numeric_limits<int64_t>::min();
  // 18446744073709551615 has no exact double, so this value survives only if it stays an integer
  // all the way.
  original.u64 = std::numeric_limits<uint64_t>::max();
  original.ch = u'Q';
  original.f = 3.14159f;
  original.d = 2.718281828459045;
  original.text = "unicode \xc3\xa9 and \"quotes\"";
  original.mood = Mood::Angry;
  original.plain = Plain::C;
  original.v2 = {-1.25f, 7};
  original.v3 = {0.1f, -0.2f, 0.3f};
  original.v4 = {9, 8, 7, 6};
  original.q = Quaternion::Euler(33, -45, 170);
  original.color = {1, 0.5f, 0.25f, 0.125f};
  original.color32 = {255, 128, 0, 7};
  // JSON has no number for infinity, so the first key's out tangent checks that whatever the
  // writer emits for it can be read back.
  original.curve =
      AnimationCurve({Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(2, 3, -1, 0.5f)});
  // -1 sets all 32 bits; it must come back as the same signed value and not as 4294967295.
  original.mask = LayerMask(-1);
  original.rect = {-5, 6, 70, 80};
  original.bounds = Bounds({1, 1, 1}, {2, 4, 6});
  original.ints = {5, -6};
  original.bools = {false, true, true};
  original.triple = {0.5f, -0.5f, 8};
  original.inner = {99, "changed"};
  original.inners = {{1, "a"}, {2, "b"}, {3, "c"}};

  const Json json = Write(original);
  EXPECT_EQ(json["mood"], "Angry") << "a registered enum is written by name";
  EXPECT_EQ(json["plain"], 2) << "an enum without names is written as its number";

  Everything back;
  ASSERT_TRUE(Read(json, back)) << json.dump(2);
  EXPECT_EQ(back.flag, original.flag);
  EXPECT_EQ(back.i8, original.i8);
  EXPECT_EQ(back.u8, original.u8);
  EXPECT_EQ(back.i16, original.i16);
  EXPECT_EQ(back.u16, original.u16);
  EXPECT_EQ(back.i32, original.i32);
  EXPECT_EQ(back.u32, original.u32);
  EXPECT_EQ(back.i64, original.i64);
  EXPECT_EQ(back.u64, original.u64);
  EXPECT_EQ(back.ch, original.ch);
  // Compared exactly, not within a tolerance: the written digits must be enough to restore the
  // same float.
  EXPECT_EQ(back.f, original.f);
  EXPECT_EQ(back.d, original.d);
  EXPECT_EQ(back.text, original.text);
  EXPECT_EQ(back.mood, original.mood);
  EXPECT_EQ(back.plain, original.plain);
  EXPECT_EQ(back.v2.x, original.v2.x);
  EXPECT_EQ(back.v2.y, original.v2.y);
  EXPECT_EQ(back.v3.x, original.v3.x);
  EXPECT_EQ(back.v3.z, original.v3.z);
  EXPECT_EQ(back.v4.w, original.v4.w);
  // Exact equality on all four components leaves no room for the rounding that a detour through
  // Euler angles could bring.
  EXPECT_EQ(back.q.x, original.q.x);
  EXPECT_EQ(back.q.y, original.q.y);
  EXPECT_EQ(back.q.z, original.q.z);
  EXPECT_EQ(back.q.w, original.q.w);
  EXPECT_EQ(back.color.r, original.color.r);
  EXPECT_EQ(back.color.a, original.color.a);
  EXPECT_EQ(back.color32, original.color32);
  ASSERT_EQ(back.curve.keys.size(), 2u);
  EXPECT_TRUE(std::isinf(back.curve.keys[0].outTangent));
  EXPECT_EQ(back.curve.keys[1].inTangent, -1.0f);
  EXPECT_EQ(back.curve.keys[1].value, 3.0f);
  EXPECT_EQ(back.mask.value, -1);
  EXPECT_EQ(back.rect, original.rect);
  EXPECT_EQ(back.bounds.center.x, original.bounds.center.x);
  EXPECT_EQ(back.bounds.extents.z, original.bounds.extents.z);
  EXPECT_EQ(back.ints, original.ints);
  EXPECT_EQ(back.bools, original.bools);
  EXPECT_EQ(back.triple, original.triple);
  EXPECT_EQ(back.inner, original.inner);
  EXPECT_EQ(back.inners, original.inners);
}

TEST_F(CodecTest, MissingFieldsKeepConstructorDefaults) {
  Everything back;
  ASSERT_TRUE(Read(Json::parse(R"({"i32": 5, "inners": [{"hp": 4}]})"), back));
  EXPECT_EQ(back.i32, 5);
  EXPECT_EQ(back.text, "hello");
  // The default list has two elements. The single one in the JSON replaces the list and is not
  // merged into it.
  ASSERT_EQ(back.inners.size(), 1u);
  EXPECT_EQ(back.inners[0].hp, 4);
  EXPECT_EQ(back.inners[0].label, "inner") << "a list element starts from its constructor defaults";
}

TEST_F(CodecTest, DesignerFormsRead) {
  Everything back;
  ASSERT_TRUE(Read(Json::parse(R"({
      "q": [0, 90, 0],
      "color": "#FF000080",
      "color32": "#00FF00",
      "mask": ["Default", "Water"],
      "v3": {"x": 4, "z": 6},
      "rect": {"x": 1, "y": 2, "width": 3, "height": 4},
      "bounds": {"center": [0, 1, 0], "extents": [1, 1, 1]},
      "curve": {"keys": [{"time": 0, "value": 2}, [1, 4]]},
      "mood": 3,
      "f": "Infinity",
      "d": 2
  })"),
                   back));
  // Three numbers for a quaternion are Euler angles in degrees. The comparison allows a small
  // tolerance for the trigonometry.
  const Quaternion expected = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(back.q.y, expected.y, 1e-6f);
  EXPECT_NEAR(back.q.w, expected.w, 1e-6f);
  EXPECT_EQ(back.color.r, 1.0f);
  // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(back.color.a, 128.0f / 255.0f, 1e-6f);
  // With six hex digits there is no alpha part, and it reads as 255, fully opaque.
  EXPECT_EQ(back.color32, Color32(0, 255, 0, 255));
  // Layer names become bits: Default is layer 0 and Water is layer 4, so the mask is 1 + 16 = 17.
  EXPECT_EQ(back.mask.value, (1 << 0) | (1 << 4));
  EXPECT_EQ(back.v3.x, 4.0f);
  EXPECT_EQ(back.v3.y, 2.0f) << "an object form keeps the components it does not name";
  EXPECT_EQ(back.v3.z, 6.0f);
  EXPECT_EQ(back.rect, Rect(1, 2, 3, 4));
  EXPECT_EQ(back.bounds.extents.x, 1.0f);
  // The first key is an object and the second a [time, value] list, both in one curve. Evaluating
  // exactly at the key times keeps tangents out of the result.
  EXPECT_EQ(back.curve.Evaluate(0), 2.0f);
  EXPECT_EQ(back.curve.Evaluate(1), 4.0f);
  // A registered enum also accepts its number, so 3 reads as Angry.
  EXPECT_EQ(back.mood, Mood::Angry);
  EXPECT_TRUE(std::isinf(back.f));
  EXPECT_EQ(back.d, 2.0);
}

// Pairs a JSON object with a piece of the message its error must contain.
struct BadCase {
  const char* json;
  const char* fragment;
};

TEST_F(CodecTest, WrongValueTypesAreErrorsNamingTheField) {
  // Paths in messages use dots for nested fields and brackets for list positions, as in
  // 'inners[1].label'. The numeric cases sit just past a limit: 256 would wrap to 0 in a uint8_t,
  // 4294967296 is 2 to the 32nd and would wrap to 0 in 32 bits, and 1e39 exceeds the largest
  // float, about 3.4e38.
  const BadCase cases[] = {
      {R"({"flag": 1})", "field 'flag': expected a bool, got an integer"},
      {R"({"i32": 1.5})", "field 'i32': expected an integer"},
      {R"({"u8": 256})", "field 'u8': value 256 is out of range 0..255"},
      {R"({"u8": -1})", "field 'u8': value -1 is out of range"},
      {R"({"text": 3})", "field 'text': expected a string"},
      {R"({"mood": "Sleepy"})", "'Sleepy' is not a value of Mood (Calm, Angry)"},
      {R"({"plain": "B"})", "has no registered names"},
      {R"({"v3": [1, 2]})", "field 'v3': expected a Vector3 as a list of 3 numbers"},
      {R"({"color": "#GG0000"})", "is not a colour"},
      {R"({"mask": ["NoSuchLayer"]})", "field 'mask[0]': unknown layer 'NoSuchLayer'"},
      {R"({"ints": [1, "two"]})", "field 'ints[1]': expected an integer, got a string"},
      {R"({"triple": [1, 2]})", "field 'triple': expected a list of 3 elements"},
      {R"({"inner": {"hp": "many"}})", "field 'inner.hp': expected an integer"},
      {R"({"inners": [{}, {"label": false}]})", "field 'inners[1].label': expected a string"},
      // Values the field cannot hold: refused, never wrapped, never infinity or NaN.
      {R"({"f": 1e39})", "field 'f': value 1e+39 is beyond the range of a float"},
      {R"({"f": "NaN"})", "field 'f': NaN is not a value a field may hold"},
      {R"({"d": "NaN"})", "field 'd': NaN is not a value a field may hold"},
      {R"({"v3": [0, -1e39, 0]})", "field 'v3[1]': value -1e+39 is beyond the range of a float"},
      {R"({"v2": {"x": "NaN"}})", "field 'v2.x': NaN is not a value a field may hold"},
      {R"({"curve": {"keys": [[0, 1e39]]}})", "field 'curve[0][1]': value 1e+39 is beyond the range of a float"},
      {R"({"i32": 4294967296})", "field 'i32': value 4294967296 is out of range"},
      {R"({"u64": -1})", "field 'u64': value -1 is out of range"},
      {R"({"plain": 256})", "field 'plain': value 256 is out of range for"},
      {R"({"mood": 18446744073709551615})", "field 'mood': value 18446744073709551615 is out of range for"},
      {R"({"mask": 4294967296})", "field 'mask': layer mask 4294967296 does not fit 32 bits"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.json);
    // A new capture for each case, so a message logged by an earlier one cannot satisfy this
    // check.
    LogCapture capture;
    Everything back;
    // The text itself is valid JSON and must parse; the failure has to come from the codec.
    EXPECT_FALSE(Read(Json::parse(c.json), back));
    EXPECT_TRUE(capture.Contains("test.json", LogLevel::Error));
    EXPECT_TRUE(capture.Contains(c.fragment, LogLevel::Error))
        << (capture.Records().empty() ? "" : capture.Records()[0].text);
  }
}

TEST_F(CodecTest, InfinityIsADesignersValueAndDoublesKeepTheirRange) {
  Everything back;
  // A key written as a list is [time, value, in tangent, out tangent], so the fourth entry is the
  // infinite one. 1e300 is far beyond a float but fits a double.
  ASSERT_TRUE(Read(Json::parse(R"({"f": "-Infinity", "d": 1e300, "curve": {"keys": [[0, 0, 0, "Infinity"]]}})"), back));
  EXPECT_TRUE(std::isinf(back.f) && back.f < 0);
  EXPECT_EQ(back.d, 1e300);
  EXPECT_TRUE(std::isinf(back.curve.keys[0].outTangent));
}

TEST_F(CodecTest, AClonesNaNIsCopiedAsItWas) {
  // Built by hand because the Read helper makes its own context without allowHandles, and there
  // the same NaN is an error.
  LoadContext ctx(registry, "clone of 'X'");
  ctx.allowHandles = true;  // what Instantiate's reader sets
  Everything back;
  EXPECT_TRUE(Codec<Everything>::Read(Json::parse(R"({"f": "NaN"})"), back, ctx));
  EXPECT_FALSE(ctx.HasErrors());
  EXPECT_TRUE(std::isnan(back.f));
}

TEST_F(CodecTest, UnknownFieldIsAWarningAndTheRestStillReads) {
  LogCapture capture;
  Everything back;
  // The misspelt key raises a warning, not an error, so the helper still reports success and i32
  // is read after it.
  EXPECT_TRUE(Read(Json::parse(R"({"speeed": 3, "i32": 9})"), back));
  EXPECT_EQ(back.i32, 9);
  EXPECT_TRUE(capture.Contains("test.json: field 'speeed': unknown field of Everything"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(CodecTest, ATypeWithItsOwnFormReadsAloneAndInListsAndWritesItBack) {
  // Registered here and not in SetUp, since no other test uses it. The record needs registering
  // although Grade brings its own codec.
  registry.RegisterRecord<Report>("Report").Field("grades", &Report::grades).Field("best", &Report::best);
  const Json form = Json::parse(R"({"grades": ["B", "A", "F"], "best": "A"})");
  LoadContext ctx(registry, "test.json");
  Report report;
  ASSERT_TRUE(Codec<Report>::Read(form, report, ctx)) << ctx.ErrorSummary();
  ASSERT_EQ(report.grades.size(), 3u);
  EXPECT_EQ(report.grades[0].rank, 1);
  EXPECT_EQ(report.grades[2].rank, 5);
  EXPECT_EQ(report.best.rank, 0);
  WriteContext write(registry);
  Json out;
  Codec<Report>::Write(out, report, write);
  // Compares whole documents, so the letters, their order and the set of keys must all match the
  // input.
  EXPECT_EQ(out, form);

  LogCapture capture;
  LoadContext bad(registry, "test.json");
  // The report still holds the grades from the first read, so the checks below look at messages
  // and not at its contents.
  EXPECT_FALSE(Codec<Report>::Read(Json::parse(R"({"grades": ["A", "Z", 3]})"), report, bad));
  EXPECT_TRUE(capture.Contains("test.json: field 'grades[1]': expected a grade from \"A\" to \"F\", got \"Z\""));
  EXPECT_TRUE(capture.Contains("test.json: field 'grades[2]': expected a grade")) << "every element is checked";
}

TEST_F(CodecTest, UnregisteredRecordTypeIsAnError) {
  // An unknown type still compiles, because the generic codec accepts it; the lack of a
  // registration is found when reading.
  struct Stranger {
    int x = 0;
  };
  LogCapture capture;
  LoadContext ctx(registry, "test.json");
  Stranger s;
  EXPECT_FALSE(Codec<Stranger>::Read(Json::parse(R"({"x": 1})"), s, ctx));
  EXPECT_TRUE(capture.Contains("register it as a record", LogLevel::Error));
}

}  // namespace
