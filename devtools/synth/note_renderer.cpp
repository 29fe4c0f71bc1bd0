/*
 * Turns one note of a patch into mono samples by adding up its layers in a shared buffer. Each
 * layer gets its own renderer, which steps through time, works out the current pitch, takes a
 * sample from partials, string, noise, FM or oscillators, and passes it through filter and drive
 * before adding it. The layers share nothing but the output buffer and a seed from which each
 * derives its own, so their order matters only for which seed they get. Trailing silence is cut
 * once all layers are in.
 */
#include "devtools/synth/note_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace devtools::synth {
namespace {

constexpr double kMiddleC = 261.6255653005986;
constexpr double kMaxNoteSeconds = 20.0;
constexpr int kFilterUpdate = 16;  // samples between coefficient updates of a sweeping filter

bool IsNoise(Wave wave) { return wave == Wave::White || wave == Wave::Pink || wave == Wave::Brown; }

// Shortens the tail of high notes when tracking is positive. With tracking 1, a note an octave
// above middle C gets scale 0.5: its decay halves, while its release shrinks only to about 0.71.
Envelope TrackedEnvelope(const LayerParams& layer, double frequency) {
  Envelope env = layer.envelope;
  if (layer.decayKeyTrack != 0.0) {
    double scale = std::pow(frequency / kMiddleC, -layer.decayKeyTrack);
    env.decay *= scale;
    env.release *= std::sqrt(scale);
  }
  return env;
}

// A string: a noise burst circulating in a delay line that loses a little on every pass.
class PluckedString {
 public:
  PluckedString(double frequency, const LayerParams& layer, int rate, uint64_t seed) {
    // Brightness 1 gives 0, no averaging at all; brightness 0 gives 0.5, an equal mix of two
    // neighbouring samples and the fastest loss of highs.
    double damping = 0.5 * (1.0 - std::clamp(layer.pluckBrightness, 0.0, 1.0));
    _mix = damping;
    // At rate 48000, a 480 Hz string with damping 0.5 needs a delay of 99.5 samples, not 100, to
    // sound in tune.
    double period = rate / frequency - damping;  // the averaging filter delays by `damping`
    _length = std::max(2.0, period);
    // The spare cells keep both interpolated reads clear of the cell being written.
    _buffer.assign(static_cast<size_t>(std::ceil(_length)) + 2, 0.0F);
    // The burst passes `frequency` times a second, so after `pluckDecay` seconds the losses
    // multiply to 10^-3, a fall of 60 dB.
    _loss = std::pow(10.0, -3.0 / (std::max(layer.pluckDecay, 0.01) * frequency));
    Random random(seed);
    OnePoleLowpass tone;
    tone.Set(std::clamp(frequency * (2.0 + 14.0 * layer.pluckBrightness), 200.0, rate * 0.45), rate);
    double mean = 0.0;
    // The averaging filter passes a constant offset unchanged, so any mean left in the burst would
    // keep circulating and fade only by the loss.
    for (auto& sample : _buffer) mean += sample = static_cast<float>(tone.Process(random.Bipolar()));
    mean /= static_cast<double>(_buffer.size());
    for (auto& sample : _buffer) sample = static_cast<float>(sample - mean);
  }

  double Next() {
    size_t size = _buffer.size();
    // Reads `_length` samples behind the write position; the fraction is interpolated, so the
    // pitch is not tied to whole-sample periods.
    double read = static_cast<double>(_write) - _length;
    while (read < 0.0) read += static_cast<double>(size);
    size_t i0 = static_cast<size_t>(read) % size;
    size_t i1 = (i0 + 1) % size;
    double frac = read - std::floor(read);
    double delayed = _buffer[i0] * (1.0 - frac) + _buffer[i1] * frac;
    double filtered = _loss * ((1.0 - _mix) * delayed + _mix * _previous);
    _previous = delayed;
    _buffer[_write] = static_cast<float>(filtered);
    _write = (_write + 1) % size;
    return delayed;
  }

