#include "game/sand/sand_zone.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "game/sand/cell.h"
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/sand_render_target.h"
#include "game/sand/sand_world_pro.h"

namespace game {
namespace {
// A grid of up to this many cells stays in the core's own cache with its grains, and fetching
// ahead would only add instructions.
constexpr int64_t CachedCells = 32 * 1024;
}  // namespace

SandZone::SandZone(SandWorldPro& sandWorld, SandRenderTarget* renderer, int startX, int startY, int width, int height)
    : _sandWorld(sandWorld),
      _renderer(renderer),
      _startX(startX),
      _startY(startY),
      _width(width),
      _height(height),
      _worldWidth(sandWorld.WorldWidth()),
      _index(startY / height * SandWorldPro::ZonesCount + startX / width),
      _prefetch(static_cast<int64_t>(sandWorld.WorldWidth()) * sandWorld.WorldHeight() > CachedCells),
      _cells(SandNeighbourhood(sandWorld).Cells()) {
  for (int x = _startX; x < _startX + _width; ++x)
    for (int y = _startY; y < _startY + _height; ++y) _cells(x, y) = Cell(x, y, this);
}

void SandZone::SetNeighbours() {
  for (int col = 0; col < _width; ++col) {
    for (int row = 0; row < _height; ++row) {
      int x = _startX + col;
      int y = _startY + row;
      // Inside the zone a change wakes the zone anyway; only border cells wake the next zone.
      _cells(x, y).SetNeighbours(
          CellNeighbours(_sandWorld, x, y, col == 0, col == _width - 1, row == _height - 1, row == 0));
    }
  }
}

namespace {

// The quad flags of each kind byte: the key colour for a free cell, the water display for water.
constexpr std::array<uint32_t, 256> KindFlags = [] {
  std::array<uint32_t, 256> flags{};
  flags[Cell::EmptyKind] = QuadData::EmptyFlag;
  flags[static_cast<size_t>(GrainType::Water)] = QuadData::WaterFlag;
  return flags;
}();

// How many grains ahead of its turn a grain is fetched into the cache.
constexpr int PrefetchAhead = 4;

constexpr int RowsAhead = 2;

void PrefetchRow(const Cell* cells, int count) {
  const char* from = reinterpret_cast<const char*>(cells);
  const char* to = reinterpret_cast<const char*>(cells + count);
  for (const char* line = from; line < to; line += 64) __builtin_prefetch(line);
}

// Bit k is set when byte k of the word is not the empty kind: 0xff turns to 0, and a byte's high
// bit then tells whether it is non-zero; the multiply gathers the eight high bits into one byte.
uint64_t TakenOf8(uint64_t kinds) {
  static_assert(std::endian::native == std::endian::little, "byte k of the word is the k-th kind");
  constexpr uint64_t Low7 = 0x7f7f7f7f7f7f7f7fULL;
  uint64_t inverted = ~kinds;
  uint64_t high = (((inverted & Low7) + Low7) | inverted) & ~Low7;
  return ((high >> 7) * 0x0102040810204080ULL) >> 56;
}

// Bit i is set when the i-th cell of the run in scan order holds a grain: cells[i] left to
// right, cells[count - 1 - i] right to left. Both directions then take their cells lowest bit
// first. The kind bytes are packed into words in scan order and tested eight at a time.
template <bool LeftToRight>
uint64_t TakenBits(const Cell* cells, int count) {
  auto kind = [&](int i) -> uint64_t { return cells[LeftToRight ? i : count - 1 - i].StoredKind(); };
  uint64_t bits = 0;
  int k = 0;
  for (; k + 8 <= count; k += 8) {
    uint64_t word = 0;
#pragma GCC unroll 8
    for (int j = 0; j < 8; ++j) word |= kind(k + j) << (8 * j);
    bits |= TakenOf8(word) << k;
  }
  if (k < count) {
    uint64_t word = ~uint64_t{0};  // the missing cells read as empty
    for (int j = 0; k + j < count; ++j) word ^= (kind(k + j) ^ 0xffU) << (8 * j);
    bits |= TakenOf8(word) << k;
  }
  return bits;
}

}  // namespace

// Only cells that hold a grain are visited: in a busy level whether the next cell is empty is a
// coin toss, and asking it of every cell costs more than the empty cells' updates. Skipping a cell
// that was empty when the run started is exact: a grain that moves into it later in the run has
// already had its update this tick, and would only report that again; an arrival that has not
// (NoteArrival) makes the run read its cells again.
template <bool LeftToRight, bool Prefetch>
bool SandZone::UpdateRun(Cell* cells, int count) {
  auto cellAt = [&](int i) -> Cell& { return cells[LeftToRight ? i : count - 1 - i]; };
  bool active = false;
  uint64_t pending = TakenBits<LeftToRight>(cells, count);
  // Grains sit apart from their cells: the first few are fetched now, the others each a few
  // grains ahead of their turn.
  uint64_t later = pending;
  if constexpr (Prefetch) {
    for (int i = 0; i < PrefetchAhead && later != 0; ++i, later &= later - 1)
      cellAt(std::countr_zero(later)).PrefetchGrain();
  }
  uint32_t arrivals = _arrivals;
  while (pending != 0) {
    int i = std::countr_zero(pending);
    pending &= pending - 1;
    if constexpr (Prefetch) {
      // Near the run's end there is nothing left to fetch ahead, and the current grain is asked
      // for again: a select, where a test would mispredict once per run.
      int ahead = later != 0 ? std::countr_zero(later) : i;
      cellAt(ahead).PrefetchGrain();
      later &= later - 1;
    }
    active |= cellAt(i).Update();
    if (_arrivals != arrivals) {
      arrivals = _arrivals;
      uint64_t past = ~uint64_t{1} << i;
      pending = TakenBits<LeftToRight>(cells, count) & past;
      later = 0;
    }
  }
  return active;
}

void SandZone::Update() {
  if (_sleeping) return;
  _sleeping = true;
  bool active = _prefetch ? UpdateRows<true>() : UpdateRows<false>();
  if (active) _sleeping = false;
}

template <bool Prefetch>
bool SandZone::UpdateRows() {
  bool active = false;
  for (int row = 0; row < _height; ++row) {
    Cell* rowStart = &_cells(_startX, _startY + row);
    // The render pass has pushed the zone's cells out of the cache by now, and a zone's rows lie
    // a world's width apart: the rows ahead are fetched while this one runs.
    if (Prefetch && row + RowsAhead < _height) PrefetchRow(rowStart + RowsAhead * _worldWidth, _width);
    // Alternating the direction per row keeps piles from leaning to one side.
    if ((row & 1) == 0) {
      for (int from = 0; from < _width; from += 64)
        active |= UpdateRun<true, Prefetch>(rowStart + from, std::min(64, _width - from));
    } else {
      for (int to = _width; to > 0; to -= 64) {
        int from = std::max(0, to - 64);
        active |= UpdateRun<false, Prefetch>(rowStart + from, to - from);
      }
    }
  }
  return active;
}

// The zones of one band of rows, rendered row by row across the band: the runs of dirty zones
// that lie side by side read their cells as one stretch of memory, which the cache fetches ahead,
// where zone by zone every row of a zone starts a new stretch. Each cell is queued at most once in
// a pass, so the order of the quads does not change what is painted.
void SandZone::RenderBand(SandZone* const* zones, int count) {
  const SandZone& first = *zones[0];
  size_t dirtyCells = 0;
  for (int i = 0; i < count; ++i) {
    SandZone& zone = *zones[i];
    if (!zone._dirty) continue;
    zone._dirty = false;
    zone._rendering = true;
    dirtyCells += static_cast<size_t>(zone._width) * static_cast<size_t>(zone._height);
  }
  if (dirtyCells == 0) return;
  SandRenderTarget* renderer = first._renderer;
  QuadQueue* queue = renderer != nullptr ? &renderer->Queue() : nullptr;
  QuadData* queued = queue != nullptr ? queue->Reserve(dirtyCells) : nullptr;
  for (int row = 0; row < first._height; ++row) {
    int y = first._startY + row;
    for (int i = 0; i < count;) {
      if (!zones[i]->_rendering) {
        ++i;
        continue;
      }
      int from = zones[i]->_startX;
      int to = from;
      for (; i < count && zones[i]->_rendering; ++i) to += zones[i]->_width;
      Cell* cells = &first._cells(from, y);
      if (queue == nullptr) {
        for (int col = 0; col < to - from; ++col) cells[col].TakeLook();
      } else {
        queued = QueueRow(cells, QuadData::Place(from, y), to - from, queued);
      }
    }
  }
  for (int i = 0; i < count; ++i) zones[i]->_rendering = false;
  if (queue != nullptr) queue->Commit(queued);
}

QuadData* SandZone::QueueRow(Cell* cells, uint32_t place, int width, QuadData* queued) {
  // Every cell's quad is written and only a dirty cell's is kept: in a busy zone whether a cell
  // is dirty is a coin toss, and writing a quad costs less than a mispredicted branch.
  // A free cell holds the key colour, so emptied cells are painted back to it.
#pragma GCC unroll 4
  for (int col = 0; col < width; ++col) {
    bool dirty = cells[col].Dirty();
    Cell::Look look = cells[col].TakeLook();
    *queued = QuadData((place + static_cast<uint32_t>(col)) | KindFlags[look.kind], look.pixel);
    queued += dirty ? 1 : 0;
  }
  return queued;
}

}  // namespace game
