#pragma once
// Putting a drawing (a stroke order of mainland China or Japan) into Taiwan's
// order, given Taiwan's sequence of stroke classes: each drawn stroke is
// classed by its geometry, and the drawn strokes are matched to the
// sequence's places, keeping the drawing's order where the classes allow.
// Where Taiwan counts a stroke more, a stroke is split, and only where the
// pieces then match the sequence.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/strokemake/StrokeShape.h"

namespace strokemake {

// Taiwan's five classes: 1 horizontal (and some rising strokes), 2 vertical,
// 3 left-falling, 4 dot or right-falling, 5 any turning or hooked stroke.
struct StrokeClasses {
  int primary = 0;    // 0: the stroke fits no class
  unsigned mask = 0;  // bit c: class c is acceptable (the primary among them)
  bool Accepts(int c) const { return c >= 1 && c <= 5 && (mask >> c & 1u) != 0; }
};

// The classes of a stroke in the unit box, y down. `grain` is how far a point
// may lie from where the pen was (0 for a source drawing, 1/24 for a stroke
// stored on the 24 x 24 grid): features smaller than a few grains count as
// ambiguous.
StrokeClasses ClassifyStroke(const Polyline& line, double grain = 0);

// A sequence of class digits ("424"); false for anything else or an empty text.
bool ParseClassSequence(const std::string& digits, std::vector<int>& classes);

// The drawn stroke each place of `sequence` takes (result[j] is an index into
// `classes`), at the lowest cost: the distance each stroke moves from its
// drawn place, plus a penalty for each stroke given a class that is not its
// primary. Empty when the counts differ or no order matches the classes.
std::vector<size_t> MatchClasses(const std::vector<StrokeClasses>& classes, const std::vector<int>& sequence);

enum class OrderOutcome { kOrdered, kCountDiffers, kClassesDiffer };

struct OrderedShape {
  OrderOutcome outcome = OrderOutcome::kClassesDiffer;
  CharacterShape shape;  // the strokes in the sequence's order
  int splits = 0;        // strokes split to reach the sequence's count
  int joins = 0;         // pairs of strokes joined to reach it
};

// The drawing in the sequence's order. With fewer drawn strokes than the
// sequence has, up to three strokes are split: a horizontal crossed by
// exactly two strokes at the middle between them (a three-stroke 艹 against
// Taiwan's four), or a stroke at one of its bends (the zigzag of
// 辶 and 阝, the ㇇ of 之 and 礻); the split that matches at the lowest cost
// is kept. With more, up to three pairs of strokes where one ends at the
// next one's start are joined, on the same terms.
OrderedShape PutInSequenceOrder(const CharacterShape& drawn, const std::vector<int>& sequence);

// The two pieces of a horizontal crossed by exactly two other strokes of the
// shape, split at the middle between the crossings; false when stroke
// `index` is not such a horizontal.
bool SplitCrossedHorizontal(const CharacterShape& shape, size_t index, Polyline& left, Polyline& right);

}  // namespace strokemake
