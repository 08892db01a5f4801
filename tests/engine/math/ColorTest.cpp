/*
 * Checks colour parsing, formatting, 8-bit conversion and arithmetic. Float colours may leave the
 * 0 to 1 range during arithmetic and are clamped and rounded only when turned into bytes or hex
 * text. The parse tests compare through Color32, so that they check exact byte values instead of
 * floats.
 */
#include <gtest/gtest.h>

#include <string>

#include "MathTestHelpers.h"
#include "engine/math/Color.h"

namespace engine {
namespace {

struct ParseCase {
  const char* text;
  Color32 expected;
};

TEST(ColorTest, ParsesHtmlForms) {
  // Short forms double each digit: F80 becomes FF 88 00, or 255, 136, 0, and a fourth digit 8
  // gives alpha 136. Hex digits and colour names ignore case.
  const ParseCase cases[] = {
      {"#FF0000", {255, 0, 0, 255}},  {"#00ff0080", {0, 255, 0, 128}}, {"#F80", {255, 136, 0, 255}},
      {"#f808", {255, 136, 0, 136}},  {"#123456", {18, 52, 86, 255}},  {"red", {255, 0, 0, 255}},
      {"Orange", {255, 165, 0, 255}}, {"GREY", {128, 128, 128, 255}},  {"lightblue", {173, 216, 230, 255}},
  };
  for (const ParseCase& c : cases) {
    Color parsed;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, parsed)) << c.text;
    EXPECT_EQ(Color32::FromColor(parsed), c.expected) << c.text;
  }
}

TEST(ColorTest, RejectsMalformedStringsAndLeavesOutputAlone) {
  const char* bad[] = {"",        "#",      "#12",     "#12345",     "#1234567", "#123456789",
                       "#GGHHII", "FF0000", "#FF 000", "notacolour", "re d",     "#-12345"};
  for (const char* text : bad) {
    // A starting value that reveals any write made by a failed parse.
    Color c = Color::magenta;
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, c)) << "'" << text << "'";
    EXPECT_EQ(c, Color::magenta) << text;
  }
}

TEST(ColorTest, HtmlStringsRoundTrip) {
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color::red), "FF0000");
  // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0.5f, 1, 0)), "0080FF00");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2, -1, 0.2f)), "FF0033");  // clamped
  Color back;
  std::string html = "#";
  html += ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f));
  ASSERT_TRUE(ColorUtility::TryParseHtmlString(html, back));
  // These channels are exact byte steps (51, 102, 153, 204), so going through text loses nothing.
  EXPECT_EQ(back, Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST(ColorTest, Color32ConversionRounds) {
  // 0.49 of a byte step rounds down to 0, 0.51 rounds up to 1, and 2.0 clamps to 255.
  EXPECT_EQ(Color32::FromColor({0.5f, 1.0f / 255.0f * 0.49f, 1.0f / 255.0f * 0.51f, 2.0f}), Color32(128, 0, 1, 255));
  EXPECT_EQ(Color32::FromColor({-1, 0, 0, 1}).r, 0);
  const Color32 c{10, 20, 30, 40};
  EXPECT_EQ(Color32::FromColor(c.ToColor()), c);
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(128, 128, 128, 128));
}

TEST(ColorTest, ArithmeticAndLerp) {
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
  EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color(1, 1, 1, 1), 2.0f), Color(2, 2, 2, 2));
  // Alpha is added like the other channels and nothing clamps, hence 1 + 1 = 2.
  EXPECT_EQ(Color::red + Color::green, Color(1, 1, 0, 2));
  EXPECT_EQ(Color::white - Color::red, Color(0, 1, 1, 0));
  // The product is per channel; gray has alpha 1, so alpha is kept.
  EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * Color::gray, Color(0.5f, 0.25f, 0.125f, 1.0f));
  EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_NE(Color::cyan, Color::magenta);
}

}  // namespace
}  // namespace engine
