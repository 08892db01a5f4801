#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace engine;

namespace {

TEST(InputScript, ReplaysByFrameAndByTime) {
  const std::string text =
      "# tap and key\n"
      "{\"frame\": 1, \"event\": \"touch_down\", \"finger\": 0, \"x\": 10, \"y\": 20}\n"
      "\n"
      "{\"time\": 0.05, \"event\": \"touch_move\", \"finger\": 0, \"x\": 30, \"y\": 20}\n"
      "{\"frame\": 4, \"event\": \"touch_up\", \"finger\": 0}\n"
      "{\"frame\": 4, \"event\": \"key_down\", \"key\": \"P\"}\n";
  InputScriptResult result = InputScript::Parse(text, "tap.jsonl");
  ASSERT_TRUE(result.Ok()) << result.error;
  ASSERT_EQ(result.script.Entries().size(), 4u);
  EXPECT_EQ(result.script.Entries()[1].line, 4);

  World world;
  InputSystem& input = world.GetOrAddSystem<InputSystem>();
  input.PlayScript(result.script);
  world.Frame(0.02f);  // frame 0, t = 0.02
  EXPECT_EQ(Input::TouchCount(), 0);
  world.Frame(0.02f);  // frame 1, t = 0.04
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  world.Frame(0.02f);  // frame 2, t = 0.06: the timed move
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 20));
  world.Frame(0.02f);  // frame 3
  EXPECT_FALSE(input.IsScriptFinished());
  world.Frame(0.02f);  // frame 4
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
  EXPECT_TRUE(input.IsScriptFinished());
}

struct BadScript {
  const char* text;
  const char* expected;
};

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, NameLineAndField) {
  const InputScriptResult result = InputScript::Parse(GetParam().text, "s.jsonl");
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
  EXPECT_TRUE(result.script.Empty());
}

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
                  "field 'fingr': unknown field"}));

TEST(InputScript, LoadFromFileReadsAndReportsMissingFiles) {
  const std::string path = ::testing::TempDir() + "input_script_test.jsonl";
  {
    std::ofstream out(path);
    out << "{\"frame\": 0, \"event\": \"mouse_move\", \"x\": 5, \"y\": 6}\n";
  }
  InputScriptResult ok = InputScript::LoadFromFile(path);
  ASSERT_TRUE(ok.Ok()) << ok.error;
  EXPECT_EQ(ok.script.Entries().front().event.type, InputEventType::MouseMove);
  std::remove(path.c_str());

  InputScriptResult missing = InputScript::LoadFromFile(path);
  EXPECT_FALSE(missing.Ok());
  EXPECT_NE(missing.error.find("cannot open"), std::string::npos);
}

}  // namespace
