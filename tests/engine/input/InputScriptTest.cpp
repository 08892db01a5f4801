/*
 * Checks input scripts from text to replay. InputScript::Parse turns a file with one JSON object
 * per line into entries or into an error that names the line and field, and LoadFromFile does the
 * same from disk. A parsed script is handed to the world's InputSystem, and each World::Frame
 * delivers the entries that have fallen due, which the tests then read through the static Input
 * calls.
 */
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace engine;

namespace {

// Mixes entries due at a frame number with one due at a time, and checks in which frame each
// arrives.
TEST(InputScript, ReplaysByFrameAndByTime) {
  const std::string text =
      "# tap and key\n"
      "{\"frame\": 1, \"event\": \"touch_down\", \"finger\": 0, \"x\": 10, \"y\": 20}\n"
      "\n"
      "{\"time\": 0.05, \"event\": \"touch_move\", \"finger\": 0, \"x\": 30, \"y\": 20}\n"
      "{\"frame\": 4, \"event\": \"touch_up\", \"finger\": 0}\n"
      "{\"frame\": 4, \"event\": \"key_down\", \"key\": \"P\"}\n";
  InputScriptResult result = InputScript::Parse(text, "tap.jsonl");
  ASSERT_TRUE(result.Ok()) << result.Error();
  ASSERT_EQ(result->Entries().size(), 4u);
  EXPECT_EQ(result->Entries()[1].line, 4);

  World world;
  InputSystem& input = world.GetOrAddSystem<InputSystem>();
  // Started before the first Frame call, so that call counts as frame 0 of the script.
  input.PlayScript(*result);
  world.Frame(0.02f);  // frame 0, t = 0.02
  EXPECT_EQ(Input::TouchCount(), 0);
  world.Frame(0.02f);  // frame 1, t = 0.04
  // The move is due at 0.05 and the clock stands at 0.04, so only the touch_down has arrived and
  // the phase is still Began.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  world.Frame(0.02f);  // frame 2, t = 0.06: the timed move
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 20));
  world.Frame(0.02f);  // frame 3
  // Nothing is due in frame 3, and the two entries for frame 4 still wait.
  EXPECT_FALSE(input.IsScriptFinished());
  world.Frame(0.02f);  // frame 4
  // Both entries of frame 4 arrive in the same frame, and the script counts as finished within
  // that frame, not one later.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
  EXPECT_TRUE(input.IsScriptFinished());
}

// A script and a piece of the error it must give. Where the piece starts with "s.jsonl:2", the
// first line is valid and the second one is at fault.
struct BadScript {
  const char* text;
  const char* expected;
};

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

// Runs once for each BadScript listed below.
TEST_P(InputScriptErrors, NameLineAndField) {
  const InputScriptResult result = InputScript::Parse(GetParam().text, "s.jsonl");
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.Error().find(GetParam().expected), std::string::npos) << result.Error();
}

