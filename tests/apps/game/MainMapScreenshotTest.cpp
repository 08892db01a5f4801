// The game's own picture of MainMap, taken the way a player's run takes it:
// the starter island's grass fills the lower picture, the sea lies beyond it,
// and the player stands in the middle.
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

}  // namespace
