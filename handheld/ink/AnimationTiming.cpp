/*
 * Turns how long a press lasted into the animation's milliseconds per point.
 */
#include "handheld/ink/AnimationTiming.h"

#include <algorithm>

int PressPeriod(int64_t heldMs, bool largeStrokes, int glyphHeight, bool largeFileNamed) {
  // For example, 1500 ms gives 1500 / 15 = 100, and 200 ms counts as 450, giving 30.
  const int held = int(std::clamp<int64_t>(heldMs, kShortestPress, kLongestPress));
  int period = held / kPressStepsDivisor;
  if ((!largeStrokes && glyphHeight < 24) || !largeFileNamed) period *= 2;
  return period;
}