// The numeric cases sit just past different limits. 4294967296 is 2^32, too large for 32 bits.
// 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the field is named.
// 1e400 does not even fit a double, so the line fails as JSON before any field is looked at.
// 18446744073709551615 is 2^64 - 1, which an unsigned 64-bit number holds but the frame field
// refuses.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrors,
    ::testing::Values(
        BadScript{"{\"frame\": 0, \"event\": \"key_down\", \"key\": \"P\"}\n{oops}\n", "s.jsonl:2: not valid JSON"},
        BadScript{"[1, 2]\n", "s.jsonl:1: expected a JSON object"},
        BadScript{"{\"event\": \"key_down\", \"key\": \"P\"}\n", "s.jsonl:1: field 'frame'"},
        BadScript{"{\"frame\": 1, \"time\": 1, \"event\": \"key_down\", \"key\": \"P\"}\n", "exactly one"},
        BadScript{"{\"frame\": -1, \"event\": \"key_down\", \"key\": \"P\"}\n", "field 'frame'"},
        BadScript{"{\"frame\": 2, \"event\": \"key_down\", \"key\": \"P\"}\n{\"frame\": 1, \"event\": \"key_up\", "
                  "\"key\": \"P\"}\n",
                  "s.jsonl:2: field 'frame': goes back"},
        BadScript{"{\"time\": 1, \"event\": \"jump\"}\n", "field 'event': unknown event 'jump'"},
        BadScript{"{\"time\": 1, \"event\": \"touch_down\", \"x\": 1, \"y\": 2}\n", "field 'finger': missing"},
        BadScript{"{\"time\": 1, \"event\": \"touch_down\", \"finger\": 0, \"x\": \"a\", \"y\": 2}\n",
                  "field 'x': expected a number"},
        BadScript{"{\"time\": 1, \"event\": \"touch_move\", \"finger\": 0, \"x\": 1}\n", "field 'y': missing"},
        BadScript{"{\"time\": 1, \"event\": \"key_down\", \"key\": \"Q1\"}\n", "field 'key': unknown key 'Q1'"},
        BadScript{"{\"time\": 1, \"event\": \"mouse_down\", \"button\": 5}\n", "field 'button'"},
        BadScript{"{\"time\": 1, \"event\": \"key_down\", \"key\": \"P\", \"fingr\": 0}\n",
                  "field 'fingr': unknown field"},
        // Numbers the event cannot hold are refused, not wrapped or turned into infinity.
        BadScript{"{\"time\": 1, \"event\": \"touch_down\", \"finger\": 4294967296, \"x\": 1, \"y\": 2}\n",
                  "s.jsonl:1: field 'finger': 4294967296 is out of range"},
        BadScript{"{\"time\": 1, \"event\": \"touch_down\", \"finger\": 0, \"x\": 1e39, \"y\": 2}\n",
                  "s.jsonl:1: field 'x': 1e+39 is beyond the range of a float"},
        BadScript{"{\"time\": 1, \"event\": \"mouse_move\", \"x\": \"NaN\", \"y\": 2}\n",
                  "s.jsonl:1: field 'x': expected a number"},
        BadScript{"{\"time\": 1, \"event\": \"mouse_move\", \"x\": 1e400, \"y\": 2}\n", "s.jsonl:1: not valid JSON"},
        BadScript{"{\"frame\": 18446744073709551615, \"event\": \"key_down\", \"key\": \"P\"}\n",
                  "s.jsonl:1: field 'frame': 18446744073709551615 is out of range"}));

// The 10000 brackets are never closed, so the line is also invalid JSON. The message must still be
// the one about nesting, which means depth is judged before the parser gets to the missing ends.
TEST(InputScript, DeeplyNestedLineIsDamagedNotACrash) {
  const std::string line = "{\"time\": 1, \"event\": \"key_down\", \"key\": " + std::string(10000, '[') + "}\n";
  const InputScriptResult result = InputScript::Parse(line, "s.jsonl");
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.Error().find("s.jsonl:1: damaged: nested deeper than 256"), std::string::npos) << result.Error();
}

TEST(InputScript, LoadFromFileReadsAndReportsMissingFiles) {
  const std::string path = ::testing::TempDir() + "input_script_test.jsonl";
  {
    // The inner scope closes the stream, so the line is on disk before LoadFromFile opens the
    // path.
    std::ofstream out(path);
    out << "{\"frame\": 0, \"event\": \"mouse_move\", \"x\": 5, \"y\": 6}\n";
  }
  InputScriptResult ok = InputScript::LoadFromFile(path);
  ASSERT_TRUE(ok.Ok()) << ok.Error();
  EXPECT_EQ(ok->Entries().front().event.type, InputEventType::MouseMove);
  // Deleting the file lets the same path serve as the missing one below.
  std::remove(path.c_str());

  InputScriptResult missing = InputScript::LoadFromFile(path);
  EXPECT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("not found"), std::string::npos) << missing.Error();

  // A folder opens as a stream and reads as nothing: it must not replay as an empty script.
  InputScriptResult folder = InputScript::LoadFromFile(::testing::TempDir());
  EXPECT_FALSE(folder.Ok());
  EXPECT_NE(folder.Error().find("not a regular file"), std::string::npos) << folder.Error();
}

}  // namespace
