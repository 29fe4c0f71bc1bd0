// Keeps a streaming texture showing a VideoPlayer's current frame, uploading only when the frame
// changed and remaking the texture when the frame size changes.
#pragma once

#include "engine/platform/graphics.h"

namespace engine {

class VideoPlayer;

class VideoTexture {
 public:
  // Invalid while the player has no clip.
  const Texture& Refresh(Graphics& graphics, VideoPlayer& player);
  const Texture& texture() const { return _texture; }

 private:
  Texture _texture;
};

}  // namespace engine
