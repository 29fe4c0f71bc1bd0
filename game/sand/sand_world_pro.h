// The sand world: the grid of cells in 8 x 8 sleeping zones, the grains (kept in a pool), the
// simulation thread and its lock, coordinate conversions, cell queries and grain creation.
//
// Two ways to run it. Threaded (the game): CreateWorld() starts a background thread that ticks
// every 17 ms for the life of the world. Lockstep (tests, replays, the demo): CreateWorld(true)
// starts no thread, and the frame loop calls LockstepFrame() once per frame, before painting the
// sand (SandRenderer::Paint), which runs exactly two ticks.
//
// Every change to grains from outside a tick must hold syncLock; the tick itself holds it.
//
// This is the face the rest of the game sees. The sand's own parts (grains, cells, zones, the
// impulse helpers) reach the tick, the random draws, the pool and the zones through
// SandNeighbourhood; a grain's rule reads from the top in grain_rule.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/reentrant_lock.h"
#include "game/sand/cell.h"
#include "game/sand/grain_pool.h"
#include "game/sand/grain_type.h"
#include "game/sand/grid2d.h"
#include "game/sand/sand_random.h"
#include "game/sand/sand_zone.h"
#include "game/sand/thread_gate.h"

namespace engine {
class Camera;
}

namespace game {

class LavaDropHelper;
class SandFloodFall;
class SandRenderTarget;

class SandWorldPro : public engine::Component {
 public:
  static constexpr int ThreadSleepTime = 17;
  static constexpr float ThreadDeltaTime = 0.017F;
  static constexpr int ZonesCount = 8;

  // Guards the whole grid. Re-entrant: a tick may flush lava drops, which takes it again.
  inline static engine::ReentrantLock syncLock{"syncLock"};
  // Lets Impulse start a flood fall; never switched off in the game.
  inline static bool drop = true;

  SandWorldPro();
  ~SandWorldPro() override;

  // Design-time settings; all of them before CreateWorld.
  void SetWorldSize(int width, int height);
  void SetWaterColor(engine::Color color) { _waterColor = color; }
  void SetRenderer(SandRenderTarget* renderer) { _sandRenderer = renderer; }
  void SetMainCamera(const engine::Camera* camera) { _mainCamera = camera; }
  void SetRandomSeed(uint64_t seed) { _threadedRandom.Seed(seed); }

  // Builds grid, zones and neighbours, initialises the renderer and starts the simulation thread
  // (none in lockstep). Called once.
  void CreateWorld(bool lockstep = false);
  bool Created() const { return _created; }
  bool Lockstep() const { return _lockstep; }
  // One tick of a lockstep world, exactly what one turn of the thread does, without the sleep.
  void Tick();
  // The frame loop's call in lockstep: two ticks (nothing while paused).
  void LockstepFrame();

  void ClearMap();
  Cell* GetCell(int x, int y) { return _cells.Contains(x, y) ? &_cells(x, y) : nullptr; }
  // container(i, j) = cell (startX + i, startY + j), none outside the grid.
  void GetCells(Grid2D<Cell*>& container, int startX, int startY, int width, int height);
  // The same, flat, row by row: container[j * width + i].
  void GetCells(std::vector<Cell*>& container, int startX, int startY, int width, int height);
  // Cells of the disc whose diameter is worldRange world units. The list is shared and stays
  // valid until the next call; main thread only.
  std::vector<Cell*>& GetCellsInRange(int x, int y, float worldRange);
  // Cells closer than range to (x, y), columns from the left, each from the bottom.
  std::vector<Cell*>& GetCellsInRange(int x, int y, int range);

  bool CreateGrain(int px, int py, engine::Color color, bool erasable, GrainType type);
  int CreateGrains(const std::vector<GrainData>& grainDataList, bool erasable);
  // The factory for callers that already hold syncLock (the undo restore). Given the cell the
  // grain is made for, the pool stores it with the grains of that cell's zone.
  Grain* NewGrain(GrainType type, const engine::Color& color, bool erasable, const Cell* cell = nullptr);

  engine::Vector2Int WorldToSandPosition(engine::Vector2 worldPosition) const;
  engine::Vector2Int ScreenToSandPosition(engine::Vector2 screenPosition) const;
  engine::Vector2 SandToWorldPosition(engine::Vector2Int sandPosition) const;
  float WorldToSandUnits(float worldUnits) const;
  int WorldToSandUnitsRounded(float worldUnits) const;

