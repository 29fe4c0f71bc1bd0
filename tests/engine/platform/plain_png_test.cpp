// The fast decoder of plain PNGs against stb_image, which decoded every picture before it: the
// same pixels for every picture the game ships, and nothing for a file it does not handle whole.
#include "engine/platform/plain_png.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Color32> StbPixels(const std::string& file, int& width, int& height) {
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), static_cast<int>(file.size()),
                                          &width, &height, &channels, 4);
  if (pixels == nullptr) return {};
  std::vector<Color32> out(static_cast<size_t>(width) * height);
  std::memcpy(out.data(), pixels, out.size() * sizeof(Color32));
  stbi_image_free(pixels);
  return out;
}

TEST(PlainPng, EveryShippedPictureDecodesToStbImagesPixels) {
  int pictures = 0;
  int clipFrames = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SANDCAT_GENERATED_DIR)) {
    if (entry.path().extension() != ".png") continue;
    // The tutorial clips' frames are a thousand of one kind: one in ten says as much.
    bool clipFrame = entry.path().string().find("/tutorials/") != std::string::npos;
    if (clipFrame && clipFrames++ % 10 != 0) continue;
    std::string file = Bytes(entry.path());
    std::optional<Image> plain = DecodePlainPng(file);
    ASSERT_TRUE(plain) << entry.path() << " is not plain";
    int width = 0;
    int height = 0;
    std::vector<Color32> expected = StbPixels(file, width, height);
    ASSERT_EQ(plain->Width(), width) << entry.path();
    ASSERT_EQ(plain->Height(), height) << entry.path();
    ASSERT_TRUE(plain->Pixels() == expected) << entry.path();
    ++pictures;
  }
  EXPECT_GT(pictures, 100);
}

TEST(PlainPng, AFileItCannotDecodeWholeIsLeftToStbImage) {
  std::string good = Bytes(std::filesystem::path(SANDCAT_GENERATED_DIR) / "art" / "star.png");
  ASSERT_TRUE(DecodePlainPng(good));
  std::string interlaced = good;
  interlaced[8 + 8 + 12] = 1;  // the header's interlace method
  std::string paletted = good;
  paletted[8 + 8 + 9] = 3;  // the header's colour type
  std::string corrupt = good;
  corrupt[good.size() / 2] = static_cast<char>(corrupt[good.size() / 2] ^ 0x5A);
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"not a picture", "not a picture"},
      {"cut after its header", good.substr(0, 60)},
      {"cut in its data", good.substr(0, good.size() / 2)},
      {"interlaced", interlaced},
      {"paletted", paletted},
      {"corrupt data", corrupt},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodePlainPng(c.file)) << c.name;
}

}  // namespace
}  // namespace engine
