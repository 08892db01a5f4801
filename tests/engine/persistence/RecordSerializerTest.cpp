/*
 * Checks how records turn into JSON text and back. Each struct lists its members in a static
 * Fields() tuple, which ToJson walks to write them and FromJson uses to fill a record that already
 * holds its defaults. Reading fails at two levels: text that is not a JSON object fails the whole
 * result, while one member of the wrong type only adds a warning and keeps its default. Progress
 * is the wide record used for both levels, and small structs local to a test isolate a single
 * rule.
 */
#include "engine/persistence/RecordSerializer.h"

#include "engine/core/Log.h"
#include "engine/persistence/MathJson.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

// The values have gaps, so an enumerator's number differs from its position: Feet is third but has
// the value 7. If the position were written and cast back, Feet would return as Hand (2) and the
// round trip would fail.
enum class Slot : std::int32_t { Head = 0, Hand = 2, Feet = 7 };

// Used as a plain member, a vector element and a map value. The default level is 1, not 0, so a
// level missing from the text can be told apart from one that was zeroed.
struct Mastery {
  int level = 1;
  int exp = 0;
  static constexpr auto Fields() { return std::tuple{Field("level", &Mastery::level), Field("exp", &Mastery::exp)}; }
  // The comparisons of best, history and byId in ExpectSame all rest on this operator.
  bool operator==(const Mastery&) const = default;
};

// Declared deliberately out of alphabetical order.
struct Progress {
  int zeta = 1;
  std::string alpha = "start";
  bool middle = true;
  std::int64_t big = 0;
  std::uint64_t huge = 0;
  float ratio = 0.5f;
  double precise = 0.25;
  Slot slot = Slot::Hand;
  // vector<bool> hands out proxy objects instead of bool references, so its elements cannot be
  // filled through a bool& as those of other vectors can.
  std::vector<bool> flags{true, false, false};
  std::vector<std::string> ids{"a", "b"};
  std::vector<int> levels{1, 1};
  Mastery best;
  std::vector<Mastery> history;
  std::map<std::string, Mastery> byId;
  std::map<std::string, std::vector<float>> curves;
  Vector3 spawn{1.0f, 2.0f, 3.0f};

  // The order here is the order of the members in the text. A member left out of this tuple would
  // keep its default on reading, which ExpectSame would report in the full round trip.
  static constexpr auto Fields() {
    return std::tuple{
        Field("zeta", &Progress::zeta),       Field("alpha", &Progress::alpha),   Field("middle", &Progress::middle),
        Field("big", &Progress::big),         Field("huge", &Progress::huge),     Field("ratio", &Progress::ratio),
        Field("precise", &Progress::precise), Field("slot", &Progress::slot),     Field("flags", &Progress::flags),
        Field("ids", &Progress::ids),         Field("levels", &Progress::levels), Field("best", &Progress::best),
        Field("history", &Progress::history), Field("byId", &Progress::byId),     Field("curves", &Progress::curves),
        Field("spawn", &Progress::spawn)};
  }
};

// Compares the stored bits because == is too loose here: it calls -0.0f and 0.0f equal, so a lost
// sign would go unnoticed.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Goes member by member so that a failure names the one that differs. A member added to Progress
// needs its own line here, or the tests stop noticing when it is lost. The floats inside curves
// are compared with ==, not by their bits.
void ExpectSame(const Progress& a, const Progress& b) {
  EXPECT_EQ(a.zeta, b.zeta);
  EXPECT_EQ(a.alpha, b.alpha);
  EXPECT_EQ(a.middle, b.middle);
  EXPECT_EQ(a.big, b.big);
  EXPECT_EQ(a.huge, b.huge);
  EXPECT_TRUE(SameBits(a.ratio, b.ratio));
  EXPECT_TRUE(SameBits(a.precise, b.precise));
  EXPECT_EQ(a.slot, b.slot);
  EXPECT_EQ(a.flags, b.flags);
  EXPECT_EQ(a.ids, b.ids);
  EXPECT_EQ(a.levels, b.levels);
  EXPECT_EQ(a.best, b.best);
  EXPECT_EQ(a.history, b.history);
  EXPECT_EQ(a.byId, b.byId);
  EXPECT_EQ(a.curves, b.curves);
  EXPECT_TRUE(SameBits(a.spawn.x, b.spawn.x) && SameBits(a.spawn.y, b.spawn.y) && SameBits(a.spawn.z, b.spawn.z));
}

