/*
 * Turns effect settings into objects that rewrite a stereo buffer in place. Callers get them from
 * MakeEffect and see only the Effect interface. Delay lines, filter memories, the compressor's
 * envelope and the limiter's gain live in members and carry over from one Process call to the
 * next, which is what ProcessLoop relies on. An object therefore belongs to one signal, and its
 * blocks must be passed in playing order.
 */
#include "devtools/synth/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace devtools::synth {
namespace {

// A delay line with a damped feedback path: one comb of the reverb.
class Comb {
 public:
  // At least one slot, so the index arithmetic never takes a remainder by zero.
  explicit Comb(size_t length) : _buffer(std::max<size_t>(length, 1), 0.0F) {}
  float Process(float input, float feedback, float damp) {
    float output = _buffer[_index];
    // A one-pole lowpass inside the loop: the sound passes it again on each round, so highs die
    // sooner than lows. With damp 0 the output is fed back unfiltered.
    _store = output * (1.0F - damp) + _store * damp;
    _buffer[_index] = input + _store * feedback;
    _index = (_index + 1) % _buffer.size();
    return output;
  }

 private:
  std::vector<float> _buffer;
  size_t _index = 0;
  float _store = 0.0F;
};

// A single 1 going in comes out at once as -1, after one buffer length as 1, then as 0.5, 0.25 and
// so on. This multiplies the echoes of the combs into a denser tail.
class Allpass {
 public:
  explicit Allpass(size_t length) : _buffer(std::max<size_t>(length, 1), 0.0F) {}
  float Process(float input) {
    float delayed = _buffer[_index];
    float output = delayed - input;
    _buffer[_index] = input + delayed * 0.5F;
    _index = (_index + 1) % _buffer.size();
    return output;
  }

 private:
  std::vector<float> _buffer;
  size_t _index = 0;
};

// The slot is read before it is overwritten, so the output lags by exactly the buffer's length and
// starts with silence.
class Delay {
 public:
  explicit Delay(size_t length) : _buffer(std::max<size_t>(length, 1), 0.0F) {}
  float Process(float input) {
    float output = _buffer[_index];
    _buffer[_index] = input;
    _index = (_index + 1) % _buffer.size();
    return output;
  }

 private:
  std::vector<float> _buffer;
  size_t _index = 0;
};

// Schroeder-Moorer: eight parallel damped combs into four allpasses per side, the right side's
// delays a little longer for width; tunings from the classic public-domain Freeverb.
class Reverb : public Effect {
 public:
  Reverb(const EffectParams& params, int rate, bool wetOnly)
      : _params(params), _wetOnly(wetOnly), _pre(Samples(params.predelay, rate)) {
    static constexpr std::array<int, 8> combs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::array<int, 4> allpasses{556, 441, 341, 225};
    constexpr int spread = 23;
    // The tunings count samples at 44.1 kHz; scaling keeps their times at other rates. At 48 kHz,
    // 1116 becomes 1214.
    double scale = rate / 44100.0;
    for (int c : combs) {
      _combsL.emplace_back(static_cast<size_t>(c * scale));
      _combsR.emplace_back(static_cast<size_t>((c + spread) * scale));
    }
    for (int a : allpasses) {
      _allpassL.emplace_back(static_cast<size_t>(a * scale));
      _allpassR.emplace_back(static_cast<size_t>((a + spread) * scale));
    }
  }

  void Process(Stereo& audio) override {
    // Room 0 gives 0.7 and room 1 gives 0.98. The value must stay below 1, or the combs' low
    // frequencies would never fade.
    float feedback = static_cast<float>(0.7 + 0.28 * _params.room);
    float damp = static_cast<float>(0.4 * _params.damp);
    float wet = static_cast<float>(3.0 * _params.mix);
    // Width 1 keeps each side's tail on its own side (wet1 = wet, wet2 = 0); width 0 gives both
    // sides the same half-and-half mix.
    float wet1 = static_cast<float>(wet * (_params.width / 2.0 + 0.5));
    float wet2 = static_cast<float>(wet * ((1.0 - _params.width) / 2.0));
    for (size_t i = 0; i < audio.Frames(); ++i) {
      // Both sides get the same mono input, so the width of the tail comes only from their
      // different delay lengths.
      float input = _pre.Process((audio.left[i] + audio.right[i]) * 0.015F);
      float l = 0.0F, r = 0.0F;
      for (auto& c : _combsL) l += c.Process(input, feedback, damp);
      for (auto& c : _combsR) r += c.Process(input, feedback, damp);
      for (auto& a : _allpassL) l = a.Process(l);
      for (auto& a : _allpassR) r = a.Process(r);
      float outL = l * wet1 + r * wet2;
      float outR = r * wet1 + l * wet2;
      audio.left[i] = _wetOnly ? outL : audio.left[i] + outL;
      audio.right[i] = _wetOnly ? outR : audio.right[i] + outR;
    }
  }

