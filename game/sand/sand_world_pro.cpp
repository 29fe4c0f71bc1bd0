/*
 * Sets up the sand world and answers the calls made on it from outside the tick: cell queries,
 * grain creation and conversions between world, screen and cell positions. The size, renderer and
 * seed come first, then CreateWorld builds the grid and zones and, unless in lockstep, starts the
 * thread. The conversions read the renderer's corners on each call, so they need a renderer that
 * is set and initialised. Grain creation and clearing take syncLock, while the cell queries and
 * NewGrain leave locking to the caller.
 */
#include "game/sand/sand_world_pro.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/render/camera.h"
#include "game/sand/acid.h"
#include "game/sand/lava.h"
#include "game/sand/lava_drop_helper.h"
#include "game/sand/pinned.h"
#include "game/sand/sand_flood_fall.h"
#include "game/sand/sand_render_target.h"
#include "game/sand/water.h"

namespace game {
namespace {

// The rules call Lock and Unlock directly and bind ApplyVelocity and Disperse to the grain's class
// (grain_rule.h); these checks keep that binding in step with the kinds' overrides.
template <class Kind>
constexpr bool LocksAsBase = std::is_same_v<decltype(&Kind::Lock), void (Grain::*)()>&&
    std::is_same_v<decltype(&Kind::Unlock), void (Grain::*)()>;
// A pointer to an inherited member has the base class in its type, so a kind that overrides one of
// these makes the comparison false and stops the build.
template <class Kind>
constexpr bool MovesAsBase = std::is_same_v<decltype(&Kind::ApplyVelocity), void (Grain::*)(bool)>&&
    std::is_same_v<decltype(&Kind::Disperse), void (Grain::*)()>;
// The reverse test: true only if the kind declares its own Update.
template <class Kind>
constexpr bool BindsOwnUpdate = std::is_same_v<decltype(&Kind::Update), bool (Kind::*)()>;

static_assert(LocksAsBase<Pinned> && LocksAsBase<Static> && LocksAsBase<Acid> && LocksAsBase<Water> &&
              LocksAsBase<Lava>);
static_assert(MovesAsBase<Pinned> && MovesAsBase<Static> && MovesAsBase<Acid>);
static_assert(BindsOwnUpdate<Water> && BindsOwnUpdate<Lava>, "a kind with its own steps runs the rule bound to them");
// 8 x 8 zones and one region more make 65; the pool and the zone grid must change together.
static_assert(GrainPool::Regions == SandWorldPro::ZonesCount * SandWorldPro::ZonesCount + 1);

}  // namespace

SandWorldPro::SandWorldPro() = default;

// The thread uses this object, so it must end before the members are destroyed; a std::thread
// still joinable at its destruction would terminate the program.
SandWorldPro::~SandWorldPro() { StopThread(); }

void SandWorldPro::SetWorldSize(int width, int height) {
  // Every cell must belong to a zone, and cell coordinates are stored in 16 bits.
  auto valid = [](int size) { return size > 0 && size % ZonesCount == 0 && size <= 32760; };
  // 320 passes and 324 does not. 32760 is the largest multiple of 8 that fits in a signed 16-bit
  // number. Both sides are checked before either is stored, so a refused size changes nothing.
  if (!valid(width) || !valid(height))
    throw std::invalid_argument("Sand world size " + std::to_string(width) + " x " + std::to_string(height) +
                                " is not supported: both sides must be positive multiples of 8");
  if (_created) throw std::logic_error("Sand world size cannot change after CreateWorld");
  _worldWidth = width;
  _worldHeight = height;
}

void SandWorldPro::CreateWorld(bool lockstep) {
  if (_created) throw std::logic_error("CreateWorld was already called");
  if (_sandRenderer == nullptr) throw std::logic_error("SandWorldPro needs a SandRenderer before CreateWorld");
  // Set before the building starts, so a CreateWorld that throws further on cannot be called
  // again.
  _created = true;
  _lockstep = lockstep;
  BuildZones();
  _sandRenderer->Initialize(*this);
  // Needs the corners, hence after Initialize. Only the first value is rounded: 320 cells across
  // 30 units give 11 cells per unit, but 0.09375 units per cell.
  _cellsPerUnit = static_cast<float>(WorldToSandUnitsRounded(1.0F));
  _unitsPerCell = 1.0F / WorldToSandUnits(1.0F);
  _floodFall = std::make_unique<SandFloodFall>(*this);
  // Keeps to this order because the helper is built on the flood fall.
  _lavaDropHelper = std::make_unique<game::LavaDropHelper>(*_floodFall);
  // Last, because the thread may begin ticking at once and needs everything above in place.
  if (!lockstep) _thread = std::thread([this] { Run(); });
}

void SandWorldPro::BuildZones() {
  _zonesCountX = ZonesCount;
  _zonesCountY = ZonesCount;
  _zoneWidth = _worldWidth / ZonesCount;
  _zoneHeight = _worldHeight / ZonesCount;
  _cells = Grid2D<Cell>(_worldWidth, _worldHeight);
  _zones.clear();
  _zones.resize(static_cast<size_t>(ZonesCount * ZonesCount));
  for (int zoneX = 0; zoneX < _zonesCountX; ++zoneX) {
    for (int zoneY = 0; zoneY < _zonesCountY; ++zoneY) {
      // The index runs row by row, as Zone() reads it. In a 320 x 160 world a zone is 40 x 20
      // cells, and zone (1, 2) starts at cell (40, 40) and has index 17.
      _zones[static_cast<size_t>(zoneY * ZonesCount + zoneX)] = std::make_unique<SandZone>(
          *this, _sandRenderer, _zoneWidth * zoneX, _zoneHeight * zoneY, _zoneWidth, _zoneHeight);
    }
  }
  // A second pass, so that every zone exists before any of them looks for its neighbours.
  for (auto& zone : _zones) zone->SetNeighbours();
}

void SandWorldPro::ClearMap() {
  engine::ReentrantLock::Guard lock(syncLock);
  for (int x = 0; x < _worldWidth; ++x)
    for (int y = 0; y < _worldHeight; ++y) _cells(x, y).RemoveGrain();
  // The lock is re-entrant, so a clear can come from inside a tick, which may still hold pointers
  // to removed grains; their storage then stays parked.
  if (!_inTick) _grainPool.ReleaseParked();
}

void SandWorldPro::GetCells(Grid2D<Cell*>& container, int startX, int startY, int width, int height) {
  // A container of the right size is reused, since the loop overwrites every slot, with null for
  // places outside the grid.
  if (container.Width() != width || container.Height() != height) container = Grid2D<Cell*>(width, height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) container(i, j) = GetCell(startX + i, startY + j);
}

void SandWorldPro::GetCells(std::vector<Cell*>& container, int startX, int startY, int width, int height) {
  container.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) container[static_cast<size_t>(j * width + i)] = GetCell(startX + i, startY + j);
}