TEST(RecordSerializer, WritesOneLineInDeclaredOrder) {
  struct Small {
    int z = 3;
    std::string a = "x";
    bool m = false;
    Vector3 v{0.1f, -2.0f, 0.0f};
    static constexpr auto Fields() {
      return std::tuple{Field("z", &Small::z), Field("a", &Small::a), Field("m", &Small::m), Field("v", &Small::v)};
    }
  };
  // A container that sorts its keys would give a, m, v, z instead. The text also pins the number
  // format: 0.1f appears as 0.1 and not as the longer digits of its double value, and whole floats
  // keep a decimal point, as in -2.0.
  EXPECT_EQ(RecordSerializer::ToJson(Small{}), R"({"z":3,"a":"x","m":false,"v":{"x":0.1,"y":-2.0,"z":0.0}})");
}

TEST(RecordSerializer, FullRecordRoundTripsExactly) {
  // Each member gets a value other than its default, so one that is dropped in writing or reading
  // cannot match by accident.
  Progress written;
  written.zeta = -42;
  // The two escaped bytes are one UTF-8 character, which must survive unchanged, while the quotes
  // and the newline have to be escaped to fit in a JSON string.
  written.alpha = "unicode \xC3\xA9 and \"quotes\"\n";
  written.middle = false;
  written.big = std::numeric_limits<std::int64_t>::min();
  // 18446744073709551615 is too big for a signed 64-bit integer and has no exact double (it would
  // round up to 2^64), so a detour through either type would change it.
  written.huge = std::numeric_limits<std::uint64_t>::max();
  written.ratio = 1.0f / 3.0f;
  // The sum is 0.30000000000000004 and not 0.3, so it needs all 17 significant digits to come back
  // the same.
  written.precise = 0.1 + 0.2;
  written.slot = Slot::Feet;
  written.flags = {false, true, true, false};
  written.ids = {"fighting", "", "sword"};
  written.levels = {5, 0, -1};
  written.best = {9, 1234};
  written.history = {{1, 2}, {3, 4}};
  written.byId = {{"sword", {2, 20}}, {"fruit", {3, 30}}};
  // 1e-38f lies below the smallest normal float, about 1.175e-38, so it also covers subnormal
  // values inside nested containers.
  written.curves = {{"rise", {0.0f, 0.5f, 1e-38f}}};
  written.spawn = {-12.75f, 0.3f, 1e7f};

  Progress read;
  RecordReadResult result = RecordSerializer::FromJson(RecordSerializer::ToJson(written), read);
  ASSERT_TRUE(result.Ok()) << result.Error();
  EXPECT_TRUE(result->warnings.empty());
  ExpectSame(read, written);
}

TEST(RecordSerializer, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  Progress read;
  // An unknown member is passed over without a warning, whatever its value holds. The nested
  // object is merged into the existing one: only exp is given, so level keeps its 1.
  RecordReadResult result =
      RecordSerializer::FromJson(R"({"alpha":"set","removedLongAgo":[1,2],"best":{"exp":5}})", read);
  ASSERT_TRUE(result.Ok());
  EXPECT_TRUE(result->warnings.empty());
  const Progress defaults;
  EXPECT_EQ(read.alpha, "set");
  EXPECT_EQ(read.zeta, defaults.zeta);
  EXPECT_EQ(read.levels, defaults.levels);
  EXPECT_EQ(read.best.level, 1);  // nested default kept beside the member that was read
  EXPECT_EQ(read.best.exp, 5);
  EXPECT_EQ(read.spawn.z, 3.0f);
}

