// Which side of an edge collider is solid.
#pragma once

namespace engine {

enum class EdgeSolidSide { Both, Below, Above };

}  // namespace engine