 private:
  static size_t Samples(double seconds, int rate) { return static_cast<size_t>(seconds * rate) + 1; }

  EffectParams _params;
  bool _wetOnly;
  Delay _pre;
  std::vector<Comb> _combsL, _combsR;
  std::vector<Allpass> _allpassL, _allpassR;
};

// A feedback delay darkening with every repeat; ping-pong bounces the repeats side to side.
class Echo : public Effect {
 public:
  Echo(const EffectParams& params, int rate, bool wetOnly)
      : _params(params), _wetOnly(wetOnly), _left(Length(params, rate)), _right(Length(params, rate)) {
    _dampL.Set(params.dampHz, rate);
    _dampR.Set(params.dampHz, rate);
  }

  void Process(Stereo& audio) override {
    auto feedback = static_cast<float>(_params.feedback);
    auto mix = static_cast<float>(_params.mix);
    for (size_t i = 0; i < audio.Frames(); ++i) {
      float inL = audio.left[i];
      float inR = audio.right[i];
      float outL = _lastL;
      float outR = _lastR;
      float toL = 0.0F, toR = 0.0F;
      // Ping-pong feeds the mono sum to the left line only. The first repeat sounds left, returns
      // through the right line scaled by feedback, then goes back to the left, scaled again.
      if (_params.pingPong) {
        toL = (inL + inR) * 0.5F + outR * feedback;
        toR = outL * feedback;
      } else {
        toL = inL + outL * feedback;
        toR = inR + outR * feedback;
      }
      // The damping sits inside the loop, so a sound's third repeat has been filtered three times.
      _lastL = static_cast<float>(_dampL.Process(_left.Process(toL)));
      _lastR = static_cast<float>(_dampR.Process(_right.Process(toR)));
      audio.left[i] = (_wetOnly ? 0.0F : inL) + outL * mix;
      audio.right[i] = (_wetOnly ? 0.0F : inR) + outR * mix;
    }
  }

 private:
  // One sample less than the delay asked for, because _lastL and _lastR hold each result until the
  // next sample. At 48 kHz, 0.25 s is 12000 samples: 11999 in the line and one in the held value.
  static size_t Length(const EffectParams& params, int rate) {
    return std::max<size_t>(1, static_cast<size_t>(params.delay * rate) - 1);
  }

  EffectParams _params;
  bool _wetOnly;
  Delay _left, _right;
  OnePoleLowpass _dampL, _dampR;
  float _lastL = 0.0F, _lastR = 0.0F;
};

// Each channel needs a biquad of its own, since the filter memory of one must not leak into the
// other. Coefficients are fixed at construction.
class Filter : public Effect {
 public:
  Filter(const FilterStage& stage, int rate) {
    _left.Set(stage.type, stage.cutoff, stage.q, rate, stage.gainDb);
    _right.Set(stage.type, stage.cutoff, stage.q, rate, stage.gainDb);
  }
  void Process(Stereo& audio) override {
    for (size_t i = 0; i < audio.Frames(); ++i) {
      audio.left[i] = static_cast<float>(_left.Process(audio.left[i]));
      audio.right[i] = static_cast<float>(_right.Process(audio.right[i]));
    }
  }

 private:
  Biquad _left, _right;
};

class Saturate : public Effect {
 public:
  // The norm maps an input of 1 back to 1 while quieter samples are raised: with drive 2, 0.5
  // becomes about 0.79. Drive must not be 0, since the norm divides by its tanh.
  explicit Saturate(double drive) : _drive(drive), _norm(1.0 / std::tanh(drive)) {}
  void Process(Stereo& audio) override {
    for (auto* channel : {&audio.left, &audio.right})
      for (auto& s : *channel) s = static_cast<float>(std::tanh(_drive * s) * _norm);
  }

 private:
  double _drive;
  double _norm;
};

// Feed-forward with a peak follower on both channels together, so the image does not shift.
class Compress : public Effect {
 public:
  // The slope is the part of the overshoot to remove: ratio 4 gives 0.75, so a level 8 dB over the
  // threshold is cut by 6 dB and ends 2 dB over. The attack and release factors make the envelope
  // cover about 63% of a steady change in the given time.
  Compress(const EffectParams& params, int rate)
      : _threshold(params.threshold),
        _slope(1.0 - 1.0 / params.ratio),
        _attack(std::exp(-1.0 / (params.attack * rate))),
        _release(std::exp(-1.0 / (params.release * rate))) {}

