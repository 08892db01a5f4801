/*
 * Pins the name hash and checks how controller JSON is parsed: what a good text becomes, what
 * message a bad one gives and what is left after a failed parse. LoadFromJson makes a new
 * controller, while ParseJson fills an existing one. Names in the text become indices and hashes
 * in the result, so a name that leads nowhere is an error at load time and not a surprise at run
 * time. The bad texts form a table that one parameterised test runs through.
 */
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The hash is a signed 32-bit value, so ids may be negative, and a state's short name and its full
// path give different ids.
TEST(AnimatorHashTest, IsFnv1aAndPinned) {
  // Pinned so ids saved or compared anywhere stay the same across builds and platforms.
  EXPECT_EQ(AnimatorHash::StringToHash("Speed"), 174817312);
  EXPECT_EQ(AnimatorHash::StringToHash("Idle"), 1168775091);
  EXPECT_EQ(AnimatorHash::StringToHash("Base Layer.Idle"), -853148385);
  EXPECT_EQ(AnimatorHash::StringToHash(""), 0);
  EXPECT_EQ(Animator::StringToHash("Speed"), AnimatorHash::StringToHash("Speed"));
  // Compiles only while StringToHash is constexpr, which lets callers keep ids as compile-time
  // constants.
  static_assert(AnimatorHash::StringToHash("Speed") == 174817312);
}

// Idle lists its events out of time order, 0.7 before 0.2, so the test can tell sorted events from
// events left in file order.
constexpr const char* kGood = R"({
  "name": "Hero",
  "parameters": [{"name": "Speed", "type": "float", "default": 0.5},
                 {"name": "Hit", "type": "trigger"},
                 {"name": "Combo", "type": "int", "default": 2}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "length": 1, "tag": "Calm",
     "events": [{"time": 0.7, "function": "B"}, {"time": 0.2, "function": "A", "float": 1.5, "int": 3, "string": "x"}],
     "transitions": [{"to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]}]},
    {"name": "Run", "length": 0.5, "loop": true}],
    "anyStateTransitions": [{"to": "Idle", "conditions": [{"parameter": "Hit", "mode": "Trigger"}]}]}]
})";

TEST(AnimatorControllerTest, LoadsStatesParametersAndSortsEvents) {
  auto result = AnimatorController::LoadFromJson(kGood, "hero.json");
  ASSERT_TRUE(result.Ok()) << result.Error();
  // `result` owns the controller, so this reference is good only as long as `result` lives.
  const AnimatorController& c = **result;
  EXPECT_EQ(c.GetName(), "Hero");
  ASSERT_EQ(c.Parameters().size(), 3u);
  EXPECT_FLOAT_EQ(c.Parameters()[0].defaultFloat, 0.5f);
  EXPECT_EQ(c.Parameters()[2].defaultInt, 2);
  ASSERT_EQ(c.Layers().size(), 1u);
  const auto& layer = c.Layers()[0];
  EXPECT_EQ(layer.defaultState, 0);
  EXPECT_EQ(layer.states[0].tagHash, AnimatorHash::StringToHash("Calm"));
  ASSERT_EQ(layer.states[0].events.size(), 2u);
  EXPECT_EQ(layer.states[0].events[0].functionName, "A");  // sorted by time
  EXPECT_EQ(layer.states[0].events[0].stringParameter, "x");
  // Destinations are stored as positions in the layer's state list: Run is second, so 1. The
  // condition below stores Hit the same way, as position 1 among the parameters.
  EXPECT_EQ(layer.states[0].transitions[0].destinationIndex, 1);
  EXPECT_EQ(layer.anyStateTransitions[0].conditions[0].parameterIndex, 1);
  // The lookup here is by the hash of the full path, layer name, dot, state name.
  EXPECT_EQ(layer.FindState(AnimatorHash::StringToHash("Base Layer.Run")), 1);
}

// One row of the error table; `fragment` is a piece of text that the error message must contain.
struct BadCase {
  const char* name;
  const char* json;
  const char* fragment;
};

class AnimatorControllerErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(AnimatorControllerErrorTest, NamesSourceAndField) {
  auto result = AnimatorController::LoadFromJson(GetParam().json, "bad.json");
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.Error().find("bad.json"), std::string::npos) << result.Error();
  EXPECT_NE(result.Error().find(GetParam().fragment), std::string::npos) << result.Error();
}

