// A silent film: equal-sized frames shown at a fixed rate. Frames come from a folder of PNG
// files (in natural name order, so frame_2 comes before frame_10) or from one sprite sheet.
// Copies share the frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/image.h"

namespace engine {

class VideoClip {
 public:
  VideoClip() = default;

  // Every .png directly in the folder. Throws std::runtime_error naming the folder or the frame
  // file and the problem (missing folder, no frames, an unreadable frame, frames of unequal size).
  static VideoClip LoadFrames(const std::string& folder, float frameRate);
  // `frameCount` frames left to right, then top to bottom, `columns` to a row (0: all in one
  // row). Throws std::runtime_error naming the file when the sheet does not divide into them.
  static VideoClip LoadSheet(const std::string& pngPath, int frameCount, float frameRate, int columns = 0);
  // Throws std::invalid_argument for no frames, frames of unequal size or a bad frame rate.
  static VideoClip FromFrames(std::string name, std::vector<Image> frames, float frameRate);

  bool Valid() const { return _data != nullptr; }
  const std::string& Name() const;
  int FrameCount() const;
  float FrameRate() const;
  // Seconds: the last frame shows for a whole frame time too.
  double Length() const;
  int Width() const;
  int Height() const;
  const Image& Frame(int index) const;

  bool operator==(const VideoClip& other) const { return _data == other._data; }

 private:
  struct Data {
    std::string name;
    std::vector<Image> frames;
    float frameRate = 0.0F;
  };
  explicit VideoClip(std::shared_ptr<const Data> data) : _data(std::move(data)) {}

  std::shared_ptr<const Data> _data;
};

}  // namespace engine
