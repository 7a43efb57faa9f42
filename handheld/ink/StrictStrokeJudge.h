#pragma once
// The strict judge: a stroke that the direction judge lets through is also
// laid over the stored large path of the expected stroke ("lgstrokes", a
// 24 x 24 grid) to check its order, direction, place and shape. The grid is
// carried onto the canvas by the learner's own ink of the character so far,
// so the size, place, proportions and slant of the character are the
// learner's; only a first stroke far outside the writing box or too small to
// judge is faulted for its place. Every blue or red verdict carries its fault.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "handheld/ink/StrokeGeometry.h"
#include "handheld/ink/StrokeJudge.h"

enum class StrokeFault {
  kNone,
  kOrder,           // the stroke matches another stroke of the character clearly better
  kTooFarLeft,
  kTooFarRight,
  kTooFarUp,
  kTooFarDown,
  kBackwards,
  kTooShort,
  kWrongDirection,  // the direction judge's fault, no finer cause found
  kWrongShape,
  kTooManyStrokes,
  kRepeated,        // the stroke is an earlier one, already written, drawn again
  kSwapped,         // the stroke is the one written in this one's place just before
};

// The faults that name strokes out of order.
inline bool IsOrderFault(StrokeFault fault) {
  return fault == StrokeFault::kOrder || fault == StrokeFault::kRepeated || fault == StrokeFault::kSwapped;
}

struct StrictJudgement {
  StrokeVerdict verdict = kVerdictCorrect;
  StrokeFault fault = StrokeFault::kNone;
  // Stroke numbers from 1: the stroke expected and, for an order fault, the
  // stroke the drawn one matches.
  int expected = 0;
  int drawnAs = 0;
};

// The square a character is expected in, in canvas pixels.
struct WritingBox {
  double left = 0;
  double top = 0;
  double size = 0;
};

// The box of character `index` of `count` on a canvas of width x height: a
// row of squares as high as the canvas (narrower when the row would not fit),
// centred across it.
WritingBox CharacterWritingBox(int width, int height, size_t index, size_t count);

// A character's stored large paths, in grid units (cell centres).
using GridPaths = std::vector<ShapeLine>;

// The stroke's own geometry against stroke `expected` (from 0) of a
// character. `earlier` are the canvas strokes drawn for this character
// before it and `judged` their judgements (one missing counts as right):
// those judged right carry the grid onto the learner's character (scale,
// place, and within bounds proportions, slant and turn). With none, the
// stroke is judged by its own shape and placed only loosely in `box`.
// `direction` is the direction judge's verdict: red stays red, and blue
// stays blue where the stroke is too short for the strict tests.
StrictJudgement JudgeStrokeShape(const std::vector<StrokePoint>& drawn,
                                 const std::vector<const std::vector<StrokePoint>*>& earlier,
                                 const std::vector<StrictJudgement>& judged, unsigned expected,
                                 const GridPaths& paths, const WritingBox& box, StrokeVerdict direction);

// The direction judge over the feedback pair, then the shape check over the
// large-stroke pair, for the card being written.
class CStrictStrokeJudge {
 public:
  CStrictStrokeJudge(DataFolders folders, std::wstring feedbackIndex, std::wstring feedbackData,
                     std::wstring largeIndex, std::wstring largeData);

  // Judges canvas stroke k of `strokes` (all canvas strokes, k the newest
  // judged one) on a canvas of width x height. `judged` holds the judgements
  // given to the canvas strokes before k (one missing counts as right). A
  // character without a large path keeps the direction verdict alone.
  StrictJudgement JudgeCardStroke(const std::vector<const std::vector<StrokePoint>*>& strokes, unsigned k,
                                  const StrokeCard& card, int width, int height,
                                  const std::vector<StrictJudgement>& judged = {}) const;

  const CStrokeJudge& DirectionJudge() const { return direction_; }

 private:
  bool ReadPaths(uint32_t key, GridPaths& paths) const;

  CStrokeJudge direction_;
  DataFolders folders_;
  std::wstring largeIndex_;
  std::wstring largeData_;
  // The last character's paths: its strokes are judged one after another,
  // and a record read point by point costs more than the judging.
  mutable bool cached_ = false;
  mutable uint32_t cachedKey_ = 0;
  mutable bool cachedFound_ = false;
  mutable GridPaths cachedPaths_;
};

// A character's large-stroke record as grid paths of cell centres.
GridPaths ToGridPaths(const class CCharStrokes& strokes);
