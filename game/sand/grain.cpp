#include "game/sand/grain.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "game/sand/acid.h"
#include "game/sand/grain_pool.h"
#include "game/sand/grain_rule.h"
#include "game/sand/pinned.h"

namespace game {
namespace {

bool IsKeyColor(engine::Color c) {
  float dr = c.r - Cell::Transparent.r;
  float dg = c.g - Cell::Transparent.g;
  float db = c.b - Cell::Transparent.b;
  float da = c.a - Cell::Transparent.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10F;
}

// As engine::Color32::FromColor, which the texture used to apply at every paint: each channel
// clamped, scaled, rounded and truncated. The four channels go through the same single-precision
// steps side by side, so the bytes are those of the one-channel arithmetic; min and max are
// written as the selects std::min and std::max make, NaN included.
uint32_t PixelOf(const engine::Color& c) {
  using Floats = float __attribute__((vector_size(16)));
  using Ints = int32_t __attribute__((vector_size(16)));
  Floats v = {c.r, c.g, c.b, c.a};
  Floats zero = {};
  Floats one = zero + 1.0F;
  v = v < zero ? zero : v;
  v = one < v ? one : v;
  Ints bytes = __builtin_convertvector(v * 255.0F + 0.5F, Ints);
  return std::bit_cast<uint32_t>(engine::Color32{static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                                 static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3])});
}

}  // namespace

Grain::Grain(SandWorldPro& sandWorld, const engine::Color& color, bool erasable, GrainType kind)
    : _sandWorld(&sandWorld), _kind(kind), _erasable(erasable) {
  SetColor(color, false);
}

// The rule reads from the top in grain_rule.h: sink, fall, slide, lock, move. Flattened: the steps
// run in one frame, with the cell and the velocity in registers.
[[gnu::flatten]] bool Grain::Update() { return UpdateAs<Grain>(); }

// Lava carries its burn list; every other kind fits the ordinary grain's slot, so one test picks
// the slot size and both are constants.
static_assert(GrainPool::SlotSize<Grain>() == GrainSlotSize && GrainPool::SlotSize<Pinned>() == GrainSlotSize &&
              GrainPool::SlotSize<Static>() == GrainSlotSize && GrainPool::SlotSize<Acid>() == GrainSlotSize &&
              GrainPool::SlotSize<Water>() == GrainSlotSize && GrainPool::SlotSize<Lava>() == LavaSlotSize);

uint32_t Grain::PixelBits() const { return PixelOf(Cold().color); }

void Grain::ApplyVelocity(bool disperse) { ApplyVelocityAs<Grain>(disperse); }

void Grain::Disperse() { Slide(); }

void Grain::SetVelocity(float x, float y) {
  Unlock();
  _velocity = {x, y};
  if (_cell == nullptr) return;
  _cell->WakeZone();
  _cell->WakeNeighbors();
}

void Grain::SetColor(const engine::Color& color, bool wake) {
  engine::Color& stored = Cold().color;
  stored = color;
  if (IsKeyColor(stored)) stored.r -= 0.01F;
  if (_cell == nullptr) return;
  _cell->RefreshPixel(*this, PixelOf(stored));
  if (wake) _cell->ForceRender();
}

void Grain::StartAnimatingColor(engine::Color start, engine::Color end, float time) {
  SetColor(start, true);
  ColorAnimation animation{start, end, 0.0F, time};
  if (_colorAnimation != 0) {
    Around().Pool().Animation(_colorAnimation) = animation;
  } else {
    _colorAnimation = Around().Pool().StartAnimation(animation);
  }
  _updated = true;
}

void Grain::ColorStep() {
  ColorAnimation& animation = Around().Pool().Animation(_colorAnimation);
  animation.progress += 0.017F;
  bool finished = animation.time <= animation.progress;
  float t = engine::math::Clamp01(animation.progress / animation.time);
  engine::Color color = engine::Color::Lerp(animation.start, animation.end, t);
  if (finished) {
    Around().Pool().EndAnimation(_colorAnimation);
    _colorAnimation = 0;
  }
  SetColor(color, true);
  _updated = true;
}

void Grain::RemoveFromCell() {
  if (InCell()) _cell->RemoveGrain();
}

}  // namespace game
