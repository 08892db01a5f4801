/*
 * Feeds over-deep, cut-off and out-of-range text to ParseJsonSafely, and awkward paths to
 * ReadRegularFile, and expects a result that holds either a value or an error message. The parse
 * tests work on strings in memory. The reading test needs real files, so it works in the folder
 * TempDir makes and removes that folder as its last step. Both functions take a display name
 * beside the text or path, and parse errors must start with that name.
 */
#include "engine/core/serialization/JsonText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes running at the same time out of each other's
// folder.
fs::path TempDir() {
  fs::path dir = fs::temp_directory_path() / ("json_text_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

TEST(JsonText, HostileTextsBecomeErrorsNamingTheFile) {
  struct Case {
    const char* what;
    std::string text;
    const char* expect;
  };
  // The nested texts are balanced and differ from valid JSON only in depth, so they must fail on
  // nesting; the rest are shallow and must fail in the parser.
  const Case cases[] = {
      {"deep arrays", std::string(70000, '[') + std::string(70000, ']'), "nested deeper"},
      {"deep objects",
       [] {
         std::string s;
         for (int i = 0; i < 1000; ++i) s += "{\"a\":";
         s += "1";
         for (int i = 0; i < 1000; ++i) s += "}";
         return s;
       }(),
       "nested deeper"},
      {"number beyond double", "{\"x\": 1e400}", "not valid JSON"},
      {"cut short", "{\"x\": [1, 2", "not valid JSON"},
      {"not JSON", "hello", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto parsed = ParseJsonSafely<nlohmann::ordered_json>(c.text, "saves/prefs.json");
    ASSERT_FALSE(parsed.Ok());
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(parsed.Error().rfind("saves/prefs.json: ", 0), 0u) << parsed.Error();
    EXPECT_NE(parsed.Error().find(c.expect), std::string::npos) << parsed.Error();
  }
}

TEST(JsonText, BracketsInsideStringsDoNotCount) {
  // The escaped quote between the two runs must not end the string, or the 1000 braces after it
  // would count as nesting. The value is 1000 + 1 + 1000 = 2001 characters.
  std::string text = "{\"s\": \"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}";
  auto parsed = ParseJsonSafely<nlohmann::json>(text, "f");
  ASSERT_TRUE(parsed.Ok()) << parsed.Error();
  EXPECT_EQ((*parsed)["s"].get<std::string>().size(), 2001u);
}

TEST(JsonText, NestingAtTheLimitLoads) {
  const std::string text = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(ParseJsonSafely<nlohmann::json>(text, "f").Ok());
  // One more pair of brackets makes the depth kMaxJsonDepth + 1, the first that is refused.
  const std::string deeper = "[" + text + "]";
  EXPECT_FALSE(ParseJsonSafely<nlohmann::json>(deeper, "f").Ok());
}

TEST(JsonText, OnlyRegularFilesWithinTheCapAreRead) {
  const fs::path dir = TempDir();
  const fs::path regular = dir / "ok.json";
  std::ofstream(regular) << "{\"a\": 1}";
  auto ok = ReadRegularFile(regular, "ok.json");
  ASSERT_TRUE(ok.Ok()) << ok.Error();
  EXPECT_EQ(*ok, "{\"a\": 1}");

  auto missing = ReadRegularFile(dir / "none.json", "none.json");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("not found"), std::string::npos);

  auto folder = ReadRegularFile(dir, "dir");
  ASSERT_FALSE(folder.Ok());
  EXPECT_NE(folder.Error().find("not a regular file"), std::string::npos);

  const fs::path fifo = dir / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto pipe = ReadRegularFile(fifo, "fifo.json");  // must not block
  ASSERT_FALSE(pipe.Ok());
  EXPECT_NE(pipe.Error().find("not a regular file"), std::string::npos);

  auto endless = ReadRegularFile("/dev/zero", "zero.json");
  ASSERT_FALSE(endless.Ok());

  // The file holds 8 bytes, so a cap of 4 refuses the same path that was read above.
  auto big = ReadRegularFile(regular, "ok.json", 4);
  ASSERT_FALSE(big.Ok());
  EXPECT_NE(big.Error().find("too large"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
