#include "handheld/ink/StrictStrokeJudge.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "handheld/ink/CharStrokes.h"
#include "platform/fileio/CoreFile.h"

namespace {

constexpr double kGridSize = 24;
constexpr size_t kSamples = 16;  // points per stroke when strokes are compared
// Ink whose points lie closer together than this (root mean square, grid
// cells) gives no trustworthy scale: the box's scale is taken instead.
constexpr double kMinSpreadCells = 2.0;
// A scale taken from the ink this far from the box's is a misfit.
constexpr double kMaxScaleRatio = 4.0;

// Distances in character-box sizes.
constexpr double kNear = 0.08;         // a stroke this close to the expected one is in place
constexpr double kClearlyBetter = 0.6;  // another stroke (or the reversed path) this much closer wins
constexpr double kBlueOffset = 0.12;
constexpr double kRedOffset = 0.2;
constexpr double kBlueShape = 0.12;
constexpr double kRedShape = 0.2;
// Length against the expected stroke's, with a pixel or two of the canvas's
// rounding allowed; strokes shorter than kMinLength of the box (dots) are
// not measured.
constexpr double kRedLength = 0.5;
constexpr double kBlueLength = 0.65;
constexpr double kMinLength = 0.15;
constexpr double kLengthAllowance = 2;  // canvas pixels

ShapeLine Reversed(ShapeLine line) {
  std::reverse(line.begin(), line.end());
  return line;
}

ShapeTransform BoxTransform(const WritingBox& box) { return {box.size / kGridSize, box.left, box.top}; }

// The grid carried onto the learner's character: fitted to the earlier
// strokes where they spread enough, else the box's scale with the earlier
// strokes' centre, else the box itself.
ShapeTransform PlaceGrid(const std::vector<const std::vector<StrokePoint>*>& earlier, const GridPaths& paths,
                         const WritingBox& box) {
  const ShapeTransform boxed = BoxTransform(box);
  if (earlier.empty()) return boxed;
  ShapeLine grid, ink;
  for (size_t i = 0; i < earlier.size() && i < paths.size(); ++i) {
    const ShapeLine g = ResampleLine(paths[i], kSamples);
    const ShapeLine d = ResampleLine(ToShapeLine(*earlier[i]), kSamples);
    grid.insert(grid.end(), g.begin(), g.end());
    ink.insert(ink.end(), d.begin(), d.end());
  }
  const ShapePoint gc = Centroid(grid);
  double spread = 0;
  for (const ShapePoint& p : grid) spread += (p.x - gc.x) * (p.x - gc.x) + (p.y - gc.y) * (p.y - gc.y);
  spread = std::sqrt(spread / double(grid.size()));
  ShapeTransform fit;
  if (spread >= kMinSpreadCells && FitTransform(grid, ink, fit) && fit.scale * kMaxScaleRatio >= boxed.scale &&
      fit.scale <= boxed.scale * kMaxScaleRatio) {
    return fit;
  }
  const ShapePoint ic = Centroid(ink);
  return {boxed.scale, ic.x - boxed.scale * gc.x, ic.y - boxed.scale * gc.y};
}

StrokeFault OffsetFault(double dx, double dy) {
  if (std::fabs(dx) >= std::fabs(dy)) return dx < 0 ? StrokeFault::kTooFarLeft : StrokeFault::kTooFarRight;
  return dy < 0 ? StrokeFault::kTooFarUp : StrokeFault::kTooFarDown;
}

// The stroke of the character, other than `expected`, nearest to the drawn one.
size_t NearestOther(const ShapeLine& drawn, const GridPaths& paths, unsigned expected, const ShapeTransform& place,
                    double& distance) {
  size_t best = expected;
  distance = INFINITY;
  for (size_t j = 0; j < paths.size(); ++j) {
    if (j == expected) continue;
    const double d = MeanPointDistance(drawn, ResampleLine(place.Apply(paths[j]), kSamples));
    if (d < distance) {
      distance = d;
      best = j;
    }
  }
  return best;
}

StrictJudgement Verdict(StrokeVerdict verdict, StrokeFault fault, unsigned expected) {
  StrictJudgement j;
  j.verdict = verdict;
  j.fault = fault;
  j.expected = int(expected) + 1;
  return j;
}

}  // namespace

WritingBox CharacterWritingBox(int width, int height, size_t index, size_t count) {
  if (count == 0) count = 1;
  const double side = std::max(1.0, std::min(double(height), double(width) / double(count)));
  const double left = (double(width) - side * double(count)) / 2;
  return {left + side * double(index), (double(height) - side) / 2, side};
}

