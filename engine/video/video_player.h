// Plays a VideoClip at its own frame rate, driven by the frame's game time (or real time when
// told to ignore the time scale). It exposes the frame to show and whether it changed since the
// renderer last took it; VideoTexture does the upload.
#pragma once

#include "engine/core/component.h"
#include "engine/video/video_clip.h"

namespace engine {

class VideoPlayer : public Component {
 public:
  const VideoClip& Clip() const { return _clip; }
  // Stops at time 0 on the new clip's first frame; an empty clip removes it.
  void SetClip(VideoClip clip);
  bool IsLooping() const { return _looping; }
  void SetLooping(bool looping) { _looping = looping; }
  bool IgnoresTimeScale() const { return _ignoreTimeScale; }
  void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }

  // Nothing without a clip; after the end of a clip that does not loop, starts over.
  void Play();
  void Pause() { _playing = false; }
  // Stops and goes back to time 0.
  void Stop();
  // Back to time 0, playing or not.
  void Rewind() { SetTime(0.0); }
  bool IsPlaying() const { return _playing; }

  // Seconds into the clip, 0 to its length.
  double Time() const { return _time; }
  void SetTime(double seconds);
  // -1 without a clip.
  int FrameIndex() const;
  // Null without a clip.
  const Image* CurrentFrame() const;
  // Set when the frame to show changes (a new clip, playback, a seek); the uploader clears it.
  bool FrameChanged() const { return _frameChanged; }
  void ClearFrameChanged() { _frameChanged = false; }

  // Moves playback on by `seconds`: a clip that loops wraps around, one that does not stops on
  // its last frame.
  void Advance(double seconds);

 protected:
  void Update() override;

 private:
  void MoveTo(double seconds);

  VideoClip _clip;
  double _time = 0.0;
  bool _playing = false;
  bool _looping = false;
  bool _ignoreTimeScale = false;
  bool _frameChanged = false;
};

}  // namespace engine