  void Process(Stereo& audio) override {
    for (size_t i = 0; i < audio.Frames(); ++i) {
      double level = std::max(std::abs(audio.left[i]), std::abs(audio.right[i]));
      double coefficient = level > _envelope ? _attack : _release;
      _envelope = coefficient * _envelope + (1.0 - coefficient) * level;
      double over = GainToDb(_envelope) - _threshold;
      double gain = over > 0.0 ? DbToGain(-over * _slope) : 1.0;
      audio.left[i] = static_cast<float>(audio.left[i] * gain);
      audio.right[i] = static_cast<float>(audio.right[i] * gain);
    }
  }

 private:
  double _threshold;
  double _slope;
  double _attack;
  double _release;
  double _envelope = 0.0;
};

// Holds every peak under the threshold without distorting: the gain starts falling a moment
// before a peak arrives (the whole clip is at hand, so it can look ahead) and recovers slowly.
class Limit : public Effect {
 public:
  Limit(const EffectParams& params, int rate)
      : _ceiling(DbToGain(params.threshold)),
        _window(std::max<size_t>(1, static_cast<size_t>(params.lookahead * rate))),
        _recover(1.0 - std::exp(-1.0 / (params.release * rate))) {}

  void Process(Stereo& audio) override {
    size_t n = audio.Frames();
    std::vector<double> need(n);
    for (size_t i = 0; i < n; ++i) {
      double level = std::max(std::abs(audio.left[i]), std::abs(audio.right[i]));
      need[i] = level > _ceiling ? _ceiling / level : 1.0;
    }
    // The least gain needed over the coming window, then averaged over the window behind: the
    // result glides down in time and is at most what each sample needs.
    std::vector<double> ahead(n);
    // Holds sample indexes whose needs rise from front to back, so the front is the least need
    // within k .. k + _window - 1. Walking backwards, a new sample drops those at the back that
    // need no less gain, as they can no longer be the minimum. Each index enters once and leaves
    // at most once, which keeps the work linear in the clip's length.
    std::deque<size_t> minima;
    for (size_t k = n; k-- > 0;) {
      while (!minima.empty() && need[minima.back()] >= need[k]) minima.pop_back();
      minima.push_back(k);
      while (minima.front() >= k + _window) minima.pop_front();
      ahead[k] = need[minima.front()];
    }
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
      sum += ahead[i];
      if (i >= _window) sum -= ahead[i - _window];
      // Each value averaged here comes from a window that includes sample i, so the average cannot
      // exceed need[i]. With a window of 3 and a lone need of 0.5 at sample 5, samples 3, 4 and 5
      // get 0.83, 0.67 and 0.5. Near the start fewer values exist, hence the smaller divisor.
      double smooth = sum / static_cast<double>(std::min(i + 1, _window));
      // The gain follows a fall at once but closes only a fraction of its distance to 1 per sample
      // when rising. Taking the minimum keeps the recovery from overtaking the smoothed limit.
      _gain = std::min(smooth, _gain + (1.0 - _gain) * _recover);
      audio.left[i] = static_cast<float>(audio.left[i] * _gain);
      audio.right[i] = static_cast<float>(audio.right[i] * _gain);
    }
  }

 private:
  double _ceiling;
  size_t _window;
  double _recover;
  double _gain = 1.0;
};

class Gain : public Effect {
 public:
  explicit Gain(double db) : _gain(static_cast<float>(DbToGain(db))) {}
  void Process(Stereo& audio) override {
    for (auto* channel : {&audio.left, &audio.right})
      for (auto& s : *channel) s *= _gain;
  }

 private:
  float _gain;
};

}  // namespace

// Only the reverb and the echo use `wetOnly`; the other effects return the whole processed signal
// either way.
std::unique_ptr<Effect> MakeEffect(const EffectParams& params, int rate, bool wetOnly) {
  switch (params.type) {
    case EffectType::Reverb:
      return std::make_unique<Reverb>(params, rate, wetOnly);
    case EffectType::Echo:
      return std::make_unique<Echo>(params, rate, wetOnly);
    case EffectType::Filter:
      return std::make_unique<Filter>(params.filter, rate);
    case EffectType::Saturate:
      return std::make_unique<Saturate>(params.drive);
    case EffectType::Compress:
      return std::make_unique<Compress>(params, rate);
    case EffectType::Limit:
      return std::make_unique<Limit>(params, rate);
    case EffectType::Gain:
      return std::make_unique<Gain>(params.gainDb);
  }
  // A type outside the enum's cases yields a gain of 1, which leaves the audio as it is.
  return std::make_unique<Gain>(0.0);
}

void ProcessLoop(Effect& effect, Stereo& audio) {
  // Process writes in place, so the settling pass needs a copy; the second pass must start from
  // the untouched loop with only the effect's state carried over.
  Stereo settle = audio;
  effect.Process(settle);
  effect.Process(audio);
}

}  // namespace devtools::synth