 private:
  std::vector<float> _buffer;
  size_t _write = 0;
  double _length;
  double _loss;
  double _mix;
  double _previous = 0.0;
};

// One layer of one note: its sources, filter and envelope, stepped sample by sample.
class LayerRenderer {
 public:
  LayerRenderer(const LayerParams& layer, double frequency, int rate, uint64_t seed)
      : _layer(layer),
        _frequency(frequency),
        _rate(rate),
        _envelope(TrackedEnvelope(layer, frequency)),
        _noise(layer.wave, MixSeed(seed, 7)),
        _unison(std::max(1, layer.unison)) {
    Random random(seed);
    for (int i = 0; i < _unison; ++i) {
      // Spreads the voices evenly over both sides of the pitch: three voices with 10 cents get
      // -10, 0 and +10. A single voice is handled apart, as the division would be by zero.
      double spread = _unison == 1 ? 0.0 : (2.0 * i / (_unison - 1) - 1.0) * layer.detuneCents;
      _detunes.push_back(CentsToRatio(spread));
      _oscillators.emplace_back(layer.wave, layer.pulseWidth, _unison == 1 ? 0.0 : random.Uniform());
    }
    for (const auto& partial : layer.partials) {
      // Starts from the tracked envelope, so both scalings multiply: a decay halved by tracking
      // and a decayScale of 0.5 leave a quarter.
      Envelope e = _envelope;
      e.decay *= partial.decayScale;
      _partialEnvelopes.push_back(e);
    }
    _partialPhases.assign(layer.partials.size(), 0.0);
    if (layer.wave == Wave::Pluck) _string = std::make_unique<PluckedString>(frequency, layer, rate, MixSeed(seed, 11));
  }

  void Render(std::vector<float>& out, size_t offset, double hold, double velocity) {
    // The cap bounds the buffer however long the envelope runs.
    double end = std::min(_envelope.End(hold), kMaxNoteSeconds);
    size_t count = static_cast<size_t>(end * _rate) + 1;
    // Grows only, because earlier layers may already reach further; samples are added, not stored.
    if (out.size() < offset + count) out.resize(offset + count, 0.0F);
    // Keeps an input of 1 at 1 after the drive: for drive 2, tanh gives 0.964 and the factor is
    // 1.037.
    double driveNorm = _layer.drive > 0.0 ? 1.0 / std::tanh(_layer.drive) : 1.0;
    for (size_t n = 0; n < count; ++n) {
      double t = static_cast<double>(n) / _rate;
      double dt = _frequency * PitchAt(t) / _rate;
      // Partials carry their own envelopes; anything else goes through the filter and the drive
      // at full level, and the envelope shapes the result, as an amplifier after them would.
      bool partials = !_layer.partials.empty();
      double value = partials ? Partials(t, dt, hold) : Source(t, dt);
      double level = partials ? 1.0 : _envelope.Level(t, hold);
      if (_layer.filter.type != FilterType::None) {
        // True at n = 0 as well, so the filter has coefficients before its first sample.
        if (n % kFilterUpdate == 0) _filter.Set(_layer.filter.type, CutoffAt(t), _layer.filter.q, _rate);
        value = _filter.Process(value);
      }
      if (_layer.drive > 0.0) value = std::tanh(_layer.drive * value) * driveNorm;
      out[offset + n] += static_cast<float>(value * level * _layer.gain * velocity);
    }
  }

 private:
  double CutoffAt(double t) const {
    const FilterParams& f = _layer.filter;
    double cutoff = f.cutoff;
    if (f.cutoffEnd > 0.0) {
      // exp(-4.6) is about 0.01, so the sweep is nearly done at sweepTime. From 4000 to 500 Hz,
      // the cutoff is 4000 at the start, about 616 halfway and 511 at sweepTime, moving evenly in
      // pitch rather than in hertz.
      double k = std::exp(-4.6 * t / std::max(f.sweepTime, 1e-3));
      cutoff = f.cutoffEnd * std::pow(f.cutoff / f.cutoffEnd, k);
    }
    // With keyTrack 1 the cutoff doubles for each octave above middle C, so the timbre follows the
    // note.
    return cutoff * std::pow(_frequency / kMiddleC, f.keyTrack);
  }

  double PitchAt(double t) const {
    if (_layer.sweepSemitones == 0.0 && _layer.vibratoCents == 0.0) return 1.0;
    // The note starts the full sweep away from its pitch and settles on it: 12 semitones begin an
    // octave above.
    double semis = _layer.sweepSemitones * std::exp(-4.6 * t / std::max(_layer.sweepTime, 1e-3));
    double cents = 0.0;
    if (_layer.vibratoCents != 0.0 && t > _layer.vibratoDelay) {
      // The sine runs from the onset, not from the delay, so it may be anywhere in its cycle here;
      // fading in from 0 avoids a jump in pitch.
      double fadeIn = std::min(1.0, (t - _layer.vibratoDelay) / 0.25);
      cents = _layer.vibratoCents * fadeIn * std::sin(kTwoPi * _layer.vibratoRate * t);
    }
    return std::pow(2.0, semis / 12.0) * CentsToRatio(cents);
  }

