// The simulation thread and the tick it shares with lockstep runs.
#include <array>
#include <chrono>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/sand/lava_drop_helper.h"
#include "game/sand/sand_world_pro.h"

namespace game {

void SandWorldPro::Run() {
  if (_worldDestroyed) return;
  while (true) {
    _waitHandle.Wait();
    if (_worldDestroyed) break;
    RunTick();
    std::this_thread::sleep_for(std::chrono::milliseconds(ThreadSleepTime));
    AdvanceTimer();
    if (_worldDestroyed) break;
  }
}

void SandWorldPro::Tick() {
  if (!_created) throw std::logic_error("Tick before CreateWorld");
  if (ThreadRunning()) throw std::logic_error("Tick is for lockstep worlds; this world runs its own thread");
  RunTick();
  AdvanceTimer();
}

void SandWorldPro::LockstepFrame() {
  if (_paused) return;
  Tick();
  Tick();
}

void SandWorldPro::RunTick() {
  try {
    engine::ReentrantLock::Guard lock(syncLock);
    // Grains parked during the tick are released once no grain update is in progress, even
    // when the tick ends in an exception.
    struct TickScope {
      SandWorldPro& world;
      explicit TickScope(SandWorldPro& w) SANDCAT_REQUIRES(syncLock) : world(w) { world._inTick = true; }
      ~TickScope() SANDCAT_REQUIRES(syncLock) {
        world._inTick = false;
        world._grainPool.ReleaseParked();
      }
    } scope(*this);
    _currentTick = TickCount();
    // Each band is rendered before this tick changes it: the quads show the grid as the last tick
    // left it plus the main thread's changes since.
    RenderAndUpdateZones();
    _lavaDropHelper->Tick();
    SimulationTickEvent.Raise();
  } catch (const std::exception& e) {
    engine::Log::Error("{}", e.what());
  } catch (...) {
    engine::Log::Error("Unknown exception in the sand simulation tick");
  }
}

void SandWorldPro::AdvanceTimer() {
  _threadTimer.store(ThreadTimer() + ThreadDeltaTime, std::memory_order_relaxed);
  _tickCount.store(TickCount() + 1, std::memory_order_relaxed);
}

// A grain's update changes its own cell and its neighbours, and wakes the zones of theirs: up to
// two rows above its own (a burning lava grain's new child). The render pass keeps two rows
// ahead of the band being updated; what reaches further up (a move along the velocity, a flood
// fall) renders the rows first (SandNeighbourhood::BeforeChangeAt).
void SandWorldPro::RenderAndUpdateZones() {
  _renderedRows = 0;
  _renderedBands = 0;
  for (int zoneY = 0; zoneY < _zonesCountY; ++zoneY) {
    RenderRowsBelow((zoneY + 1) * _zoneHeight + 2);
    for (int zoneX = 0; zoneX < _zonesCountX; ++zoneX) Zone(zoneX, zoneY).Update();
  }
  RenderRowsBelow(_worldHeight);
  _renderedRows = std::numeric_limits<int>::max();
}

void SandWorldPro::RenderRowsBelow(int rows) {
  while (_renderedRows < rows && _renderedBands < _zonesCountY) {
    std::array<SandZone*, ZonesCount> band{};
    for (int zoneX = 0; zoneX < _zonesCountX; ++zoneX)
      band[static_cast<size_t>(zoneX)] = &Zone(zoneX, _renderedBands);
    SandZone::RenderBand(band.data(), _zonesCountX);
    ++_renderedBands;
    _renderedRows = _renderedBands == _zonesCountY ? std::numeric_limits<int>::max() : _renderedBands * _zoneHeight;
  }
}

void SandWorldPro::SetPaused(bool paused) {
  _paused = paused;
  if (paused) {
    _waitHandle.Reset();
  } else {
    _waitHandle.Set();
  }
}

void SandWorldPro::OnApplicationPause(bool paused) { SetPaused(paused); }

void SandWorldPro::OnApplicationFocus(bool focused) { SetPaused(!focused); }

void SandWorldPro::OnApplicationQuit() { StopThread(); }

void SandWorldPro::OnDestroy() { StopThread(); }

void SandWorldPro::StopThread() {
  _worldDestroyed = true;
  // A paused thread is woken so that it can leave its loop instead of outliving the world.
  _waitHandle.Set();
  if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
}

}  // namespace game
