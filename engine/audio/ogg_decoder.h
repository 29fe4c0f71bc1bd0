// Reading a whole Ogg Vorbis file into memory. Internal to engine/audio.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedAudio {
  int channels = 0;
  int sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved
};

// Throws std::runtime_error naming the file and the problem.
DecodedAudio DecodeOggVorbis(const std::string& path);

}  // namespace engine