  // Explosion: blows away most destructible grains in the disc, drops terrain that lost its hold
  // and throws the rest upwards. Takes syncLock.
  void Impulse(int x, int y, float worldRange);
  void ImpulseWorldPosition(engine::Vector2 pos, float worldRange);

  // Stops and restarts the simulation: the thread waits at its gate, a lockstep frame ticks not.
  void SetPaused(bool paused);
  bool Paused() const { return _paused; }

  int WorldWidth() const { return _worldWidth; }
  int WorldHeight() const { return _worldHeight; }
  // The cells of row y, WorldWidth of them from the left; rows lie one after another.
  Cell* CellRow(int y) { return &_cells(0, y); }
  const Cell* CellRow(int y) const { return &_cells(0, y); }
  float ThreadTimer() const { return _threadTimer.load(std::memory_order_relaxed); }
  // Ticks run so far; the stamp grains use to notice they already moved in this tick.
  uint32_t TickCount() const { return _tickCount.load(std::memory_order_relaxed); }
  float CellsPerUnit() const { return _cellsPerUnit; }
  float UnitsPerCell() const { return _unitsPerCell; }
  class LavaDropHelper& LavaDropHelper() {
    return *_lavaDropHelper;
  }
  engine::Color WaterColor() const { return _waterColor; }
  SandRenderTarget* Renderer() const { return _sandRenderer; }
  bool ThreadRunning() const { return _thread.joinable(); }

  // Raised at the end of every tick's work, inside the lock (diagnostics and tests).
  engine::Event<> SimulationTickEvent;

 protected:
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  // The sand's own parts reach the rest through their view (sand_neighbourhood.h).
  friend class SandNeighbourhood;

  SandZone& Zone(int zoneX, int zoneY) { return *_zones[static_cast<size_t>(zoneY * ZonesCount + zoneX)]; }
  void RemoveDestructibleGrains(const std::vector<Cell*>& cells) SANDCAT_REQUIRES(syncLock);
  void ThrowGrains(const std::vector<Cell*>& cells) SANDCAT_REQUIRES(syncLock);
  void BuildZones();
  void Run();
  void RunTick();
  // Renders the bands of zones and updates them, each band rendered before anything this tick
  // can change in it (RenderRowsBelow).
  void RenderAndUpdateZones() SANDCAT_REQUIRES(syncLock);
  void RenderRowsBelow(int rows) SANDCAT_REQUIRES(syncLock);
  void AdvanceTimer();
  void StopThread();

  int _worldWidth = 320;
  int _worldHeight = 160;
  engine::Color _waterColor{0.25F, 0.55F, 0.95F, 1.0F};
  SandRenderTarget* _sandRenderer = nullptr;
  const engine::Camera* _mainCamera = nullptr;
  Grid2D<Cell> _cells;
  std::vector<std::unique_ptr<SandZone>> _zones;  // [zoneY * 8 + zoneX]
  int _zoneWidth = 0;
  int _zoneHeight = 0;
  int _zonesCountX = 0;
  int _zonesCountY = 0;
  std::atomic<float> _threadTimer{0.0F};
  std::atomic<uint32_t> _tickCount{0};
  uint32_t _currentTick = 0;
  // The render pass runs a band of zones ahead of the updates, so that a band's cells are still in
  // the cache when they are updated. Rows below _renderedRows were rendered in this tick; outside
  // the updates all of them are.
  int _renderedRows = std::numeric_limits<int>::max();
  int _renderedBands = ZonesCount;
  float _cellsPerUnit = 0.0F;
  float _unitsPerCell = 0.0F;
  std::vector<Cell*> _helperCellsList;
  std::thread _thread;
  SandRandom _threadedRandom;
  std::atomic<bool> _worldDestroyed{false};
  std::unique_ptr<SandFloodFall> _floodFall;
  std::unique_ptr<class LavaDropHelper> _lavaDropHelper;
  GrainPool _grainPool SANDCAT_GUARDED_BY(syncLock);
  std::vector<Cell*> _acidHelperList;
  ThreadGate _waitHandle{true};
  bool _created = false;
  bool _lockstep = false;
  bool _inTick SANDCAT_GUARDED_BY(syncLock) = false;
  bool _paused = false;
};

}  // namespace game
