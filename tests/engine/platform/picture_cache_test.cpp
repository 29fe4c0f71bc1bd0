// Pictures read from files: the small ones many screens share are decoded once, yet a file that
// changes or goes away is never answered from memory.
#include "engine/platform/picture_cache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PictureCacheTest : ::testing::Test {
  // The process id keeps test processes running side by side out of each other's files.
  fs::path folder = fs::temp_directory_path() / ("sandcat_picture_cache_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::create_directories(folder);
    // The cache is shared by the whole process, and the tests check its total size, so each must
    // start with it empty.
    PictureCache::Shared().Clear();
  }
  void TearDown() override {
    PictureCache::Shared().Clear();
    fs::remove_all(folder);
  }
  std::string Write(const char* name, int side, Color32 colour) {
    std::string path = (folder / name).string();
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a string.
    EXPECT_TRUE(Image(side, side, colour).SavePng(path));
    return path;
  }
};

TEST_F(PictureCacheTest, ASmallPictureIsDecodedOnceAndReadAgainUntilItsFileChanges) {
  std::string path = Write("button.png", 16, {10, 20, 30, 255});
  Image first = Image::LoadPng(path);
  size_t held = PictureCache::Shared().Bytes();
  EXPECT_EQ(held, 16U * 16U * sizeof(Color32));
  EXPECT_EQ(Image::LoadPng(path).Pixels(), first.Pixels());
  EXPECT_EQ(PictureCache::Shared().Bytes(), held) << "the second load is the first one's pixels";

  // Another picture in the same file, dated later as a rewrite would be.
  Write("button.png", 16, {200, 0, 0, 255});
  // Both writes can fall within one tick of the file clock, and the picture has the same
  // dimensions, so the later date is set by hand to make the change visible.
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
  EXPECT_EQ(Image::LoadPng(path).At(3, 3), (Color32{200, 0, 0, 255}));

  fs::remove(path);
  try {
    Image::LoadPng(path);
    FAIL() << "a removed file still loaded";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("button.png"), std::string::npos) << error.what();
  }
}

TEST_F(PictureCacheTest, BigPicturesAreNotKeptAndTheCacheStaysWithinItsBound) {
  // 257 * 257 is 66049 pixels, against 65536 for the 256-sided tile below, which is still kept.
  int bigSide = 257;  // just over MaxPicturePixels
  Image::LoadPng(Write("backdrop.png", bigSide, {1, 2, 3, 255}));
  EXPECT_EQ(PictureCache::Shared().Bytes(), 0U);

  Image tile(256, 256, {4, 5, 6, 255});
  size_t each = tile.Pixels().size() * sizeof(Color32);
  PictureCache::Stamp stamp;
  // Three more tiles than the bound can hold, so the earliest must be evicted.
  size_t stored = PictureCache::MaxBytes / each + 3;
  // All tiles share one stamp, so a failed Find below means eviction and not a changed file.
  for (size_t i = 0; i < stored; ++i) PictureCache::Shared().Store("tile" + std::to_string(i), stamp, tile);
  EXPECT_LE(PictureCache::Shared().Bytes(), PictureCache::MaxBytes);
  EXPECT_FALSE(PictureCache::Shared().Find("tile0", stamp)) << "the oldest went first";
  EXPECT_TRUE(PictureCache::Shared().Find("tile" + std::to_string(stored - 1), stamp));
}

}  // namespace
}  // namespace engine
