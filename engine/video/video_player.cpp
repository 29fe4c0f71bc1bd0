/*
 * Playback is one time in seconds, from which the frame index is worked out on demand. Update
 * passes the scene's time step to Advance, which moves, wraps or ends that time. Changes within a
 * clip go through MoveTo, which marks the frame as changed only when the index differs.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"

namespace engine {
namespace {

// Times that land on a frame boundary after summing many frame steps come out a hair short.
constexpr double kBoundarySlack = 1e-9;

}  // namespace

void VideoPlayer::SetClip(VideoClip clip) {
  _clip = std::move(clip);
  _playing = false;
  _time = 0.0;
  // Set outright, because the new clip's first frame is another picture even if the index was
  // already 0.
  _frameChanged = true;
}

void VideoPlayer::Play() {
  if (!_clip.Valid()) return;
  // A clip that ran out rests at its full length, so playing it again starts over; any earlier
  // time is kept.
  if (_time >= _clip.Length()) MoveTo(0.0);
  _playing = true;
}

void VideoPlayer::Stop() {
  _playing = false;
  SetTime(0.0);
}

void VideoPlayer::SetTime(double seconds) {
  if (!_clip.Valid() || std::isnan(seconds)) return;
  MoveTo(std::clamp(seconds, 0.0, _clip.Length()));
}

int VideoPlayer::FrameIndex() const {
  if (!_clip.Valid()) return -1;
  // Ten steps of 0.1 s add up to just under 1, which at 10 frames per second would floor to frame
  // 9 instead of 10 without the slack.
  int index = static_cast<int>(std::floor(_time * _clip.FrameRate() + kBoundarySlack));
  // At the very end the index equals the frame count, and the clamp keeps the last frame showing.
  return std::clamp(index, 0, _clip.FrameCount() - 1);
}

const Image* VideoPlayer::CurrentFrame() const { return _clip.Valid() ? &_clip.Frame(FrameIndex()) : nullptr; }

void VideoPlayer::Advance(double seconds) {
  // Written as a negation so that NaN is turned away as well.
  if (!_playing || !_clip.Valid() || !(seconds > 0.0)) return;
  double length = _clip.Length();
  double next = _time + seconds;
  // The slack is measured in frames, so dividing by the rate turns it into seconds.
  if (next >= length - kBoundarySlack / _clip.FrameRate()) {
    if (_looping) {
      // The remainder copes with steps longer than the clip: in a 2 s clip, 1.5 plus 5 gives 6.5
      // and lands on 0.5. A remainder a hair short of the end counts as the start of the next
      // round.
      next = std::fmod(next, length);
      if (next >= length - kBoundarySlack / _clip.FrameRate()) next = 0.0;
    } else {
      next = length;
      _playing = false;
    }
  }
  MoveTo(next);
}

void VideoPlayer::Update() {
  if (!HasScene()) return;
  const engine::Time& clock = scene().time();
  Advance(_ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime);
}

void VideoPlayer::MoveTo(double seconds) {
  // Must be read before the time changes, as the index is derived from it.
  int before = FrameIndex();
  _time = seconds;
  if (FrameIndex() != before) _frameChanged = true;
}

}  // namespace engine