std::vector<Cell*>& SandWorldPro::GetCellsInRange(int x, int y, float worldRange) {
  // Halved because worldRange is a diameter, and rounded up: 11 cells per unit and a range of 3
  // give 16.5, so 17. The int overload takes a radius in cells instead, so the argument's type
  // decides its meaning.
  auto range = static_cast<int>(std::ceil(_cellsPerUnit * worldRange * 0.5F));
  return GetCellsInRange(x, y, range);
}

std::vector<Cell*>& SandWorldPro::GetCellsInRange(int x, int y, int range) {
  _helperCellsList.clear();
  if (range <= 0) return _helperCellsList;
  // Clamping to the grid skips only cells that do not exist, so the order is kept.
  int fromI = std::max(x - range, 0);
  // Leaving out x + range loses nothing, as a cell at exactly that distance fails the test below.
  // A disc wholly outside the grid gives empty loops.
  int toI = std::min(x + range, _worldWidth);
  int fromJ = std::max(y - range, 0);
  int toJ = std::min(y + range, _worldHeight);
  auto radius = static_cast<float>(range);
  for (int i = fromI; i < toI; ++i) {
    for (int j = fromJ; j < toJ; ++j) {
      auto dx = static_cast<float>(i - x);
      auto dy = static_cast<float>(j - y);
      // Strictly closer: range 1 yields the centre cell alone, and range 2 the 3 x 3 block around
      // it, since (1, 1) is 1.41 away and (2, 0) is 2.
      if (std::sqrt(dx * dx + dy * dy) < radius) _helperCellsList.push_back(&_cells(i, j));
    }
  }
  return _helperCellsList;
}