// One bad member for the parameterized test below. The json text is a bare "key":value pair
// without braces, because the test splices it into an object with two good members.
struct WrongCase {
  const char* name;
  const char* json;
  const char* member;  // named in the warning
};

class RecordSerializerWrongType : public ::testing::TestWithParam<WrongCase> {};

TEST_P(RecordSerializerWrongType, MemberIsSkippedWithAWarningAndTheRestLoads) {
  // Every case also carries a good "alpha" and a good "zeta" that must still load.
  std::string text = std::string(R"({"alpha":"loaded","zeta":77,)") + GetParam().json + "}";
  Progress read;
  const Progress defaults;
  // The capture has to exist before FromJson runs, since the warning is logged during that call.
  LogCapture log;
  RecordReadResult result = RecordSerializer::FromJson(text, read, "ProgressKey");
  // A member of the wrong type does not fail the read; it shows up only in the warnings.
  ASSERT_TRUE(result.Ok()) << result.Error();
  EXPECT_EQ(read.alpha, "loaded");
  EXPECT_EQ(read.zeta, 77);
  ASSERT_EQ(result->warnings.size(), 1u);
  // The quotes are part of the search, so the name must match in full: a warning about 'best'
  // would not satisfy the case that expects 'best.level'.
  EXPECT_NE(result->warnings[0].find(std::string("'") + GetParam().member + "'"), std::string::npos)
      << result->warnings[0];
  EXPECT_TRUE(log.Contains("ProgressKey"));
  EXPECT_TRUE(log.Contains(GetParam().member));
  // Everything except the two good members must equal the defaults. For "levels":[1,"2",3] that
  // means the original {1,1} and not {1,3}, and for the bad map value byId stays empty even though
  // its entry "a" was fine.
  ExpectSame(Progress{read}, [&] {
    Progress expected = defaults;
    expected.alpha = "loaded";
    expected.zeta = 77;
    return expected;
  }());
}