  double Partials(double t, double dt, double hold) {
    double value = 0.0;
    for (size_t p = 0; p < _layer.partials.size(); ++p) {
      const Partial& partial = _layer.partials[p];
      // `dt * ratio` is in cycles per sample, where 0.5 is the highest frequency the rate can
      // carry. A partial above the limit is muted, but its phase still advances, so it continues
      // in step if a sweep or vibrato brings it back.
      if (dt * partial.ratio < 0.45)
        value += partial.gain * _partialEnvelopes[p].Level(t, hold) * std::sin(kTwoPi * _partialPhases[p]);
      _partialPhases[p] += dt * partial.ratio;
      _partialPhases[p] -= std::floor(_partialPhases[p]);
    }
    return value;
  }

  // Picks one source, in this order: string, noise, FM sine, then the unison voices. String and
  // noise take no `dt`, so sweep and vibrato do not bend them.
  double Source(double t, double dt) {
    if (_string) return _string->Next();
    if (IsNoise(_layer.wave)) return _noise.Next();
    if (_layer.wave == Wave::Sine && _layer.fmRatio > 0.0) {
      double fall = _layer.fmTime > 0.0 ? std::exp(-t / _layer.fmTime) : 1.0;
      double index = _layer.fmIndexEnd + (_layer.fmIndex - _layer.fmIndexEnd) * fall;
      double value = std::sin(kTwoPi * _oscillators[0].Phase() + index * std::sin(kTwoPi * _modPhase));
      // FM uses the first oscillator only as a phase counter; the value it returns is dropped.
      _oscillators[0].Next(dt);
      _modPhase += dt * _layer.fmRatio;
      _modPhase -= std::floor(_modPhase);
      return value;
    }
    double value = 0.0;
    for (int i = 0; i < _unison; ++i) value += _oscillators[i].Next(dt * _detunes[i]);
    // Voices out of step add in power, so four of them are divided by 2 rather than 4 to keep the
    // loudness steady.
    return value / std::sqrt(static_cast<double>(_unison));
  }

  const LayerParams& _layer;
  double _frequency;
  int _rate;
  Envelope _envelope;
  NoiseSource _noise;
  int _unison;
  std::vector<Oscillator> _oscillators;
  std::vector<double> _detunes;
  std::vector<Envelope> _partialEnvelopes;
  std::vector<double> _partialPhases;
  std::unique_ptr<PluckedString> _string;
  Biquad _filter;
  double _modPhase = 0.0;
};

// The threshold is -120 dB. A note that is silent throughout becomes empty, which Mixer::Add
// ignores.
void TrimSilence(std::vector<float>& samples) {
  size_t end = samples.size();
  while (end > 0 && std::abs(samples[end - 1]) < 1e-6F) --end;
  samples.resize(end);
}

}  // namespace

std::vector<float> RenderNote(const Patch& patch, const NoteRequest& note, int rate) {
  std::vector<float> out;
  for (size_t i = 0; i < patch.layers.size(); ++i) {
    const LayerParams& layer = patch.layers[i];
    double frequency = layer.fixedHz > 0.0 ? layer.fixedHz : note.frequency * layer.ratio;
    // A tone above what the rate can carry would fold back as a stray low whistle.
    if (!IsNoise(layer.wave) && frequency >= rate * 0.45) continue;
    size_t offset = static_cast<size_t>(std::max(0.0, layer.delay) * rate);
    // Mixing in the index gives each layer its own seed, while the same note seed repeats the same
    // sound.
    LayerRenderer renderer(layer, frequency, rate, MixSeed(note.seed, i));
    // A delayed layer is held for less, so all layers release together: hold 0.5 with delay 0.2
    // leaves 0.3.
    renderer.Render(out, offset, std::max(0.0, note.hold - layer.delay), note.velocity * patch.gain);
  }
  TrimSilence(out);
  return out;
}

}  // namespace devtools::synth
