#pragma once
// How long each step of a stroke-order animation lasts: the longer the stylus
// or key was held, the slower the animation.

#include <cstdint>

constexpr int kShortestPress = 450;   // milliseconds; a shorter press counts as this
constexpr int kLongestPress = 3000;   // a longer press counts as this
constexpr int kPressStepsDivisor = 15;

// The period (milliseconds per point, 30 to 200, or twice that) for a press
// of `heldMs`. Doubled when Large Strokes is off and the glyphs are smaller
// than 24 pixels (the small trail then has few points), or when there is no
// large stroke file at all.
int PressPeriod(int64_t heldMs, bool largeStrokes, int glyphHeight, bool largeFileNamed);