// Some values are valid JSON numbers that the member cannot hold: 1e300 is a finite double but far
// above the largest float, about 3.4e38, and -1 has no unsigned form.
INSTANTIATE_TEST_SUITE_P(Cases, RecordSerializerWrongType,
                         ::testing::Values(WrongCase{"TextForBool", R"("middle":"yes")", "middle"},
                                           WrongCase{"FractionForInt", R"("big":1.5)", "big"},
                                           WrongCase{"NegativeForUnsigned", R"("huge":-1)", "huge"},
                                           WrongCase{"NullForFloat", R"("ratio":null)", "ratio"},
                                           WrongCase{"TooLargeForFloat", R"("ratio":1e300)", "ratio"},
                                           WrongCase{"TextForEnum", R"("slot":"Feet")", "slot"},
                                           WrongCase{"OneBadElementKeepsWholeArray", R"("levels":[1,"2",3])", "levels"},
                                           WrongCase{"ObjectForArray", R"("ids":{"a":1})", "ids"},
                                           WrongCase{"NumberForNested", R"("best":3)", "best"},
                                           WrongCase{"BadMemberInsideNested", R"("best":{"level":"high"})",
                                                     "best.level"},
                                           WrongCase{"BadMapValue", R"("byId":{"a":{"level":1},"b":7})", "byId"},
                                           WrongCase{"ArrayForVector3", R"("spawn":[1,2,3])", "spawn"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(RecordSerializer, OutOfRangeIntegerIsSkipped) {
  struct Narrow {
    int value = 5;
    std::uint8_t byte = 9;
    static constexpr auto Fields() { return std::tuple{Field("value", &Narrow::value), Field("byte", &Narrow::byte)}; }
  };
  Narrow read;
  LogCapture log;
  // Both numbers are one past the largest unsigned value of their width, 2^32 and 2^8, so plain
  // truncation would turn each into 0. The defaults 5 and 9 must stay, with one warning per
  // member.
  RecordReadResult result = RecordSerializer::FromJson(R"({"value":4294967296,"byte":256})", read);
  EXPECT_TRUE(result.Ok());
  EXPECT_EQ(read.value, 5);
  EXPECT_EQ(read.byte, 9);
  EXPECT_EQ(result->warnings.size(), 2u);
}

TEST(RecordSerializer, TextThatIsNotAnObjectFailsAndLeavesTheRecordAlone) {
  // Some of these are valid JSON but not objects, such as 42 and null. The object without its
  // closing brace holds a readable zeta, which still must not reach the record.
  for (const char* text : {"", "not json", "[1,2]", "42", "\"text\"", "{\"zeta\":1", "null"}) {
    SCOPED_TRACE(text);
    Progress read;
    // 555 is neither the default nor the 1 in the cut-off text, so both a reset record and a
    // partial load would show.
    read.zeta = 555;
    LogCapture log;
    RecordReadResult result = RecordSerializer::FromJson(text, read, "SomeKey");
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(result.Error().empty());
    EXPECT_EQ(read.zeta, 555);
    EXPECT_TRUE(log.Contains("SomeKey"));
  }
}

TEST(RecordSerializer, FloatsRoundTripBitForBit) {
  struct Numbers {
    float f = 0.0f;
    double d = 0.0;
    static constexpr auto Fields() { return std::tuple{Field("f", &Numbers::f), Field("d", &Numbers::d)}; }
  };
  // The values sit at the edges of the type: signed zero, the smallest normal and subnormal, the
  // largest, and neighbours of those limits. 16777217 is 2^24 + 1, which a float already rounds to
  // 16777216 before it is written.
  const float floats[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          16777217.0f,
                          3.4028233e38f,
                          1.17549421e-38f,
                          123456.789f};
  // 9007199254740993 is 2^53 + 1, so the literal itself rounds to 2^53. The last value is the
  // largest subnormal double.
  const double doubles[] = {0.1,
                            1.0 / 3.0,
                            -0.0,
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            9007199254740993.0,
                            2.2250738585072011e-308};
  // All 88 pairs go through one record with both members, so each float is also tried beside each
  // double.
  for (float f : floats) {
    for (double d : doubles) {
      Numbers written{f, d};
      Numbers read;
      const std::string text = RecordSerializer::ToJson(written);
      ASSERT_TRUE(RecordSerializer::FromJson(text, read).Ok()) << text;
      EXPECT_TRUE(SameBits(read.f, f)) << text;
      EXPECT_TRUE(SameBits(read.d, d)) << text;
    }
  }
  // Short texts for short floats: the file stays readable by a person.
  EXPECT_EQ(RecordSerializer::ToJson(Numbers{0.1f, 0.1}), R"({"f":0.1,"d":0.1})");
}

TEST(RecordSerializer, NonFiniteFloatIsWrittenAsNullAndReadsAsDefault) {
  struct Numbers {
    float f = 2.0f;
    static constexpr auto Fields() { return std::tuple{Field("f", &Numbers::f)}; }
  };
  // JSON has no way to write infinity, so the value is lost on purpose: null is the wrong type for
  // a float, and reading it leaves the default 2.0f while the result stays Ok.
  const std::string text = RecordSerializer::ToJson(Numbers{std::numeric_limits<float>::infinity()});
  EXPECT_EQ(text, R"({"f":null})");
  Numbers read;
  LogCapture log;
  EXPECT_TRUE(RecordSerializer::FromJson(text, read).Ok());
  EXPECT_EQ(read.f, 2.0f);
}

TEST(RecordSerializer, InvalidUtf8IsReplacedInsteadOfFailingTheWrite) {
  struct Named {
    std::string name;
    static constexpr auto Fields() { return std::tuple{Field("name", &Named::name)}; }
  };
  // The byte 0xff never occurs in valid UTF-8. Only the three letters before it are checked
  // afterwards, which leaves open what replaces it.
  const std::string text = RecordSerializer::ToJson(Named{"bad\xff"});
  Named read;
  ASSERT_TRUE(RecordSerializer::FromJson(text, read).Ok()) << text;
  EXPECT_EQ(read.name.substr(0, 3), "bad");
}

}  // namespace
}  // namespace engine
