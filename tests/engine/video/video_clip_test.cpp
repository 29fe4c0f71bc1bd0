/*
 * Checks how video clips are built from a folder of pictures, from one sheet or from images in
 * memory, and how a texture follows a player. The file tests write small PNGs into a temporary
 * folder, load them back and tell the frames apart by their red value. Loading errors are compared
 * by message, while bad in-memory frames are checked by exception type. The last test draws the
 * player's frame and reads a pixel back.
 */
#include "engine/video/video_clip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "engine/platform/platform.h"
#include "engine/video/video_player.h"
#include "engine/video/video_texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

Image Filled(int width, int height, uint8_t red) { return Image(width, height, Color32{red, 10, 20, 255}); }

class VideoClipFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    // Clearing it first matters because leftover PNGs would be loaded as extra frames.
    folder = fs::temp_directory_path() / ("sandcat-video-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Save(const std::string& name, const Image& image) {
    std::string path = (folder / name).string();
    EXPECT_TRUE(image.SavePng(path));
    return path;
  }

  // Turns a failed load into its message. A load that succeeds gives "no error", which contains
  // none of the expected texts, and an exception that is not a std::runtime_error escapes and
  // fails the test.
  template <typename Load>
  static std::string ErrorOf(Load load) {
    try {
      load();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "no error";
  }

  fs::path folder;
};

TEST_F(VideoClipFilesTest, FramesComeInNaturalNameOrder) {
  // Saved out of order on purpose. Plain text order would give 1, 10, 2, so only comparing the
  // digits as numbers passes.
  Save("frame_10.png", Filled(4, 3, 10));
  Save("frame_2.png", Filled(4, 3, 2));
  Save("frame_1.png", Filled(4, 3, 1));
  Save("notes.txt.png.bak", Filled(1, 1, 99));  // not a .png: ignored
  VideoClip clip = VideoClip::LoadFrames(folder.string(), 12.0F);
  ASSERT_EQ(clip.FrameCount(), 3);
  EXPECT_EQ(clip.Frame(0).At(0, 0).r, 1);
  EXPECT_EQ(clip.Frame(1).At(0, 0).r, 2);
  EXPECT_EQ(clip.Frame(2).At(0, 0).r, 10);
  EXPECT_EQ(clip.Width(), 4);
  EXPECT_EQ(clip.Height(), 3);
  // 3 frames / 12 per second = 0.25 s.
  EXPECT_DOUBLE_EQ(clip.Length(), 0.25);
}

TEST_F(VideoClipFilesTest, FolderProblemsNameThePathAndTheReason) {
  std::string missing = (folder / "none").string();
  EXPECT_THAT(ErrorOf([&] { VideoClip::LoadFrames(missing, 10.0F); }),
              AllOf(HasSubstr(missing), HasSubstr("not a folder")));
  // Has to run before the first Save, while the folder is still empty.
  EXPECT_THAT(ErrorOf([&] { VideoClip::LoadFrames(folder.string(), 10.0F); }), HasSubstr("holds no .png frames"));
  Save("a1.png", Filled(4, 3, 1));
  std::string odd = Save("a2.png", Filled(5, 3, 2));
  // The message must name the second file, with its own size and the size set by the first.
  EXPECT_THAT(ErrorOf([&] { VideoClip::LoadFrames(folder.string(), 10.0F); }),
              AllOf(HasSubstr(odd), HasSubstr("5x3"), HasSubstr("4x3")));
  EXPECT_THAT(ErrorOf([&] { VideoClip::LoadFrames(folder.string(), 0.0F); }), HasSubstr("frame rate"));
}

TEST_F(VideoClipFilesTest, ASheetIsCutLeftToRightThenDown) {
  // Three 2x2 frames on a sheet of two columns: the fourth cell stays unused.
  Image sheet(4, 4);
  // Numbers the cells 1 to 4 in reading order: pixel (3, 0) gets 1 + 1 + 0 = 2 and pixel (0, 2)
  // gets 1 + 0 + 2 = 3.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) sheet.At(x, y) = Color32{static_cast<uint8_t>(1 + x / 2 + 2 * (y / 2)), 0, 0, 255};
  std::string path = Save("sheet.png", sheet);
  VideoClip clip = VideoClip::LoadSheet(path, 3, 5.0F, 2);
  ASSERT_EQ(clip.FrameCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(clip.Frame(i).Width(), 2);
    for (const auto& pixel : clip.Frame(i).Pixels()) EXPECT_EQ(pixel.r, i + 1) << "frame " << i;
  }
  EXPECT_EQ(clip.Name(), "sheet");
  EXPECT_THAT(ErrorOf([&] { VideoClip::LoadSheet(path, 3, 5.0F); }),  // three in a row do not divide 4
              AllOf(HasSubstr(path), HasSubstr("does not divide")));
  EXPECT_THAT(ErrorOf([&] { VideoClip::LoadSheet(path, 0, 5.0F); }), HasSubstr("at least one frame"));
}

TEST(VideoClipTest, FramesMustMatch) {
  EXPECT_THROW(VideoClip::FromFrames("v", {}, 10.0F), std::invalid_argument);
  EXPECT_THROW(VideoClip::FromFrames("v", {Filled(2, 2, 0), Filled(2, 3, 0)}, 10.0F), std::invalid_argument);
  EXPECT_THROW(VideoClip::FromFrames("v", {Filled(2, 2, 0)}, -1.0F), std::invalid_argument);
  EXPECT_FALSE(VideoClip().Valid());
  EXPECT_EQ(VideoClip().FrameCount(), 0);
}

TEST(VideoTextureTest, UploadsTheCurrentFrameWhenItChanges) {
  Platform platform(PlatformOptions{true, 4, 4, "video"});
  Graphics& graphics = platform.graphics();
  VideoPlayer player;
  player.SetClip(VideoClip::FromFrames("v", {Filled(4, 4, 50), Filled(4, 4, 200)}, 10.0F));
  VideoTexture video;
  // Refresh is the step under test: it brings the texture up to the player's frame and clears the
  // player's changed flag, which the checks after each call rely on.
  auto shown = [&] {
    graphics.Clear(Color::Black());
    graphics.Draw(video.Refresh(graphics, player), Rect{0, 0, 4, 4});
    return graphics.ReadPixels().At(1, 1).r;
  };
  EXPECT_EQ(shown(), 50);
  EXPECT_FALSE(player.FrameChanged());
  player.Play();
  // 0.1 s at 10 frames per second is exactly one frame on.
  player.Advance(0.1);
  EXPECT_TRUE(player.FrameChanged());
  EXPECT_EQ(shown(), 200);
  EXPECT_FALSE(player.FrameChanged());

  player.SetClip(VideoClip());
  EXPECT_FALSE(video.Refresh(graphics, player).Valid());
}

}  // namespace
}  // namespace engine
