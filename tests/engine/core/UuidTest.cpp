/*
 * Tests that new ids are lower-case version 4 text without repeats, do not depend on the game's
 * random seed, and that formatting and checking agree on the text form.
 */
#include "engine/core/Uuid.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using engine::Uuid;

TEST(UuidTest, VersionFourTextWithTheRightBitsAndNoRepeats) {
  std::set<std::string> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::string id = Uuid::NewV4();
    ASSERT_TRUE(Uuid::IsV4(id)) << id;
    EXPECT_EQ(id, [&] {
      std::string lower = id;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return lower;
    }());
    EXPECT_TRUE(seen.insert(id).second) << "repeated " << id;
  }
}

TEST(UuidTest, SeedingTheGameRandomDoesNotRepeatIds) {
  // The same seed is set before each id, so ids drawn from the game's generator would come out
  // equal.
  engine::Random::InitState(7);
  const std::string first = Uuid::NewV4();
  engine::Random::InitState(7);
  EXPECT_NE(Uuid::NewV4(), first);
}

TEST(UuidTest, FormatAndCheckOfTheTextForm) {
  std::array<uint8_t, 16> bytes{};
  // 17 is 0x11, so byte i prints as its hex digit doubled, up to 15 × 17 = 255, and any byte out
  // of order shows.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 17);
  EXPECT_EQ(Uuid::Format(bytes), "00112233-4455-6677-8899-aabbccddeeff");
  struct Case {
    const char* text;
    bool v4;
  };
  // Upper case is accepted. Rejected are a version digit of 1, a variant digit of c, missing
  // dashes, a digit too few and a letter that is not hex.
  const Case cases[] = {
      {"0f8fad5b-d9cb-469f-a165-70867728950e", true},  {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
      {"0f8fad5b-d9cb-169f-a165-70867728950e", false}, {"0f8fad5b-d9cb-469f-c165-70867728950e", false},
      {"0f8fad5bd9cb469fa16570867728950e", false},     {"0f8fad5b-d9cb-469f-a165-70867728950", false},
      {"0f8fad5b-d9cb-469f-a165-70867728950g", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Uuid::IsV4(c.text), c.v4) << c.text;
}
