/*
 * The loaders check their input, fill one Data and wrap it in a clip, after which copies share it
 * as const. A valid clip therefore has at least one frame, frames of equal size and a positive,
 * finite rate. The accessors lean on this when they read the first frame or divide by the rate. A
 * default-made clip has no data: it reports an empty name and zeros, and Frame throws.
 */
#include "engine/video/video_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Name returns a reference, so a clip without data needs a string that outlives the call.
const std::string kNoName;

// Infinity would pass the comparison alone and make every clip zero seconds long.
bool ValidRate(float frameRate) { return std::isfinite(frameRate) && frameRate > 0.0F; }

std::string SizeText(const Image& image) {
  return std::to_string(image.Width()) + "x" + std::to_string(image.Height());
}

// Runs of digits compare as numbers, so numbered frames need no leading zeros.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    // Numbers are compared only where both names have a digit at this point; otherwise the single
    // characters decide.
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t endA = i;
      size_t endB = j;
      while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA]))) ++endA;
      while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB]))) ++endB;
      std::string numberA = a.substr(i, endA - i);
      std::string numberB = b.substr(j, endB - j);
      // Drops leading zeros but keeps the last digit: in "000" no other digit is found, so the
      // minimum picks 2 and "0" remains.
      numberA.erase(0, std::min(numberA.find_first_not_of('0'), numberA.size() - 1));
      numberB.erase(0, std::min(numberB.find_first_not_of('0'), numberB.size() - 1));
      // Without leading zeros, the longer run is the larger number, and runs of equal length
      // compare correctly as text. So 2 comes before 10, and no run is too long, as nothing is
      // converted to an integer.
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      i = endA;
      j = endB;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // At least one name is used up here, and the one with less left goes first.
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  return a < b;  // equal by number, such as frame01 and frame1: any fixed order will do
}

// Copies row by row, because the rows of one frame are not adjacent in the sheet. The rectangle
// must lie inside the sheet, which LoadSheet ensures by dividing it evenly.
Image CutFrame(const Image& sheet, int left, int top, int width, int height) {
  Image frame(width, height);
  for (int y = 0; y < height; ++y) std::copy_n(&sheet.At(left, top + y), width, &frame.At(0, y));
  return frame;
}

}  // namespace

VideoClip VideoClip::LoadFrames(const std::string& folder, float frameRate) {
  if (!ValidRate(frameRate)) throw std::runtime_error(folder + ": the frame rate must be positive");
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw std::runtime_error(folder + ": not a folder of video frames");
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".png")
      files.push_back(entry.path().filename().string());
  if (error) throw std::runtime_error(folder + ": cannot list the folder (" + error.message() + ")");
  if (files.empty()) throw std::runtime_error(folder + ": holds no .png frames");
  // A directory is listed in no particular order, so this sort alone decides the playing order.
  std::sort(files.begin(), files.end(), NaturalLess);

  auto data = std::make_shared<Data>();
  data->name = fs::path(folder).filename().string();
  // A path with a trailing slash has an empty last part: "clips/intro/" gets its name, "intro",
  // from the parent path.
  if (data->name.empty()) data->name = fs::path(folder).parent_path().filename().string();
  data->frameRate = frameRate;
  for (const auto& file : files) {
    std::string path = (fs::path(folder) / file).string();
    Image frame = Image::LoadPng(path);
    if (!data->frames.empty() &&
        (frame.Width() != data->frames[0].Width() || frame.Height() != data->frames[0].Height()))
      throw std::runtime_error(path + ": frame is " + SizeText(frame) + ", unlike the first frame's " +
                               SizeText(data->frames[0]));
    data->frames.push_back(std::move(frame));
  }
  return VideoClip(std::move(data));
}

VideoClip VideoClip::LoadSheet(const std::string& pngPath, int frameCount, float frameRate, int columns) {
  if (!ValidRate(frameRate)) throw std::runtime_error(pngPath + ": the frame rate must be positive");
  if (frameCount < 1) throw std::runtime_error(pngPath + ": a sheet needs at least one frame");
  if (columns <= 0 || columns > frameCount) columns = frameCount;
  // Rounds up, so the last row may be partly empty: 10 frames in 4 columns take 3 rows and leave
  // two cells unused. On a 400x300 sheet, frame 6 is then cut at left 200, top 100.
  int rows = (frameCount + columns - 1) / columns;
  Image sheet = Image::LoadPng(pngPath);
  if (sheet.Width() % columns != 0 || sheet.Height() % rows != 0)
    throw std::runtime_error(pngPath + ": a " + SizeText(sheet) + " sheet does not divide into " +
                             std::to_string(columns) + " columns and " + std::to_string(rows) + " rows");
  int width = sheet.Width() / columns;
  int height = sheet.Height() / rows;
  // Zero divides evenly by anything, so an empty sheet passes the test above and is caught here.
  if (width == 0 || height == 0) throw std::runtime_error(pngPath + ": the sheet is too small for its frames");

  auto data = std::make_shared<Data>();
  data->name = fs::path(pngPath).stem().string();
  data->frameRate = frameRate;
  for (int i = 0; i < frameCount; ++i)
    data->frames.push_back(CutFrame(sheet, (i % columns) * width, (i / columns) * height, width, height));
  return VideoClip(std::move(data));
}

VideoClip VideoClip::FromFrames(std::string name, std::vector<Image> frames, float frameRate) {
  if (!ValidRate(frameRate)) throw std::invalid_argument(name + ": the frame rate must be positive");
  // Testing the first frame is enough, as the loop below holds the others to its size.
  if (frames.empty() || frames[0].Empty()) throw std::invalid_argument(name + ": a video needs a non-empty frame");
  for (const auto& frame : frames)
    if (frame.Width() != frames[0].Width() || frame.Height() != frames[0].Height())
      throw std::invalid_argument(name + ": every frame must be " + SizeText(frames[0]));
  auto data = std::make_shared<Data>();
  data->name = std::move(name);
  data->frames = std::move(frames);
  data->frameRate = frameRate;
  return VideoClip(std::move(data));
}

const std::string& VideoClip::Name() const { return _data ? _data->name : kNoName; }
int VideoClip::FrameCount() const { return _data ? static_cast<int>(_data->frames.size()) : 0; }
float VideoClip::FrameRate() const { return _data ? _data->frameRate : 0.0F; }
// 30 frames at 24 per second last 1.25 seconds.
double VideoClip::Length() const { return _data ? FrameCount() / static_cast<double>(_data->frameRate) : 0.0; }
int VideoClip::Width() const { return _data ? _data->frames[0].Width() : 0; }
int VideoClip::Height() const { return _data ? _data->frames[0].Height() : 0; }

const Image& VideoClip::Frame(int index) const {
  if (!_data) throw std::out_of_range("VideoClip::Frame: no clip");
  // A negative index turns into a huge unsigned one, so at() throws std::out_of_range for it too.
  // The reference stays good as long as some copy of the clip holds the data.
  return _data->frames.at(static_cast<size_t>(index));
}

}  // namespace engine