// The number cases mark different limits. 1e400 overflows a double, so the text itself is refused;
// 1e39 fits a double but is above a float's maximum of about 3.4e38, so the error names the field;
// 4294967296 is 2^32, one more than 32 bits can hold. Each row's name becomes part of a test name,
// so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerErrorTest,
    ::testing::Values(
        BadCase{"NotJson", "{", "not valid JSON"},
        BadCase{"NumberBeyondDouble", R"({"layers": [{"states": [{"name": "A", "speed": 1e400}]}]})", "not valid JSON"},
        BadCase{"NumberBeyondFloat", R"({"layers": [{"states": [{"name": "A", "speed": 1e39}]}]})",
                "bad.json: field 'layers[0].states[0].speed': expected a number within a float's range"},
        BadCase{
            "IntegerBeyond32Bits",
            R"({"parameters": [{"name": "N", "type": "int", "default": 4294967296}], "layers": [{"states": [{"name": "A"}]}]})",
            "bad.json: field 'parameters[0].default': expected an integer within 32 bits"},
        BadCase{"NoLayers", R"({"layers": []})", "bad.json: field 'layers': a controller needs at least one layer"},
        BadCase{"UnknownDestination",
                R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "Nope", "hasExitTime": true}]}]}]})",
                "bad.json: field 'layers[0].states[0].transitions[0].to': no state 'Nope'"},
        BadCase{
            "UnknownParameter",
            R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P"}]}]}]}]})",
            "unknown parameter 'P'"},
        BadCase{"WrongFieldType", R"({"layers": [{"states": [{"name": "A", "length": "long"}]}]})",
                "bad.json: field 'layers[0].states[0].length': expected a number"},
        BadCase{"ZeroLength", R"({"layers": [{"states": [{"name": "A", "length": 0}]}]})", "must be above 0"},
        BadCase{"DuplicateState", R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "duplicate state 'A'"},
        BadCase{"BadMode",
                R"({"parameters": [{"name": "B", "type": "bool"}], "layers": [{"states": [{"name": "A",
                   "transitions": [{"to": "A", "conditions": [{"parameter": "B", "mode": "Greater"}]}]}]}]})",
                "does not suit parameter 'B'"},
        BadCase{"UnknownParameterType",
                R"({"parameters": [{"name": "B", "type": "vector"}], "layers": [{"states": [{"name": "A"}]}]})",
                "unknown type 'vector'"},
        BadCase{"BadDefaultState", R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})",
                "defaultState"}),
    [](const auto& param) { return std::string(param.param.name); });

// A refused text must leave the controller as it was: the one layer from kGood stays, and the
// revision does not move.
TEST(AnimatorControllerTest, FailedParseKeepsPreviousContents) {
  AnimatorController c;
  std::string error;
  ASSERT_TRUE(c.ParseJson(kGood, "hero.json", error)) << error;
  const unsigned revision = c.Revision();
  EXPECT_FALSE(c.ParseJson(R"({"layers": []})", "broken.json", error));
  EXPECT_EQ(c.Layers().size(), 1u);
  EXPECT_EQ(c.Revision(), revision);
}

// The 2000 brackets are never closed either, yet the depth limit is what gets reported. rfind with
// position 0 matches only at the start, so the message must begin with this text.
TEST(AnimatorControllerTest, TextNestedTooDeepIsDamaged) {
  const std::string text = R"({"layers": [{"states": [{"name": "A", "tag": )" + std::string(2000, '[');
  auto result = AnimatorController::LoadFromJson(text, "deep.json");
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().rfind("deep.json: damaged: nested deeper than 256", 0), 0u) << result.Error();
}

// The transition has neither an exit time nor a condition, so nothing can set it off; the
// controller still loads.
TEST(AnimatorControllerTest, TransitionThatCanNeverFireIsAWarning) {
  engine::LogCapture capture;
  auto result = AnimatorController::LoadFromJson(
      R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})", "w.json");
  ASSERT_TRUE(result.Ok()) << result.Error();
  EXPECT_TRUE(capture.Contains("never fires"));
}

}  // namespace
