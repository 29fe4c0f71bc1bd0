// Makes the textures of every picture below an object, inactive parts included, so the frame that
// first shows them does not pay for their upload. Screens built ahead are warmed while the
// start-up preloader still covers everything.
#pragma once

namespace engine {

class GameObject;
class Graphics;

// Returns the number of textures made.
int WarmTextures(const GameObject& root, Graphics& graphics);

}  // namespace engine
