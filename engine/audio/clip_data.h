// The decoded samples behind an AudioClip, shared by its copies. Internal to engine/audio.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AlBackend;

struct ClipData {
  ClipData() = default;
  ClipData(const ClipData&) = delete;
  ClipData& operator=(const ClipData&) = delete;
  // Frees the buffers that devices still open made of these samples.
  ~ClipData();

  // Unique for the life of the process, so a device never mistakes a new clip for a freed one.
  uint64_t id = 0;
  std::string name;
  int channels = 0;
  int sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved
  // Devices that hold a buffer of these samples; filled by AlBackend::BufferFor.
  mutable std::vector<std::weak_ptr<AlBackend>> uploadedTo;

  static uint64_t NextId();
};

}  // namespace engine
