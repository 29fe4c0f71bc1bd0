/*
 * Decodes a file chunk by chunk into one growing vector of 16-bit samples. The format of the first
 * stream is fixed at the start, and each further stream chained in the same file has to match it,
 * since the result has room for one channel count and one rate. Problems end in Fail, which throws
 * with the path in front.
 */
#include "engine/audio/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

std::string OpenProblem(int code) {
  switch (code) {
    case OV_ENOTVORBIS:
      return "not an Ogg Vorbis file";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EBADHEADER:
      return "broken Vorbis header";
    case OV_EREAD:
      return "read error";
    default:
      return "cannot read as Ogg Vorbis (error " + std::to_string(code) + ")";
  }
}

// Being noreturn, it lets callers use a pointer straight after the null check.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
  throw std::runtime_error(path + ": " + problem);
}

// Closes the file through vorbisfile once it has taken it over.
struct VorbisFile {
  OggVorbis_File file{};
  bool open = false;
  ~VorbisFile() {
    if (open) ov_clear(&file);
  }
};

void CheckFormat(const std::string& path, const vorbis_info* info, int channels, int rate) {
  if (info == nullptr) Fail(path, "missing stream information");
  if (info->channels != channels || info->rate != rate)
    Fail(path, "changes format mid-stream (" + std::to_string(channels) + " channels at " + std::to_string(rate) +
                   " Hz, then " + std::to_string(info->channels) + " at " + std::to_string(info->rate) + " Hz)");
}

}  // namespace

DecodedAudio DecodeOggVorbis(const std::string& path) {
  std::FILE* raw = std::fopen(path.c_str(), "rb");
  if (raw == nullptr) Fail(path, std::string("cannot open (") + std::strerror(errno) + ")");
  VorbisFile vorbis;
  // The default callbacks include closing, so after success ov_clear also closes the C file.
  int opened = ov_open_callbacks(raw, &vorbis.file, nullptr, 0, OV_CALLBACKS_DEFAULT);
  if (opened < 0) {
    std::fclose(raw);  // vorbisfile leaves the file to us when it refuses it
    Fail(path, OpenProblem(opened));
  }
  // From here on a throw closes the file through the destructor; before this, ov_clear would run
  // on a file that was never opened.
  vorbis.open = true;

  const vorbis_info* info = ov_info(&vorbis.file, -1);
  if (info == nullptr) Fail(path, "missing stream information");
  DecodedAudio audio;
  audio.channels = info->channels;
  audio.sampleRate = static_cast<int>(info->rate);
  if (audio.channels < 1 || audio.channels > 2)
    Fail(path, "has " + std::to_string(audio.channels) + " channels; only mono and stereo are supported");
  if (audio.sampleRate <= 0) Fail(path, "has no sample rate");

  // Counts frames over all streams, hence the multiplication by channels below. It is negative
  // when the length cannot be known, as with input that cannot seek; the vector then simply grows
  // as it goes.
  ogg_int64_t total = ov_pcm_total(&vorbis.file, -1);
  if (total > 0) audio.samples.reserve(static_cast<size_t>(total) * audio.channels);

  char chunk[16384];
  // No stream has this index, so the first chunk is checked as well.
  int currentLink = -1;
  for (;;) {
    int link = 0;
    // Asks for little-endian, 2-byte, signed samples. The result is a byte count that may be well
    // below the chunk size: 4096 bytes are 2048 samples, or 1024 stereo frames.
    long bytes = ov_read(&vorbis.file, chunk, sizeof(chunk), 0, 2, 1, &link);
    if (bytes == 0) break;
    if (bytes == OV_HOLE) continue;  // a gap in the data: the decoder resynchronises by itself
    if (bytes < 0) Fail(path, "corrupt audio data (error " + std::to_string(bytes) + ")");
    if (link != currentLink) {
      CheckFormat(path, ov_info(&vorbis.file, link), audio.channels, audio.sampleRate);
      currentLink = link;
    }
    size_t count = static_cast<size_t>(bytes) / sizeof(int16_t);
    size_t start = audio.samples.size();
    audio.samples.resize(start + count);
    std::memcpy(audio.samples.data() + start, chunk, count * sizeof(int16_t));
  }
  if (audio.samples.empty()) Fail(path, "holds no audio");
  // A torn last packet could leave half a frame.
  audio.samples.resize(audio.samples.size() - audio.samples.size() % audio.channels);
  return audio;
}

}  // namespace engine
