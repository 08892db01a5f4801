// The runner's options naming files: an input script is replayed, a bad one
// is refused naming its line and field; service settings attach a hub, a
// missing file named on the command line is refused.

#include "GameOptions.h"

#include "engine/core/AppPaths.h"
#include "engine/input/Input.h"
#include "engine/services/ServicesSystem.h"
#include "support/WorldFixture.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Gives each test a world from the base fixture, a scratch folder for its option files, and a
// parser set up through AddGameOptions.
class GameOptionsTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The process id keeps test processes running side by side apart, and the counter separates
    // the tests within one process.
    static std::atomic<int> counter{0};
    folder = std::filesystem::temp_directory_path() /
             ("game-options-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    WorldFixture::TearDown();
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Returns the full path, ready to be put into an option as if it had been typed on the command
  // line.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder / name).string();
    std::ofstream(path) << text;
    return path;
  }
  // Takes the arguments by value because they are reversed in place. They hold no program name,
  // and a parse error leaves as a CLI11 exception, which fails the test.
  GameOptions Parse(std::vector<std::string> args) {
    GameOptions options;
    CLI::App app;
    AddGameOptions(app, options);
    std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last-first
    app.parse(args);
    return options;
  }
  std::filesystem::path folder;
};

TEST_F(GameOptionsTest, TheFileOptionsParse) {
  GameOptions options = Parse({"--input-script", "taps.jsonl", "--services", "svc.json", "--time", "3"});
  EXPECT_EQ(options.inputScript, "taps.jsonl");
  EXPECT_EQ(options.services, "svc.json");
  EXPECT_DOUBLE_EQ(options.time, 3.0);
  EXPECT_TRUE(Parse({}).inputScript.empty()) << "no script unless asked";
}

TEST_F(GameOptionsTest, AnInputScriptIsReplayedThroughTheInputSystem) {
  GameOptions options;
  // The first line is a comment, which the reader must skip; the touch is set for frame 1.
  options.inputScript = Write(
      "taps.jsonl", "# one tap\n{\"frame\": 1, \"event\": \"touch_down\", \"finger\": 0, \"x\": 540, \"y\": 300}\n");
  std::string error;
  ASSERT_TRUE(ApplyInputScript(options, *world, error)) << error;
  // Frames count from 0: the first step is frame 0 and brings no touch, the second is frame 1 and
  // brings the finger down.
  Step();
  EXPECT_EQ(engine::Input::TouchCount(), 0);
  Step();
  ASSERT_EQ(engine::Input::TouchCount(), 1);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.x, 540.0f);
}

TEST_F(GameOptionsTest, ABadInputScriptIsRefusedNamingTheLineAndField) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case& c : {Case{"\n{\"frame\": 1, \"event\": \"touch_down\", \"finger\": 0, \"x\": \"left\", \"y\": 3}\n",
                             ":2: field 'x'"},
                        Case{"{\"frame\": 1, \"event\": \"key_down\", \"key\": \"NoSuchKey\"}\n", ":1: field 'key'"}}) {
    SCOPED_TRACE(c.text);
    GameOptions options;
    options.inputScript = Write("bad.jsonl", c.text);
    std::string error;
    EXPECT_FALSE(ApplyInputScript(options, *world, error));
    EXPECT_NE(error.find("bad.jsonl"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // A script that does not exist is refused as well, with its name in the error.
  GameOptions missing;
  missing.inputScript = (folder / "none.jsonl").string();
  std::string error;
  EXPECT_FALSE(ApplyInputScript(missing, *world, error));
  EXPECT_NE(error.find("none.jsonl"), std::string::npos) << error;
}

TEST_F(GameOptionsTest, ServiceSettingsAttachAHubAndAMissingNamedFileIsRefused) {
  GameOptions options;
  options.services = Write("services.json", R"({"screen": {"width": 720, "height": 1280}})");
  std::string error;
  ASSERT_TRUE(ApplyServices(options, "", error)) << error;
  ASSERT_NE(engine::ServicesSystem::Get(), nullptr);
  EXPECT_EQ(engine::ServicesSystem::Get()->settings.screen.width, 720);

  // A hub is already attached from the good file, so the checks from here on look at the result
  // and the error text, not at whether a hub exists.
  options.services = (folder / "absent.json").string();
  EXPECT_FALSE(ApplyServices(options, "", error));
  EXPECT_NE(error.find("absent.json"), std::string::npos) << error;

  // This file exists and is valid JSON, but its width is a string where a number belongs; the
  // error must still name the file.
  options.services = Write("broken.json", R"({"screen": {"width": "wide"}})");
  EXPECT_FALSE(ApplyServices(options, "", error));
  EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
}

TEST_F(GameOptionsTest, WithoutTheOptionTheContentSettingsAreUsed) {
  // The content root is shared by the whole process. The checks below are EXPECTs, which carry on
  // after a failure, so the last line still puts the old root back.
  const std::string previous = engine::AppPaths::ContentRoot();
  engine::AppPaths::SetContentRoot(GAME_CONTENT_DIR);
  std::string error;
  EXPECT_TRUE(ApplyServices(GameOptions{}, "", error)) << error;
  EXPECT_NE(engine::ServicesSystem::Get(), nullptr);
  engine::AppPaths::SetContentRoot(previous);
}

}  // namespace

TEST_F(GameOptionsTest, ScreenshotOptionsAreCheckedTogether) {
  struct Case {
    std::vector<std::string> args;
    // Whether --time was given is passed to the check on its own, beside the parsed options.
    bool timeGiven;
    bool ok;
    const char* errorHas;
  };
  // The good cases come first. The refused ones are an option without its partner, a size that
  // lacks a height, is zero or is too large, and a picture at 5 s in a run that was asked to end
  // at 3 s.
  const std::vector<Case> cases = {
      {{"--screenshot", "a.png", "--at", "2"}, false, true, ""},
      {{"--screenshot", "a.png", "--at", "2", "--size", "64x48"}, false, true, ""},
      {{"--screenshot", "a.png"}, false, false, "--screenshot needs --at"},
      {{"--at", "2"}, false, false, "--at needs --screenshot"},
      {{"--screenshot", "a.png", "--at", "2", "--size", "64"}, false, false, "--size '64'"},
      {{"--screenshot", "a.png", "--at", "2", "--size", "0x10"}, false, false, "--size"},
      {{"--screenshot", "a.png", "--at", "2", "--size", "99999x10"}, false, false, "--size"},
      {{"--screenshot", "a.png", "--at", "5", "--time", "3"}, true, false, "after the end of the run"},
  };
  for (const Case& c : cases) {
    GameOptions options = Parse(c.args);
    std::string error;
    EXPECT_EQ(CheckScreenshotOptions(options, c.timeGiven, error), c.ok) << c.args.back();
    // An empty errorHas is found in any string, so the good cases ask nothing of the error text.
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
  }
  // The check also fills in options: 64x48 is split into width and height, and as --time was not
  // given, the run's time becomes the 2.5 s of --at.
  GameOptions sized = Parse({"--screenshot", "a.png", "--at", "2.5", "--size", "64x48"});
  std::string error;
  ASSERT_TRUE(CheckScreenshotOptions(sized, false, error));
  EXPECT_EQ(sized.screenshotWidth, 64);
  EXPECT_EQ(sized.screenshotHeight, 48);
  EXPECT_DOUBLE_EQ(sized.time, 2.5) << "the run lasts until the picture";
  GameOptions plain = Parse({});
  EXPECT_TRUE(CheckScreenshotOptions(plain, false, error)) << "no screenshot asked, nothing to check";
}
