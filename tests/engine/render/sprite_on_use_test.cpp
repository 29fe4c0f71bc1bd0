// Pictures loaded on use: measured from the header at load, decoded on first use or from the
// queue, and broken files reported with their name.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct SpriteOnUseTest : ::testing::Test {
  // The process id keeps test programs that run at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("sprite_on_use_" + std::to_string(::getpid()));
  std::vector<std::string> errors;
  int listener = 0;

  void SetUp() override {
    fs::create_directories(folder);
    // Earlier tests may have queued pictures of their own.
    Sprite::DecodePending(INT64_MAX);
    Log::SetQuiet(true);
    // The listener captures this, so TearDown has to remove it before the fixture is destroyed.
    listener = Log::AddListener([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    Log::RemoveListener(listener);
    Log::SetQuiet(false);
    fs::remove_all(folder);
  }

  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
  // function that returns a string.
  std::string Picture(const std::string& name, int width, int height, Color32 colour) {
    std::string path = (folder / name).string();
    EXPECT_TRUE(Image(width, height, colour).SavePng(path));
    return path;
  }
  std::string File(const std::string& name, const std::string& bytes) {
    std::string path = (folder / name).string();
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(SpriteOnUseTest, IsMeasuredAtLoadAndDecodedOnFirstUse) {
  Color32 red{255, 0, 0, 255};
  auto sprite = Sprite::LoadOnUse(Picture("red.png", 30, 20, red), 10.0F);
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->Decoded());
  EXPECT_EQ(sprite->PixelSize(), (Vector2Int{30, 20}));
  EXPECT_FLOAT_EQ(sprite->WorldSize().x, 3.0F);
  EXPECT_FLOAT_EQ(sprite->WorldSize().y, 2.0F);
  // Asked again because reading the sizes must not decode: 30 x 20 pixels at 10 per unit give 3 x
  // 2 units from the header alone.
  EXPECT_FALSE(sprite->Decoded());

  // (29, 19) is the last pixel, so both dimensions of the decoded picture have to agree with the
  // header.
  EXPECT_EQ(sprite->image().At(29, 19), red);
  EXPECT_TRUE(sprite->Decoded());
  EXPECT_TRUE(sprite->Opaque());
  EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteOnUseTest, TheQueueDecodesOldestFirstAndSkipsPicturesDecodedOrFreed) {
  auto first = Sprite::LoadOnUse(Picture("a.png", 4, 4, {1, 2, 3, 255}), 1.0F);
  auto freed = Sprite::LoadOnUse(Picture("b.png", 4, 4, {4, 5, 6, 255}), 1.0F);
  auto used = Sprite::LoadOnUse(Picture("c.png", 4, 4, {7, 8, 9, 255}), 1.0F);
  auto last = Sprite::LoadOnUse(Picture("d.png", 4, 4, {10, 11, 12, 255}), 1.0F);
  // Two ways for a queued picture to need no decoding: its owner lets go of it, or image() has
  // already decoded it.
  freed.reset();
  used->image();

  // One picture at least, even over the budget.
  EXPECT_EQ(Sprite::DecodePending(1), 1);
  EXPECT_TRUE(first->Decoded());
  EXPECT_FALSE(last->Decoded());
  // The freed and the already used pictures are passed over, not counted.
  EXPECT_EQ(Sprite::DecodePending(16), 1);
  EXPECT_TRUE(last->Decoded());
  EXPECT_EQ(last->image().At(0, 0), (Color32{10, 11, 12, 255}));
  EXPECT_EQ(Sprite::PendingCount(), 0);
  EXPECT_EQ(Sprite::DecodePending(INT64_MAX), 0);
}

TEST_F(SpriteOnUseTest, TheBudgetCountsPixelsFromTheHeaders) {
  // Holds the sprites, since a freed one would be passed over and the counts below would be wrong.
  std::vector<std::shared_ptr<Sprite>> queued;
  for (const char* name : {"p0.png", "p1.png", "p2.png", "p3.png", "p4.png"})
    queued.push_back(Sprite::LoadOnUse(Picture(name, 10, 10, {}), 1.0F));
  // Each picture is 100 pixels: two make 200 and a third would make 300, past 250. The next call
  // shows that a budget met exactly, 3 * 100 = 300, is still allowed.
  EXPECT_EQ(Sprite::DecodePending(250), 2) << "a third would pass the budget";
  EXPECT_EQ(Sprite::DecodePending(300), 3);
  EXPECT_EQ(Sprite::PendingCount(), 0);
}

TEST_F(SpriteOnUseTest, ABrokenFileIsReportedWithItsName) {
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;  // the header passes, the pixels do not
  };
  ASSERT_TRUE(Image(8, 8, {}).SavePng((folder / "whole.png").string()));
  std::ifstream whole(folder / "whole.png", std::ios::binary);
  // Holds the whole file, not just its header. The cut to 40 bytes below keeps the PNG signature
  // and the IHDR chunk, 8 + 25 = 33 bytes, so the size can be read but the pixels cannot.
  std::string header(std::istreambuf_iterator<char>(whole), {});
  const Case cases[] = {
      {"empty.png", "", false},
      {"text.png", "not a picture at all, only words", false},
      {"cut.png", header.substr(0, 40), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    std::string path = File(c.name, c.bytes);
    auto sprite = Sprite::LoadOnUse(path, 1.0F);
    if (!c.loads) {
      EXPECT_EQ(sprite, nullptr);
    } else {
      ASSERT_NE(sprite, nullptr);
      // Loading the cut file is silent; the error comes when image() tries to decode it.
      EXPECT_TRUE(errors.empty());
      EXPECT_TRUE(sprite->image().Empty());
      EXPECT_FALSE(sprite->Opaque());
    }
    // One error in either branch. For the cut file this also means that Opaque(), asked after the
    // failed decode, does not report it again.
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
  }
  errors.clear();
  EXPECT_EQ(Sprite::LoadOnUse((folder / "missing.png").string(), 1.0F), nullptr);
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("missing.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
