#pragma once
// Putting a drawing (a stroke order of mainland China or Japan) into Taiwan's
// order, given Taiwan's sequence of stroke classes: each drawn stroke is
// classed by its geometry, and the drawn strokes are matched to the
// sequence's places, keeping the drawing's order where the classes allow.
// Where Taiwan counts a stroke more, a stroke is split, and only where the
// pieces then match the sequence; where a stroke differs only in style (a
// dot for a short horizontal), it may keep its place as a style variant.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/strokemake/StrokeShape.h"

namespace strokemake {

// Taiwan's five classes: 1 horizontal (and some rising strokes), 2 vertical,
// 3 left-falling, 4 dot or right-falling, 5 any turning or hooked stroke.
struct StrokeClasses {
  int primary = 0;     // 0: the stroke fits no class
  unsigned mask = 0;   // bit c: class c is acceptable (the primary among them)
  unsigned styles = 0; // bit c: the stroke may be class c's stroke in another style (see IsStyleVariant)
  bool Accepts(int c) const { return c >= 1 && c <= 5 && (mask >> c & 1u) != 0; }
};

// The classes of a stroke in the unit box, y down. `grain` is how far a point
// may lie from where the pen was (0 for a source drawing, 1/24 for a stroke
// stored on the 24 x 24 grid): features smaller than a few grains count as
// ambiguous.
StrokeClasses ClassifyStroke(const Polyline& line, double grain = 0);

// A sequence of class digits ("424"); false for anything else or an empty text.
bool ParseClassSequence(const std::string& digits, std::vector<int>& classes);

// Whether a drawn stroke of these classes, at the very place of the sequence
// that wants `wanted`, may be taken as the same stroke written in another
// style. ClassifyStroke finds these from the primary class and the shape:
// a dot-sized stroke of 1, 3 or 4 for either of the others (the dot of 令,
// the 肉 radical's dots drawn 一一, the top of 戶); a 1 or 3 no steeper
// than 60 degrees for the other (the top of 壬, the first stroke of 匕); a
// long flat 1 for 4 (辶's last stroke); a steep 2 or 5 for the other (a
// vertical with or without its hook: 示 in 票, 予).
bool IsStyleVariant(const StrokeClasses& drawn, int wanted);

// How many places of a character of `strokes` strokes may be style variants.
size_t MaxStyleVariants(size_t strokes);

// The drawn stroke each place of `sequence` takes (result[j] is an index into
// `classes`), at the lowest cost: the distance each stroke moves from its
// drawn place, plus a penalty for each stroke given a class that is not its
// primary. Where no order matches the classes, or the one that does moves a
// stroke more than two places or more than one stroke, up to
// MaxStyleVariants places are taken by style variants, each by the stroke
// drawn at that place with every stroke drawn before it still before it, and
// at most one other stroke moves; the far-moving order stays only where no
// such reading exists. Empty when the counts differ or nothing matches.
std::vector<size_t> MatchClasses(const std::vector<StrokeClasses>& classes, const std::vector<int>& sequence);

// Whether strokes stored on a grid of cells `grain` wide hold `sequence`:
// as many strokes, each of the class its place wants or, at up to
// MaxStyleVariants places, a style variant of it. Two strokes where one
// ends in the cell the next starts in may be the pieces of a split, and
// either may then be turning.
bool StoredInSequence(const CharacterShape& stored, const std::vector<int>& sequence, double grain);

enum class OrderOutcome { kOrdered, kCountDiffers, kClassesDiffer };

struct OrderedShape {
  OrderOutcome outcome = OrderOutcome::kClassesDiffer;
  CharacterShape shape;  // the strokes in the sequence's order
  int splits = 0;        // strokes split to reach the sequence's count
  int joins = 0;         // pairs of strokes joined to reach it
  int styleVariants = 0; // places taken by a stroke of another class in another style
  bool movedFar = false;  // classes matched only by moving strokes far (see MatchClasses)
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
