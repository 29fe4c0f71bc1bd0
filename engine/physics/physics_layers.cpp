/*
 * Keeps one process-wide table of layer names and a 32 by 32 collision matrix, one bit mask per
 * layer. Names resolve to indices, indices select rows, and a version number moves on whenever the
 * matrix is written so that others can notice.
 */
#include "engine/physics/physics_layers.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace engine {
namespace {

// Bit j of collides[i] says whether layers i and j collide. The matrix is kept symmetric, so
// either row gives the same answer.
struct LayerTable {
  std::array<std::string, PhysicsLayers::Count> names;
  std::array<uint32_t, PhysicsLayers::Count> collides;
  uint64_t version = 0;

  LayerTable() { Reset(); }

  void Reset() {
    names = {};
    names[PhysicsLayers::Default] = "Default";
    names[PhysicsLayers::UI] = "UI";
    names[PhysicsLayers::Water] = "Water";
    names[PhysicsLayers::Sand] = "Sand";
    names[PhysicsLayers::Target] = "Target";
    names[PhysicsLayers::Tools] = "Tools";
    names[PhysicsLayers::PickUpCollider] = "PickUpCollider";
    collides.fill(0xFFFFFFFFU);
    // Counts up rather than restarting, so a reset also looks like a change to whoever remembers
    // an earlier version.
    ++version;
  }
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

void CheckIndex(int layer, const char* what) {
  if (layer < 0 || layer >= PhysicsLayers::Count)
    throw std::out_of_range(fmt::format("{}: physics layer {} is outside 0..31", what, layer));
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view name : names) {
    int layer = PhysicsLayers::NameToLayer(name);
    if (layer < 0) throw std::invalid_argument(fmt::format("LayerMask: no physics layer is named \"{}\"", name));
    // With the start-up names, Water and Sand set bits 2 and 3, giving 12. An empty list gives a
    // mask that matches nothing.
    mask.value |= 1U << layer;
  }
  return mask;
}

int PhysicsLayers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first free
  // layer.
  if (name.empty()) return -1;
  const auto& names = Table().names;
  for (int i = 0; i < Count; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string PhysicsLayers::LayerToName(int layer) {
  if (layer < 0 || layer >= Count) return {};
  return Table().names[layer];
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
  CheckIndex(layer, "SetLayerName");
  LayerTable& table = Table();
  if (name.empty()) throw std::invalid_argument("SetLayerName: a layer name cannot be empty");
  // Giving a layer the name it already has passes both checks and changes nothing; renaming a
  // named layer throws.
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer)
    throw std::invalid_argument(fmt::format("SetLayerName: \"{}\" already names layer {}", name, existing));
  if (!table.names[layer].empty() && table.names[layer] != name)
    throw std::invalid_argument(
        fmt::format("SetLayerName: layer {} is already named \"{}\"", layer, table.names[layer]));
  table.names[layer] = std::move(name);
}

void PhysicsLayers::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  CheckIndex(layerA, "IgnoreLayerCollision");
  CheckIndex(layerB, "IgnoreLayerCollision");
  LayerTable& table = Table();
  uint32_t bitA = 1U << layerA;
  uint32_t bitB = 1U << layerB;
  // For layers 3 and 4 this clears bit 4 in row 3 and bit 3 in row 4. When both arguments are the
  // same layer, the two writes hit the same bit.
  if (ignore) {
    table.collides[layerA] &= ~bitB;
    table.collides[layerB] &= ~bitA;
  } else {
    table.collides[layerA] |= bitB;
    table.collides[layerB] |= bitA;
  }
  ++table.version;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int layerA, int layerB) {
  CheckIndex(layerA, "GetIgnoreLayerCollision");
  CheckIndex(layerB, "GetIgnoreLayerCollision");
  return (Table().collides[layerA] & (1U << layerB)) == 0;
}

LayerMask PhysicsLayers::CollisionMask(int layer) {
  CheckIndex(layer, "CollisionMask");
  return {Table().collides[layer]};
}

uint64_t PhysicsLayers::MatrixVersion() { return Table().version; }

void PhysicsLayers::Reset() { Table().Reset(); }

}  // namespace engine
