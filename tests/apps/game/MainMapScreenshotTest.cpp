// The game's own picture of MainMap, taken the way a player's run takes it:
// the starter island's grass fills the lower picture, the sea lies beyond it,
// and the player stands in the middle; a finger on the movement stick brings
// up its pad and knob over the view, as the phone shows them.
#include "engine/render/PngDecoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const engine::DecodedImage& image, float u, float v) {
  const int x = static_cast<int>(u * static_cast<float>(image.width - 1));
  const int y = static_cast<int>(v * static_cast<float>(image.height - 1));  // from the top
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4u;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

// The picture at 5 s, 1280 x 720, of a run in its own folder, with one of the
// content's input scripts when given.
engine::Result<engine::DecodedImage> Shoot(const std::filesystem::path& work, const std::string& inputScript) {
  std::filesystem::create_directories(work);
  const std::filesystem::path shot = work / "shot.png";
  std::string command = std::string("'") + GAME_APP_PATH + "' --content '" + GAME_CONTENT_DIR + "' --data '" +
                        (work / "data").string() + "' --screenshot '" + shot.string() +
                        "' --at 5 --size 1280x720 --log-level off";
  if (!inputScript.empty()) {
    command += " --input-script '" + std::string(GAME_CONTENT_DIR) + "/input/" + inputScript + "'";
  }
  command += " > '" + (work / "out.txt").string() + "' 2>&1";
  if (std::system(command.c_str()) != 0) {
    return engine::Result<engine::DecodedImage>::Failure("the run failed; see " + (work / "out.txt").string());
  }
  return engine::PngDecoder::DecodeFile(shot.string());
}

