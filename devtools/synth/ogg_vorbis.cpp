/*
 * Converts interleaved float samples to an Ogg Vorbis stream in memory and back. Encoding writes
 * the header pages, then feeds the audio in chunks and drains finished pages after each, and
 * finally signals the end and flushes the rest. Decoding reads the bytes through a callback that
 * acts like a file and interleaves the channels again. Failures to set up the encoder, open the
 * stream or decode it are thrown as exceptions.
 */
#include "devtools/synth/ogg_vorbis.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace devtools::synth {
namespace {

constexpr int kBlock = 1024;

// The page points into memory that libogg reuses, so it is copied before the next call on the
// stream.
void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Owns the encoder's state for one stream.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // Set once dsp, block and stream are initialised. If the settings are refused before that, the
  // destructor clears only info and comment.
  bool started = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (started) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    // Cleared last, since dsp refers to it.
    vorbis_info_clear(&info);
  }

  // Hands the analysed blocks to the stream and collects every page that fills.
  void Drain(std::string& out) {
    // Yields blocks only while enough samples are buffered, so some input stays behind until a
    // later call.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
      }
    }
  }
};

struct MemoryFile {
  const std::string& bytes;
  size_t position = 0;
};

// Follows fread: returns whole items, not bytes, and 0 at the end of the data.
size_t ReadMemory(void* target, size_t size, size_t count, void* source) {
  auto* file = static_cast<MemoryFile*>(source);
  size_t wanted = size * count;
  size_t available = file->bytes.size() - file->position;
  size_t n = std::min(wanted, available);
  std::memcpy(target, file->bytes.data() + file->position, n);
  file->position += n;
  return size == 0 ? 0 : n / size;
}

}  // namespace

std::string EncodeOggVorbis(const std::vector<float>& interleaved, const EncodeOptions& options) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, options.channels, options.rate, static_cast<float>(options.quality)) != 0)
    throw std::runtime_error("the Vorbis encoder refuses these settings");
  vorbis_comment_add_tag(&e.comment, "TITLE", options.title.c_str());
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  // Drops the top bit so that the serial fits a non-negative int.
  ogg_stream_init(&e.stream, static_cast<int>(options.serial & 0x7FFFFFFF));
  e.started = true;

  std::string out;
  ogg_packet header, commentPacket, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentPacket, &codebooks);
  // Vorbis requires these three packets first and in this order: identification, comment, setup.
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &commentPacket);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  // The audio starts on a fresh page, as Ogg Vorbis requires.
  while (ogg_stream_flush(&e.stream, &page) != 0) AppendPage(out, page);

  // Counts whole frames; leftover samples that do not fill one are not encoded.
  size_t frames = interleaved.size() / static_cast<size_t>(options.channels);
  for (size_t done = 0; done < frames; done += kBlock) {
    int count = static_cast<int>(std::min<size_t>(kBlock, frames - done));
    float** buffer = vorbis_analysis_buffer(&e.dsp, count);
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < options.channels; ++c) buffer[c][i] = interleaved[(done + i) * options.channels + c];
    vorbis_analysis_wrote(&e.dsp, count);
    e.Drain(out);
  }
  // Writing zero samples marks the end of the stream. The encoder then releases what it still
  // holds, so Drain must run again before the last, partly filled page is flushed.
  vorbis_analysis_wrote(&e.dsp, 0);
  e.Drain(out);
  while (ogg_stream_flush(&e.stream, &page) != 0) AppendPage(out, page);
  return out;
}

std::vector<float> DecodeOggVorbis(const std::string& bytes, int& channels, int& rate) {
  MemoryFile file{bytes};
  // Without seek and tell callbacks the library treats the data as a stream and reads it once from
  // front to back. There is nothing to close, as the caller owns the bytes.
  ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
  OggVorbis_File vf;
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) < 0)
    throw std::runtime_error("the encoded stream does not open");
  vorbis_info* info = ov_info(&vf, -1);
  channels = info->channels;
  rate = static_cast<int>(info->rate);
  std::vector<float> out;
  for (;;) {
    float** pcm = nullptr;
    int link = 0;
    long n = ov_read_float(&vf, &pcm, 4096, &link);
    if (n == 0) break;
    if (n < 0) {
      // OggVorbis_File has no destructor, so it is cleared by hand before the throw.
      ov_clear(&vf);
      throw std::runtime_error("the encoded stream does not decode");
    }
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) out.push_back(pcm[c][i]);
  }
  ov_clear(&vf);
  return out;
}

}  // namespace devtools::synth
