/*
 * Turns an explosion into a visible mark by running the world's impulse steps and then recolouring
 * the grains that are left. ImpulseWithBurn holds syncLock while it gathers the disc, removes,
 * loosens and throws grains, blends in the crack picture and scorches a slightly wider disc. The
 * gathered list belongs to the world and Scorch fills it again, so the first result must not be
 * used after that call.
 */
#include "game/sand/sand_extensions.h"

#include <exception>
#include <mutex>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/sand/sand_flood_fall.h"
#include "game/sand/sand_neighbourhood.h"
#include "game/sand/sand_world_pro.h"

namespace game {

std::string SandExtensions::DefaultCrackTexturePath() { return std::string(SANDCAT_GENERATED_DIR) + "/art/crack.png"; }

bool SandExtensions::LoadCrackTexture(const std::string& path) {
  try {
    _crackTexture = engine::Image::LoadPng(path);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("Crack texture not loaded: {}", e.what());
    return false;
  }
}

void SandExtensions::ImpulseWithBurn(int x, int y, float worldRange) {
  if (_sandWorld == nullptr) throw std::logic_error("SandExtensions has no sand world");
  engine::ReentrantLock::Guard lock(SandWorldPro::syncLock);
  std::vector<Cell*>& cells = _sandWorld->GetCellsInRange(x, y, worldRange);
  SandNeighbourhood(*_sandWorld).RemoveDestructibleGrains(cells);
  SandNeighbourhood(*_sandWorld).FloodFall().StartFloodFall(cells);
  SandNeighbourhood(*_sandWorld).ThrowGrains(cells);
  // Marks are laid after the throw speeds and before any grain moves, so they fly with the grains.
  DrawTexture(_crackTexture, x - _crackTexture.Width() / 2, y - _crackTexture.Height() / 2);
  Scorch(x, y, worldRange);
}

void SandExtensions::ImpulseWithBurnWorldPosition(engine::Vector2 pos, float worldRange) {
  if (_sandWorld == nullptr) throw std::logic_error("SandExtensions has no sand world");
  engine::Vector2Int cell = _sandWorld->WorldToSandPosition(pos);
  ImpulseWithBurn(cell.x, cell.y, worldRange);
}

void SandExtensions::DrawTexture(const engine::Image& texture, int crackX, int crackY) {
  SandWorldPro::syncLock.AssertHeld();
  for (int i = 0; i < texture.Width(); ++i) {
    for (int j = 0; j < texture.Height(); ++j) {
      engine::Color pixel = texture.AtBottomUp(i, j).ToColor();
      if (pixel.a < 0.01F) continue;
      // GetCell gives null outside the grid, which clips a picture that hangs over the edge.
      Cell* cell = _sandWorld->GetCell(crackX + i, crackY + j);
      if (cell == nullptr || !cell->Taken() || cell->Grain()->IsWater()) continue;
      Grain* grain = cell->Grain();
      engine::Color c = grain->Color();
      // A plain average, alpha included: red 0.2 on red 0.8 gives 0.5, and a pixel of alpha 0.5 on
      // an opaque grain leaves 0.75.
      grain->SetColor({(pixel.r + c.r) * 0.5F, (pixel.g + c.g) * 0.5F, (pixel.b + c.b) * 0.5F, (pixel.a + c.a) * 0.5F},
                      true);
    }
  }
}

void SandExtensions::Scorch(int x, int y, float worldRange) {
  SandRandom& random = SandNeighbourhood(*_sandWorld).Random();
  for (Cell* cell : _sandWorld->GetCellsInRange(x, y, worldRange + 0.1F)) {
    // Drawn before the cell is looked at, so empty cells use up a draw too; about half the cells
    // pass.
    if (random.NextDouble() > 0.5) continue;
    if (!cell->Taken() || cell->Grain()->IsWater()) continue;
    // t lies in [0.5, 0.8), so red 0.6 drops to 0.3 at t = 0.5 and stays above 0.12.
    float t = engine::math::Clamp01(0.5F + 0.3F * static_cast<float>(random.NextDouble()));
    Grain* grain = cell->Grain();
    grain->SetColor(engine::Color::Lerp(grain->Color(), engine::Color::Black(), t), true);
  }
}

}  // namespace game
