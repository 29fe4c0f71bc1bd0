// Easing curves: pure functions that shape a tween's progress.
#pragma once

namespace engine {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Eased progress for t in 0..1 (clamped). Every curve gives exactly 0 at 0 and exactly 1 at 1;
// Back and Elastic leave 0..1 in between.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
