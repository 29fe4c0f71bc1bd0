/*
 * Wraps one OpenAL device, either a real output or a loopback that renders into memory, and owns
 * the context, sources and buffers made on it. Both open functions store the device before they
 * create the context, so on failure dropping the half-built object releases what was opened.
 * OpenAL acts on whichever context is current, so methods that touch sources or buffers call
 * Select first. Opening failures go back to the caller as text, while later ones return 0 and are
 * logged once.
 */
#include "engine/audio/al_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/clip_data.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Without a sound card, ALSA and OpenAL each print their own failures straight to standard
// error; the game says it once, in its own log, instead.
class QuietStandardError {
 public:
  // Works on the file descriptor, since libraries may write past this program's own streams. The
  // redirection covers the whole process: anything other threads print to standard error meanwhile
  // is lost too.
  QuietStandardError() {
    std::fflush(stderr);
    _saved = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    // Redirects only if the original was saved, as otherwise it could not be restored.
    if (_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    // Flushed while still redirected, so buffered text does not surface once the real descriptor
    // is back.
    std::fflush(stderr);
    if (_saved < 0) return;
    ::dup2(_saved, STDERR_FILENO);
    ::close(_saved);
  }
  // A copy would restore and close the same saved descriptor a second time.
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int _saved = -1;
};

}  // namespace

std::shared_ptr<AlBackend> AlBackend::OpenOutput(const std::string& deviceName, std::string& problem) {
  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<AlBackend> backend(new AlBackend());
  QuietStandardError quiet;
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (device == nullptr) {
    problem = deviceName.empty() ? "cannot open the default output" : "cannot open output \"" + deviceName + "\"";
    return nullptr;
  }
  backend->_device = device;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  // Falls back to the requested name, which is empty for the default output.
  backend->_deviceName = name != nullptr ? name : deviceName;
  if (!backend->CreateContext(nullptr, problem)) return nullptr;
  // Asked only after the context exists, since creating one can still settle the device's rate.
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  backend->_sampleRate = rate;
  return backend;
}

std::shared_ptr<AlBackend> AlBackend::OpenLoopback(int sampleRate, std::string& problem) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    problem = "this OpenAL has no loopback rendering";
    return nullptr;
  }
  // Extension functions are not plain exports to link against, so they are looked up at run time.
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto isSupported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (openLoopback == nullptr || isSupported == nullptr || render == nullptr) {
    problem = "the loopback functions are missing";
    return nullptr;
  }
  std::shared_ptr<AlBackend> backend(new AlBackend());
  ALCdevice* device = openLoopback(nullptr);
  if (device == nullptr) {
    problem = "cannot open a loopback device";
    return nullptr;
  }
  backend->_device = device;
  backend->_deviceName = "loopback";
  backend->_sampleRate = sampleRate;
  // Leaving here destroys the backend, which closes the device; with no context yet, the
  // destructor skips the rest.
  if (isSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
    problem = "float stereo at " + std::to_string(sampleRate) + " Hz cannot be rendered";
    return nullptr;
  }
  // Plain stereo with nothing that reshapes the signal, so tests can measure exact levels.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  if (!backend->CreateContext(attributes, problem)) return nullptr;
  // A set render function is what marks the backend as loopback, both for IsLoopback and for
  // Render.
  backend->_render = render;
  return backend;
}

// `attributes` is a zero-terminated list of key and value pairs, or null for the device's
// defaults.
bool AlBackend::CreateContext(const int* attributes, std::string& problem) {
  ALCcontext* context = alcCreateContext(_device, attributes);
  if (context == nullptr) {
    problem = "cannot create an audio context on \"" + _deviceName + "\"";
    return false;
  }
  _context = context;
  // The extension query below answers for the current context, so this one has to be selected
  // first.
  Select();
  _directChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
  return true;
}

AlBackend::~AlBackend() {
  if (_context != nullptr) {
    Select();
    // The order matters: OpenAL refuses to delete a buffer still attached to a source, a context
    // should not be current when destroyed, and a device cannot close while it has contexts.
    if (!_sources.empty()) alDeleteSources(static_cast<ALsizei>(_sources.size()), _sources.data());
    for (auto& [id, buffer] : _buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
  }
  if (_device != nullptr) alcCloseDevice(_device);
}

// The current context is shared by the process, so another open backend may have taken it since
// the last call.
void AlBackend::Select() {
  if (alcGetCurrentContext() != _context) alcMakeContextCurrent(_context);
}

unsigned AlBackend::CreateSource() {
  Select();
  // Clears any error left by earlier calls, so the check below sees only this one.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    ReportOnce("Audio: no more sources on \"" + _deviceName + "\"; further sounds stay silent");
    return 0;
  }
  // A 2D game: every source sits on the listener, unattenuated and unpanned.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0F, 0.0F, 0.0F);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0F);
  // Stereo music reaches the speakers as it was mixed instead of being placed at virtual angles.
  if (_directChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  _sources.push_back(source);
  return source;
}

// Sources not made here, or already deleted, are ignored, so 0 from a failed CreateSource is
// harmless to pass.
void AlBackend::DeleteSource(unsigned source) {
  auto found = std::find(_sources.begin(), _sources.end(), source);
  if (found == _sources.end()) return;
  Select();
  alSourceStop(source);
  alDeleteSources(1, &source);
  _sources.erase(found);
}

// Clips are cached by id, so sources playing the same clip share one buffer.
unsigned AlBackend::BufferFor(const ClipData& clip) {
  if (auto found = _buffers.find(clip.id); found != _buffers.end()) return found->second;
  Select();
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // Anything but two channels is uploaded as mono. The size is in bytes: one second of stereo at
  // 44100 Hz is 88200 samples, or 176400 bytes.
  ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)),
               clip.sampleRate);
  // One check covers both creating and filling the buffer; deleting buffer 0 is allowed and does
  // nothing. A failure is not cached, so the next request tries the upload again.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    ReportOnce("Audio: cannot upload clip \"" + clip.name + "\" to \"" + _deviceName + "\"");
    return 0;
  }
  _buffers.emplace(clip.id, buffer);
  // The clip notes where it was uploaded through a weak reference, which does not keep this
  // backend alive. This needs the object to be held by a shared_ptr, as both open functions
  // ensure.
  clip.uploadedTo.push_back(weak_from_this());
  return buffer;
}

void AlBackend::ReleaseClip(uint64_t clipId) {
  auto found = _buffers.find(clipId);
  // A clip that never got a buffer here needs no work.
  if (found == _buffers.end()) return;
  Select();
  alDeleteBuffers(1, &found->second);
  _buffers.erase(found);
}

void AlBackend::Render(float* out, int frames) {
  // `out` needs two floats per frame: 256 frames fill 512. On a real output it is left untouched.
  if (_render == nullptr || frames <= 0) return;
  _render(_device, out, frames);
}

// One flag serves all problems of this backend, so after the first report neither source nor
// upload failures are logged again.
void AlBackend::ReportOnce(const std::string& problem) {
  if (_reported) return;
  _reported = true;
  Log::Error("{}", problem);
}

}  // namespace engine