bool SandWorldPro::CreateGrain(int px, int py, engine::Color color, bool erasable, GrainType type) {
  // Fully clear colours make no grain; any other alpha becomes 1 below, so 0.3 gives an opaque
  // grain.
  if (color.a == 0.0F) return false;
  std::scoped_lock lock(syncLock);
  Cell* cell = GetCell(px, py);
  if (cell == nullptr || cell->Taken()) return false;
  cell->SetGrain(NewGrain(type, {color.r, color.g, color.b, 1.0F}, erasable, cell));
  return true;
}

int SandWorldPro::CreateGrains(const std::vector<GrainData>& grainDataList, bool erasable) {
  int created = 0;
  // The lock is taken for each grain, so a tick can run between two of them unless the caller
  // already holds syncLock. Entries on a taken cell, such as a repeated position, are skipped and
  // not counted.
  for (const GrainData& data : grainDataList)
    if (CreateGrain(data.Position.x, data.Position.y, data.Color, erasable, data.Type)) ++created;
  return created;
}

// erasable reaches only the normal grain; the other kinds ignore it. An unlisted type also yields
// a normal grain.
Grain* SandWorldPro::NewGrain(GrainType type, const engine::Color& color, bool erasable, const Cell* cell) {
  syncLock.AssertHeld();
  int region = cell != nullptr ? cell->Zone()->Index() : GrainPool::AnyRegion;
  switch (type) {
    case GrainType::Pinned:
      return _grainPool.Create<Pinned>(region, *this, color);
    case GrainType::Static:
      return _grainPool.Create<Static>(region, *this, color);
    case GrainType::Acid:
      return _grainPool.Create<Acid>(region, *this, color, 10);
    case GrainType::Water:
      return _grainPool.Create<Water>(region, *this, color);
    case GrainType::Lava:
      return _grainPool.Create<Lava>(region, *this, color, static_cast<int8_t>(10));
    case GrainType::Normal:
    default:
      return _grainPool.Create<Grain>(region, *this, color, erasable);
  }
}

// Reads x along the bottom edge and y along the left one, so the display rectangle must be
// upright. With edges at -5 and 5 and 320 columns, x = 0 gives 160 and x = 5 gives 320, one past
// the last column. Results are not clamped; GetCell returns null for such positions.
engine::Vector2Int SandWorldPro::WorldToSandPosition(engine::Vector2 worldPosition) const {
  const auto& corners = _sandRenderer->OutputWorldCorners();
  engine::Vector2 bl = corners[0];
  engine::Vector2 tl = corners[1];
  engine::Vector2 br = corners[3];
  float x = (worldPosition.x - bl.x) / (br.x - bl.x) * static_cast<float>(_worldWidth);
  float y = (worldPosition.y - bl.y) / (tl.y - bl.y) * static_cast<float>(_worldHeight);
  return {engine::math::RoundToInt(x), engine::math::RoundToInt(y)};
}

engine::Vector2Int SandWorldPro::ScreenToSandPosition(engine::Vector2 screenPosition) const {
  if (_mainCamera == nullptr) throw std::logic_error("SandWorldPro has no main camera for screen conversions");
  return WorldToSandPosition(_mainCamera->ScreenToWorldPoint(screenPosition));
}

// Gives the cell's lower-left corner, not its middle: column 160 of 320 between -5 and 5 lies at
// 0.
engine::Vector2 SandWorldPro::SandToWorldPosition(engine::Vector2Int sandPosition) const {
  const auto& corners = _sandRenderer->OutputWorldCorners();
  engine::Vector2 bl = corners[0];
  engine::Vector2 tl = corners[1];
  engine::Vector2 br = corners[3];
  float fx = static_cast<float>(sandPosition.x) / static_cast<float>(_worldWidth);
  float fy = static_cast<float>(sandPosition.y) / static_cast<float>(_worldHeight);
  return {bl.x + fx * (br.x - bl.x), bl.y + fy * (tl.y - bl.y)};
}

float SandWorldPro::WorldToSandUnits(float worldUnits) const {
  const auto& corners = _sandRenderer->OutputWorldCorners();
  // Measured along the width only: 3 units on a display 10 wide and 320 cells across make 96. The
  // absolute value keeps the result positive if the corners are mirrored.
  return worldUnits / std::abs(corners[0].x - corners[3].x) * static_cast<float>(_worldWidth);
}

int SandWorldPro::WorldToSandUnitsRounded(float worldUnits) const {
  return engine::math::RoundToInt(WorldToSandUnits(worldUnits));
}

}  // namespace game
