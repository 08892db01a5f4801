/*
 * Covers four small platform helpers that share no state: filtering of web addresses before
 * opening, screen geometry with clamping, the app version with an override, and masking of secrets
 * for display. Where input is bad, the opener and the screen refuse or clip it and log one warning
 * per call. The screen keeps its last good values in that case.
 */
#include "engine/core/Log.h"
#include "engine/services/AppVersion.h"
#include "engine/services/ScreenMetrics.h"
#include "engine/services/SecretMask.h"
#include "engine/services/UrlOpener.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlOpener, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The accepted forms need an http or https scheme in either letter case, "//" and a non-empty
  // host. A space or control character is refused wherever it stands, even in front of the scheme.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTP://EXAMPLE.COM/Policy", true},  // schemes are case-insensitive
      {"HtTpS://example.com?q=1#top", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JAVASCRIPT://example.com", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"http:/example.com", false},
      {"example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n", false},
      {" https://example.com", false},
  };
  UrlOpener opener;
  std::vector<std::string> handled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A new capture per case makes the count below belong to this address alone.
    LogCapture capture;
    EXPECT_EQ(opener.Open(c.url), c.opened);
    EXPECT_EQ(capture.Count(LogLevel::Warning), c.opened ? 0u : 1u);
  }
  // Four addresses in the table are accepted, and they are recorded although no handler was set
  // yet.
  EXPECT_EQ(opener.Opened().size(), 4u);
  opener.SetHandler([&](const std::string& url) { handled.push_back(url); });
  EXPECT_TRUE(opener.Open("https://example.com/a"));
  // A refused address must not reach the handler, so handled keeps a single entry.
  EXPECT_FALSE(opener.Open("file:///x"));
  EXPECT_EQ(handled, (std::vector<std::string>{"https://example.com/a"}));
}

TEST(ScreenMetrics, DefaultsKeyboardHeightAndClipping) {
  ScreenMetrics screen;
  EXPECT_EQ(screen.Width(), 1080);
  EXPECT_EQ(screen.Height(), 2400);
  EXPECT_FLOAT_EQ(screen.Dpi(), 420.0f);
  EXPECT_EQ(screen.Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(screen.SafeArea(), (PixelRect{0, 0, 1080, 2304}));
  EXPECT_EQ(screen.SoftKeyboardHeight(), 0);

  // The keyboard height is derived: 2400 of screen minus 1500 visible leaves 900.
  screen.SetVisibleFrameHeight(1500);
  EXPECT_EQ(screen.SoftKeyboardHeight(), 900);

  LogCapture capture;
  screen.SetVisibleFrameHeight(3000);
  EXPECT_EQ(screen.VisibleFrameHeight(), 2400);
  // Clipping works on the edges: the left edge moves from -10 to 0 and the right edge from 1990 to
  // 1080. The bottom, 100 + 2250 = 2350, is inside 2400, so the height stays.
  screen.SetSafeArea({-10, 100, 2000, 2250});
  EXPECT_EQ(screen.SafeArea(), (PixelRect{0, 100, 1080, 2250}));
  screen.SetSize(0, 100);
  EXPECT_EQ(screen.Width(), 1080);
  screen.SetDpi(-1.0f);
  EXPECT_FLOAT_EQ(screen.Dpi(), 420.0f);
  // Two clipped and two refused calls make four warnings.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);

  screen.SetSize(2400, 1080);
  screen.SetOrientation(ScreenOrientation::LandscapeLeft);
  // The stored area is clipped again on resize: from y = 100 only 980 of the new 1080 rows remain.
  // The width stays 1080; it does not grow with the screen.
  EXPECT_EQ(screen.SafeArea(), (PixelRect{0, 100, 1080, 980})) << "clipped to the new height";
  // 160 dp is one inch, so the result equals the dpi: 160 * 420 / 160 = 420.
  EXPECT_FLOAT_EQ(screen.DpToPixels(160.0f), 420.0f);
}

TEST(AppVersion, BuildVersionUnlessSet) {
  AppVersion version;
  EXPECT_FALSE(version.Get().empty());
  EXPECT_EQ(version.Get(), AppVersion::BuildVersion());
  version.Set("2.3.4");
  EXPECT_EQ(version.Get(), "2.3.4");
  // An empty string removes the override instead of becoming the version.
  version.Set("");
  EXPECT_EQ(version.Get(), AppVersion::BuildVersion());
}

TEST(MaskSecret, KeepsOnlyTheEnds) {
  // The part shown shrinks with the length: 22 characters show four at each end, 8 show two, and 3
  // show none. An empty secret gets its own text, so a missing key can be told from a hidden one.
  EXPECT_EQ(MaskSecret("ab-unit-key-1234567890"), "ab-u\u20267890");
  EXPECT_EQ(MaskSecret("abcdefgh"), "ab\u2026gh");
  EXPECT_EQ(MaskSecret("abc"), "\u2026");
  EXPECT_EQ(MaskSecret(""), "(empty)");
}

}  // namespace
}  // namespace engine
