// Ogg Vorbis in memory: encoding with a fixed stream serial number, so the same samples always
// give the same bytes, and decoding back to check what a player will hear.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devtools::synth {

struct EncodeOptions {
  int channels = 1;
  int rate = 44100;
  double quality = 0.4;  // Vorbis VBR quality, -0.1 .. 1
  uint32_t serial = 1;
  std::string title;
};

// Throws std::runtime_error when the encoder refuses the settings.
std::string EncodeOggVorbis(const std::vector<float>& interleaved, const EncodeOptions& options);
// Interleaved floats; throws std::runtime_error for data that does not decode.
std::vector<float> DecodeOggVorbis(const std::string& bytes, int& channels, int& rate);

}  // namespace devtools::synth