// Pixel (x, y) counted from the bottom left, as the screen and the input script count.
Rgb Pixel(const engine::DecodedImage& image, int x, int y) {
  const size_t row = static_cast<size_t>(image.height - 1 - y);
  const size_t i = (row * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4u;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

TEST(MainMapScreenshot, ShowsTheIslandTheSeaAndThePlayer) {
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("mainmap-shot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  const std::filesystem::path shot = work / "shot.png";
  const std::string command = std::string("'") + GAME_APP_PATH + "' --content '" + GAME_CONTENT_DIR + "' --data '" +
                              (work / "data").string() + "' --screenshot '" + shot.string() +
                              "' --at 5 --size 320x180 --log-level off > '" + (work / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "the run failed; see " << (work / "out.txt");

  engine::Result<engine::DecodedImage> image = engine::PngDecoder::DecodeFile(shot.string());
  ASSERT_TRUE(image.Ok()) << image.Error();
  ASSERT_EQ(image->width, 320);
  ASSERT_EQ(image->height, 180);

  const Rgb grass = At(*image, 0.2f, 0.9f);
  EXPECT_GT(grass.g, grass.r + 20) << "the island's grass in front of the camera";
  EXPECT_GT(grass.g, grass.b + 20);
  const Rgb sea = At(*image, 0.5f, 0.05f);
  EXPECT_GT(sea.b, sea.r + 20) << "the sea beyond the island";
  const Rgb player = At(*image, 0.5f, 0.6f);
  EXPECT_GT(player.r, player.g) << "the player just below the middle of the picture";
  EXPECT_GT(player.g, player.b);
  std::filesystem::remove_all(work);
}

// The HUD is laid out for 1920 x 1080 and scaled to the picture: on 1280 x 720
// two thirds, so the movement stick (260, 260) sits at (173, 173). The stick
// floats: its pad is hidden until a finger lands and then appears under it, with
// the knob at its centre, blended over the island's grass.
TEST(MainMapScreenshot, AFingerOnTheMoveStickShowsItsPadAndKnobOverTheView) {
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("mainmap-hud-" + std::to_string(::getpid()));
  std::filesystem::remove_all(work);
  engine::Result<engine::DecodedImage> bare = Shoot(work / "bare", "");
  ASSERT_TRUE(bare.Ok()) << bare.Error();
  engine::Result<engine::DecodedImage> held = Shoot(work / "held", "MainMapStickHeld.jsonl");
  ASSERT_TRUE(held.Ok()) << held.Error();
  ASSERT_EQ(held->width, 1280);
  ASSERT_EQ(held->height, 720);

  struct Spot {
    const char* what;
    int x, y;
    int lighter;  // at least this much lighter in red and blue than the view behind
  };
  // The pad (288 px wide at 1920 x 1080: 192 here) is white at 0.35, the knob (115: 77 here) at 0.8.
  const Spot covered[] = {
      {"the move stick pad, right of the knob", 173 + 60, 173, 25},
      {"the move stick pad, below the knob", 173, 173 - 60, 25},
      {"the move stick knob", 173, 173, 80},
  };
  for (const Spot& spot : covered) {
    SCOPED_TRACE(spot.what);
    const Rgb behind = Pixel(*bare, spot.x, spot.y);
    const Rgb shown = Pixel(*held, spot.x, spot.y);
    EXPECT_GT(behind.g, behind.r + 20) << "the island's grass lies behind the stick";
    EXPECT_GE(shown.r, behind.r + spot.lighter);
    EXPECT_GE(shown.g, behind.g + spot.lighter / 2);
    EXPECT_GE(shown.b, behind.b + spot.lighter);
  }
  // Beyond the pad the picture is the view's own.
  const Rgb away = Pixel(*held, 173 + 130, 173);
  const Rgb awayBehind = Pixel(*bare, 173 + 130, 173);
  EXPECT_LE(std::abs(away.r - awayBehind.r) + std::abs(away.g - awayBehind.g) + std::abs(away.b - awayBehind.b), 12);
  std::filesystem::remove_all(work);
}

// The player's dash is set up at its start with the HUD's dash slot and stick,
// though the player's prefab cannot name them: the dash button (-700, 280 from
// the bottom right at 1920 x 1080; at 1280 x 720 its centre is at 813, 187)
// stands on the HUD from the start, its pad and knob lighter than the grass
// beside it.
TEST(MainMapScreenshot, TheDashButtonStandsOnTheHudFromTheStart) {
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("mainmap-dash-" + std::to_string(::getpid()));
  std::filesystem::remove_all(work);
  engine::Result<engine::DecodedImage> image = Shoot(work, "");
  ASSERT_TRUE(image.Ok()) << image.Error();
  const Rgb grass = Pixel(*image, 813 - 80, 187);
  ASSERT_GT(grass.g, grass.r + 20) << "grass beside the dash button";
  const Rgb pad = Pixel(*image, 813 + 30, 187);  // the pad: 90 px wide here, white at 0.35
  EXPECT_GE(pad.r, grass.r + 25);
  EXPECT_GE(pad.b, grass.b + 25);
  const Rgb knob = Pixel(*image, 813, 187);  // the knob: 36 px wide here, white at 0.8
  EXPECT_GE(knob.r, grass.r + 80);
  EXPECT_GE(knob.b, grass.b + 80);
  std::filesystem::remove_all(work);
}

// A main camera drawing into a texture of its own (here its depth capture) is
// not what the phone's screen shows: the picture is still the screen's, at the
// asked size, with the overlay HUD on it (before, it was the camera's texture:
// half the size, grey depth, no HUD).
TEST(GameScreenshot, IsTheScreenWithItsOverlayEvenWhenTheMainCameraDrawsIntoATexture) {
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("own-target-shot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  const std::filesystem::path shot = work / "shot.png";
  const std::string command = std::string("'") + GAME_APP_PATH + "' --content '" + GAME_FIXTURES_DIR +
                              "/screenshot_scene' --scene ShotOwnTarget --data '" + (work / "data").string() +
                              "' --screenshot '" + shot.string() + "' --at 0.5 --size 320x180 --log-level off > '" +
                              (work / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "the run failed; see " << (work / "out.txt");
  engine::Result<engine::DecodedImage> image = engine::PngDecoder::DecodeFile(shot.string());
  ASSERT_TRUE(image.Ok()) << image.Error();
  ASSERT_EQ(image->width, 320);
  ASSERT_EQ(image->height, 180);
  // The button (-230, 230 from the bottom right at 1920 x 1080) is half-alpha red over the screen, which no
  // camera drew: black.
  const Rgb button = Pixel(*image, 320 - 38, 38);
  EXPECT_NEAR(button.r, 128, 12);
  EXPECT_LE(button.g, 12);
  EXPECT_LE(button.b, 12);
  const Rgb middle = Pixel(*image, 160, 90);
  EXPECT_LE(middle.r + middle.g + middle.b, 12);
  std::filesystem::remove_all(work);
}

}  // namespace
