/*
 * Refresh copies the player's current frame to the texture; the change flag it clears lives in the
 * player, so two textures sharing one player would take changes from each other.
 */
#include "engine/video/video_texture.h"

#include "engine/video/video_player.h"

namespace engine {

const Texture& VideoTexture::Refresh(Graphics& graphics, VideoPlayer& player) {
  const Image* frame = player.CurrentFrame();
  if (frame == nullptr) {
    _texture = Texture();
    return _texture;
  }
  bool resized = !_texture.Valid() || _texture.Width() != frame->Width() || _texture.Height() != frame->Height();
  if (resized) _texture = graphics.CreateStreamingTexture(frame->Width(), frame->Height());
  // A remade texture needs pixels even when the frame has not changed.
  if ((resized || player.FrameChanged()) && _texture.Valid()) {
    graphics.UpdateTexture(_texture, frame->Pixels().data());
    player.ClearFrameChanged();
  }
  return _texture;
}

}  // namespace engine