StrictJudgement JudgeStrokeShape(const std::vector<StrokePoint>& drawnPoints,
                                 const std::vector<const std::vector<StrokePoint>*>& earlier, unsigned expected,
                                 const GridPaths& paths, const WritingBox& box, StrokeVerdict direction) {
  if (expected >= paths.size() || drawnPoints.empty()) {
    return Verdict(direction, direction == kVerdictCorrect ? StrokeFault::kNone : StrokeFault::kWrongDirection,
                   expected);
  }
  const ShapeTransform place = PlaceGrid(earlier, paths, box);
  const double unit = kGridSize * place.scale;
  const ShapeLine target = place.Apply(paths[expected]);
  const ShapeLine want = ResampleLine(target, kSamples);
  const ShapeLine drawn = ResampleLine(ToShapeLine(drawnPoints), kSamples);

  const double apart = MeanPointDistance(drawn, want) / unit;
  double otherApart = 0;
  const size_t other = NearestOther(drawn, paths, expected, place, otherApart);
  otherApart /= unit;
  if (other != expected && apart > kNear && otherApart < kClearlyBetter * apart) {
    StrictJudgement j = Verdict(kVerdictIncorrect, StrokeFault::kOrder, expected);
    j.drawnAs = int(other) + 1;
    return j;
  }
  const double shape = MeanShapeDistance(drawn, want) / unit;
  const double backwards = MeanShapeDistance(drawn, Reversed(want)) / unit;
  if (shape > kNear && backwards < kClearlyBetter * shape) {
    return Verdict(kVerdictIncorrect, StrokeFault::kBackwards, expected);
  }
  if (direction >= kVerdictIncorrect) return Verdict(direction, StrokeFault::kWrongDirection, expected);

  const double wantLength = LineLength(target) / unit;
  if (wantLength >= kMinLength) {
    const double ratio = (LineLength(ToShapeLine(drawnPoints)) + kLengthAllowance) / unit / wantLength;
    if (ratio < kRedLength) return Verdict(kVerdictIncorrect, StrokeFault::kTooShort, expected);
    if (ratio < kBlueLength) return Verdict(kVerdictUnsure, StrokeFault::kTooShort, expected);
  }
  const ShapePoint dc = Centroid(drawn), wc = Centroid(want);
  const double dx = (dc.x - wc.x) / unit, dy = (dc.y - wc.y) / unit;
  const double offset = std::hypot(dx, dy);
  if (offset >= kRedOffset) return Verdict(kVerdictIncorrect, OffsetFault(dx, dy), expected);
  if (shape >= kRedShape) return Verdict(kVerdictIncorrect, StrokeFault::kWrongShape, expected);
  if (offset >= kBlueOffset) return Verdict(kVerdictUnsure, OffsetFault(dx, dy), expected);
  if (shape >= kBlueShape) return Verdict(kVerdictUnsure, StrokeFault::kWrongShape, expected);
  return Verdict(kVerdictCorrect, StrokeFault::kNone, expected);
}

GridPaths ToGridPaths(const CCharStrokes& strokes) {
  GridPaths paths;
  paths.reserve(strokes.Count());
  for (size_t i = 0; i < strokes.Count(); ++i) {
    ShapeLine line;
    for (const StrokePoint& p : strokes.At(i).Points()) line.push_back({p.x + 0.5, p.y + 0.5});
    paths.push_back(std::move(line));
  }
  return paths;
}

CStrictStrokeJudge::CStrictStrokeJudge(DataFolders folders, std::wstring feedbackIndex, std::wstring feedbackData,
                                       std::wstring largeIndex, std::wstring largeData)
    : direction_(folders, std::move(feedbackIndex), std::move(feedbackData)),
      folders_(std::move(folders)),
      largeIndex_(std::move(largeIndex)),
      largeData_(std::move(largeData)) {}

bool CStrictStrokeJudge::ReadPaths(uint32_t key, GridPaths& paths) const {
  if (!cached_ || cachedKey_ != key) {
    cached_ = true;
    cachedKey_ = key;
    cachedPaths_.clear();
    fileio::CoreFile file;
    CCharStrokes strokes;
    // A record cut short is no path to judge by.
    cachedFound_ = OpenStrokeRecord(FindStrokeRecord(key, largeIndex_, folders_), largeData_, folders_, file) &&
                   strokes.Read(file, false);
    if (cachedFound_) cachedPaths_ = ToGridPaths(strokes);
  }
  paths = cachedPaths_;
  return cachedFound_;
}

StrictJudgement CStrictStrokeJudge::JudgeCardStroke(const std::vector<const std::vector<StrokePoint>*>& strokes,
                                                    unsigned k, const StrokeCard& card, int width,
                                                    int height, const std::vector<StrictJudgement>&) const {
  StrictJudgement judgement;
  if (k >= strokes.size()) return judgement;
  const StrokePlace place = direction_.LocateCardStroke(k, card);
  if (place.kind == StrokePlace::kUnjudged) return judgement;
  if (place.kind == StrokePlace::kBeyond) return Verdict(kVerdictIncorrect, StrokeFault::kTooManyStrokes, k);
  const StrokeVerdict direction = JudgeStroke(*strokes[k], place.record);
  GridPaths paths;
  // Paths that do not match the feedback record stroke for stroke are not
  // the same character's: the direction verdict stands alone.
  if (!ReadPaths(card.keys[place.character], paths) || paths.size() != place.characterStrokes) paths.clear();
  const std::vector<const std::vector<StrokePoint>*> earlier(strokes.begin() + (k - place.stroke),
                                                             strokes.begin() + k);
  const WritingBox box = CharacterWritingBox(width, height, place.character, card.keys.size());
  return JudgeStrokeShape(*strokes[k], earlier, place.stroke, paths, box, direction);
}
