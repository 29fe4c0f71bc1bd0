// Named physics layers (indices 0..31), layer masks for queries, and the matrix of which layers
// collide. These are project settings: the defaults below exist from start-up, the game may name
// more layers, and all of it is set up on the main thread before levels run.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  uint32_t value = 0;

  // Unknown names are a programming error and throw std::invalid_argument, so that a typo does
  // not quietly turn a query into one that finds nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static constexpr LayerMask Everything() { return {0xFFFFFFFFU}; }
  static constexpr LayerMask Nothing() { return {0U}; }
  static constexpr LayerMask Of(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1U << layer} : LayerMask{}; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1U) != 0; }
  constexpr bool operator==(const LayerMask&) const = default;
};

class PhysicsLayers {
 public:
  static constexpr int Count = 32;
  // The layers that exist from start-up, at fixed indices.
  static constexpr int Default = 0;
  static constexpr int UI = 1;
  static constexpr int Water = 2;
  static constexpr int Sand = 3;
  static constexpr int Target = 4;
  static constexpr int Tools = 5;
  static constexpr int PickUpCollider = 6;

  // The index of a named layer, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or an empty string for an unnamed or out-of-range index.
  static std::string LayerToName(int layer);
  // Names a free layer; a name that is already taken or an index out of range throws.
  static void SetLayerName(int layer, std::string name);

  // Collisions between the two layers (in both directions) are ignored or restored. Trigger
  // reports follow the same matrix. Worlds pick the change up at their next step.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers that objects on this layer collide with.
  static LayerMask CollisionMask(int layer);
  // Counts every change to the matrix, so worlds can tell when to refresh their filters.
  static uint64_t MatrixVersion();

  // Back to the start-up names and a matrix where everything collides (tests).
  static void Reset();
};

}  // namespace engine
