/*
 * Tests that a log capture keeps the warnings and errors raised while it is open, searchable by
 * text and level, and that level names parse.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(LogTest, CaptureSeesWarningsAndErrorsRaisedWhileOpen) {
  Log::Warning("before capture");
  LogCapture capture;
  Log::Info("just info {}", 1);
  Log::Warning("asset '{}' field '{}' is wrong", "shop", "price");
  Log::Error("scene failed");
  EXPECT_TRUE(capture.Contains("field 'price'"));
  EXPECT_TRUE(capture.Contains("scene failed", LogLevel::Error));
  EXPECT_FALSE(capture.Contains("field 'price'", LogLevel::Error));
  EXPECT_FALSE(capture.Contains("before capture"));
  EXPECT_FALSE(capture.Contains("just info"));
  // The warning logged before the capture opened is not counted, which leaves one.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST(LogTest, LevelNamesParse) {
  LogLevel level;
  EXPECT_TRUE(Log::ParseLevel("warning", level));
  EXPECT_EQ(level, LogLevel::Warning);
  EXPECT_FALSE(Log::ParseLevel("loud", level));
}
