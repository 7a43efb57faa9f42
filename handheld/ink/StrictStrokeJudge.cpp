#include "handheld/ink/StrictStrokeJudge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "handheld/ink/CharStrokes.h"
#include "platform/fileio/CoreFile.h"

namespace {

constexpr double kGridSize = 24;
constexpr size_t kSamples = 16;  // points per stroke when strokes are compared

// Distances in the learner's character size: the larger side of the
// character's stored ink, carried onto the canvas by the fit.
constexpr double kNear = 0.08;          // a stroke this close to the expected one is in place
constexpr double kClearlyBetter = 0.6;  // another stroke (or the reversed path) this much closer wins...
constexpr double kOnStroke = 0.1;       // ...when the drawn stroke lies this close to it
constexpr double kCloseApart = 0.03;    // nearer than kNear, another stroke must be
constexpr double kCloseBetter = 0.35;   // this much closer
constexpr double kBlueOffset = 0.12;
constexpr double kRedOffset = 0.2;
constexpr double kBlueShape = 0.12;
constexpr double kRedShape = 0.2;
// Length against the expected stroke's, with a pixel or two of the canvas's
// rounding allowed; strokes shorter than kMinLength of the character (dots)
// are not measured.
constexpr double kRedLength = 0.5;
constexpr double kBlueLength = 0.65;
constexpr double kMinLength = 0.15;
constexpr double kLengthAllowance = 2;  // canvas pixels
// A stroke shorter than this, in canvas pixels, is beyond the strict tests:
// the direction verdict stands, softened by nothing.
constexpr double kMinTestPixels = 3;
// Backwards: the drawn stroke lies this far (of the expected stroke's reach)
// from the expected path taken forwards, and clearly nearer it backwards.
constexpr double kBackwardsApart = 0.25;

// The learner's character: its stored grid between these shares of the
// writing box, turned up to kMaxDegrees, stretched or slanted up to
// kMaxStretch of its scale.
constexpr double kMinCharacter = 0.45;
constexpr double kMaxCharacter = 1.35;
constexpr double kFitMinCharacter = 0.2;
constexpr double kFitMaxCharacter = 2.0;
constexpr double kMaxDegrees = 12;
constexpr double kMaxStretch = 0.25;
constexpr double kPriorCharacter = 0.8;  // the size taken where the ink gives none
// The fit's proportions and slant are the learner's only as far as the ink
// so far outweighs this many strokes spread over the character.
constexpr double kSettledStrokes = 0.3;
// A first stroke that would make the character smaller than this share of
// the box is too small to judge; one whose character's centre lies more
// than kLooseMargin of the box outside the box is far outside it.
constexpr double kTooSmall = 0.2;
constexpr double kLooseMargin = 0.5;
// A first stroke is another stroke of the character only when that stroke's
// shape, fitted to it, lies this much closer than the expected one's.
constexpr double kFirstClearlyBetter = 0.5;
// Or when it would make the character a size outside these shares of the
// box, and the other stroke, alike in shape, one inside them.
constexpr double kLikelyMin = 0.35;
constexpr double kLikelyMax = 1.35;
// Earlier ink spread less than this share of the character (root mean
// square about its centre) places the next stroke less surely: the place
// tolerances grow up to twice.
constexpr double kSureSpread = 0.08;

constexpr double kPi = 3.14159265358979323846;

ShapeLine Reversed(ShapeLine line) {
  std::reverse(line.begin(), line.end());
  return line;
}

StrokeFault OffsetFault(double dx, double dy) {
  if (std::fabs(dx) >= std::fabs(dy)) return dx < 0 ? StrokeFault::kTooFarLeft : StrokeFault::kTooFarRight;
  return dy < 0 ? StrokeFault::kTooFarUp : StrokeFault::kTooFarDown;
}

StrictJudgement Verdict(StrokeVerdict verdict, StrokeFault fault, unsigned expected) {
  StrictJudgement j;
  j.verdict = verdict;
  j.fault = fault;
  j.expected = int(expected) + 1;
  return j;
}

// The stored character's ink: its bounding box in grid units.
struct GridExtent {
  ShapePoint centre;
  double size = kGridSize;
};

GridExtent ExtentOf(const GridPaths& paths) {
  double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
  for (const ShapeLine& line : paths) {
    for (const ShapePoint& p : line) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  GridExtent e;
  if (left > right) return e;
  e.centre = {(left + right) / 2, (top + bottom) / 2};
  e.size = std::max(1.0, std::max(right - left, bottom - top));
  return e;
}

// What the judging of one stroke works from.
struct StrokeScene {
  const GridPaths& paths;
  unsigned expected;
  ShapeLine drawn;        // resampled
  double drawnLength;     // canvas pixels
  GridExtent extent;
  WritingBox box;
  StrokeVerdict direction;
};

// The stroke's verdict when the strict check cannot tell or finds nothing:
// the direction judge's red and blue stand where the stroke is too short
// for the strict tests.
StrictJudgement Settled(const StrokeScene& scene, double wantPixels) {
  const bool untestable = wantPixels < kMinTestPixels || scene.drawnLength < kMinTestPixels;
  if (untestable && scene.direction != kVerdictCorrect) {
    return Verdict(scene.direction, StrokeFault::kWrongDirection, scene.expected);
  }
  return Verdict(kVerdictCorrect, StrokeFault::kNone, scene.expected);
}

// The diagonal of the line's bounding box: how far a stroke reaches, which
// for a hook that turns back on itself is less than its length.
double Reach(const ShapeLine& line) {
  if (line.empty()) return 0;
  double left = line[0].x, right = left, top = line[0].y, bottom = top;
  for (const ShapePoint& p : line) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return std::hypot(right - left, bottom - top);
}

// Backwards: far from the expected path for its reach, clearly nearer it
// reversed.
bool IsBackwards(const ShapeLine& drawn, const ShapeLine& want) {
  const double shape = MeanShapeDistance(drawn, want);
  const double backwards = MeanShapeDistance(drawn, Reversed(want));
  return shape > kBackwardsApart * Reach(want) && backwards < kClearlyBetter * shape;
}

// Stroke `j` fitted onto the drawn stroke by scale and place alone, the
// scale held to a character between the given shares of the box; the mean
// distance left, in that character's size.
double FirstFit(const StrokeScene& scene, const ShapeLine& path, double& scale, ShapeTransform& place) {
  const ShapeLine grid = ResampleLine(path, kSamples);
  const double boxScale = scene.box.size / kGridSize;
  ShapeTransform fit;
  if (!FitTransform(grid, scene.drawn, fit)) fit.scale = kPriorCharacter * boxScale;
  scale = fit.scale;
  const double held = std::min(std::max(fit.scale, kMinCharacter * boxScale), kMaxCharacter * boxScale);
  const ShapePoint gc = Centroid(grid), dc = Centroid(scene.drawn);
  place = {held, dc.x - held * gc.x, dc.y - held * gc.y};
  return MeanPointDistance(scene.drawn, place.Apply(grid)) / (scene.extent.size * held);
}

// The stroke before was found to be this one, out of order: this one in
// the shape of the stroke before completes the swap.
bool CompletesSwap(const StrokeScene& scene, const std::vector<StrictJudgement>& judged) {
  const unsigned e = scene.expected;
  if (e == 0 || e - 1 >= judged.size()) return false;
  if (!IsOrderFault(judged[e - 1].fault) || judged[e - 1].drawnAs != int(e) + 1) return false;
  double scale = 0;
  ShapeTransform place;
  return FirstFit(scene, scene.paths[e - 1], scale, place) < kBlueShape;
}

// The stroke of the character a first stroke is, on strong evidence, when
// not the expected one (`apart` from it at `scale`): another whose shape
// fits it clearly better, or whose length makes a likely character where the
// expected one's does not. The expected stroke when none is.
size_t FirstTakenAs(const StrokeScene& scene, double apart, double scale) {
  const unsigned e = scene.expected;
  const double boxScale = scene.box.size / kGridSize;
  const auto likely = [&](double s) { return s >= kLikelyMin * boxScale && s <= kLikelyMax * boxScale; };
  const auto long_ = [&](size_t j) { return LineLength(scene.paths[j]) >= kMinLength * scene.extent.size; };
  for (size_t j = 0; j < scene.paths.size(); ++j) {
    if (j == e) continue;
    double otherScale = 0;
    ShapeTransform otherPlace;
    const double otherApart = FirstFit(scene, scene.paths[j], otherScale, otherPlace);
    const bool shapeWins = apart > kNear && otherApart < kFirstClearlyBetter * apart;
    const bool sizeWins = long_(e) && long_(j) && !likely(scale) && likely(otherScale) && otherApart < apart + kNear / 2;
    if (shapeWins || sizeWins) return j;
  }
  return e;
}

// A stroke with no right stroke of its character before it: judged by its
// own shape and direction, placed only loosely in the box.
StrictJudgement JudgeFirst(const StrokeScene& scene, const std::vector<StrictJudgement>& judged) {
  const unsigned e = scene.expected;
  const double boxScale = scene.box.size / kGridSize;
  double scale = 0;
  ShapeTransform place;
  const double apart = FirstFit(scene, scene.paths[e], scale, place);
  if (CompletesSwap(scene, judged)) {
    StrictJudgement judgement = Verdict(kVerdictIncorrect, StrokeFault::kSwapped, e);
    judgement.drawnAs = int(e);
    return judgement;
  }
  const size_t takenAs = FirstTakenAs(scene, apart, scale);
  if (takenAs != e) {
    StrictJudgement judgement = Verdict(kVerdictIncorrect, StrokeFault::kOrder, e);
    judgement.drawnAs = int(takenAs) + 1;
    return judgement;
  }
  const ShapeLine target = place.Apply(scene.paths[e]);
  const double wantPixels = LineLength(target);
  const ShapeLine want = ResampleLine(target, kSamples);
  if (scene.drawnLength >= kMinTestPixels && IsBackwards(scene.drawn, want)) {
    return Verdict(kVerdictIncorrect, StrokeFault::kBackwards, e);
  }
  if (scene.direction >= kVerdictIncorrect) return Verdict(scene.direction, StrokeFault::kWrongDirection, e);
  const double pathShare = LineLength(scene.paths[e]) / scene.extent.size;
  if (pathShare >= 2 * kMinLength && scale < kTooSmall * boxScale) {
    return Verdict(kVerdictIncorrect, StrokeFault::kTooShort, e);
  }
  const ShapePoint centre = place.Apply(scene.extent.centre);
  const double boxMidX = scene.box.left + scene.box.size / 2, boxMidY = scene.box.top + scene.box.size / 2;
  const double reach = scene.box.size * (0.5 + kLooseMargin);
  if (std::fabs(centre.x - boxMidX) > reach || std::fabs(centre.y - boxMidY) > reach) {
    return Verdict(kVerdictIncorrect, OffsetFault(centre.x - boxMidX, centre.y - boxMidY), e);
  }
  if (apart >= kRedShape) return Verdict(kVerdictIncorrect, StrokeFault::kWrongShape, e);
  if (apart >= kBlueShape) return Verdict(kVerdictUnsure, StrokeFault::kWrongShape, e);
  return Settled(scene, wantPixels);
}

// The grid carried onto the learner's character by the strokes judged
// right so far; `sure` is how fully their spread fixes it (0 to 1). Where
// it does not, the judged stroke, taken as the expected one, settles what
// they leave open (a first stroke's dot gives no size).
// `swapped`, when below the earlier strokes' count, is an earlier stroke
// taken as the expected one and the judged stroke as it.
bool PlaceByInk(const StrokeScene& scene, const std::vector<const std::vector<StrokePoint>*>& earlier,
                const std::vector<StrictJudgement>& judged, ShapeAffine& fit, double& sure,
                size_t swapped = SIZE_MAX) {
  // Which stored stroke each earlier stroke is, if any: its own when judged
  // right; a swapped pair, each in the other's place, is right but for order.
  const size_t count = std::min(earlier.size(), scene.paths.size());
  std::vector<size_t> as(count, SIZE_MAX);
  for (size_t i = 0; i < count; ++i) {
    if (i >= judged.size() || judged[i].verdict == kVerdictCorrect) {
      as[i] = i;
    } else if (judged[i].fault == StrokeFault::kSwapped && judged[i].drawnAs == int(i) && i > 0) {
      as[i] = i - 1;
      as[i - 1] = i;
    }
  }
  if (swapped < count) as[swapped] = scene.expected;
  ShapeLine grid, ink;
  for (size_t i = 0; i < count; ++i) {
    if (as[i] == SIZE_MAX) continue;
    const ShapeLine g = ResampleLine(scene.paths[as[i]], kSamples);
    const ShapeLine d = ResampleLine(ToShapeLine(*earlier[i]), kSamples);
    grid.insert(grid.end(), g.begin(), g.end());
    ink.insert(ink.end(), d.begin(), d.end());
  }
  if (grid.empty()) return false;
  const ShapePoint gc = Centroid(grid);
  double spread = 0;
  for (const ShapePoint& p : grid) spread += (p.x - gc.x) * (p.x - gc.x) + (p.y - gc.y) * (p.y - gc.y);
  spread = std::sqrt(spread / double(grid.size())) / scene.extent.size;
  sure = std::min(1.0, spread / kSureSpread);
  std::vector<double> weights(grid.size(), 1.0);
  if (sure < 1) {
    const ShapeLine g = ResampleLine(scene.paths[swapped < earlier.size() ? swapped : scene.expected], kSamples);
    grid.insert(grid.end(), g.begin(), g.end());
    ink.insert(ink.end(), scene.drawn.begin(), scene.drawn.end());
    weights.resize(grid.size(), 1 - sure);
  }
  const double boxScale = scene.box.size / kGridSize;
  const double half = scene.extent.size / 2;
  const AffineBounds bounds{kFitMinCharacter * boxScale, kFitMaxCharacter * boxScale, kMaxDegrees * kPi / 180,
                            kMaxStretch, kSettledStrokes * double(kSamples) * half * half};
  return FitBoundedAffine(grid, ink, weights, kPriorCharacter * boxScale, bounds, fit);
}

// Which order fault a stroke that matches stroke `j` is: an earlier stroke
// written right drawn again, the stroke written in this one's place just
// before (a swap), or a stroke ahead of its turn.
StrictJudgement OrderFault(unsigned expected, size_t j, const std::vector<const std::vector<StrokePoint>*>& earlier,
                           const std::vector<StrictJudgement>& judged) {
  StrokeFault fault = StrokeFault::kOrder;
  if (j < expected && j < earlier.size()) {
    const bool right = j >= judged.size() || judged[j].verdict == kVerdictCorrect;
    if (right) fault = StrokeFault::kRepeated;
    else if (IsOrderFault(judged[j].fault) && judged[j].drawnAs == int(expected) + 1) fault = StrokeFault::kSwapped;
  }
  StrictJudgement judgement = Verdict(kVerdictIncorrect, fault, expected);
  judgement.drawnAs = int(j) + 1;
  return judgement;
}

// Two neighbours alike in shape swapped: the stroke before, written right
// for its place, and this one fit the character clearly better the other
// way round.
bool IsSwapWithPrevious(const StrokeScene& scene, const std::vector<const std::vector<StrokePoint>*>& earlier,
                        const std::vector<StrictJudgement>& judged, double apart, double better) {
  const size_t before = scene.expected - 1;
  if (scene.expected == 0 || before >= earlier.size()) return false;
  if (before < judged.size() && judged[before].verdict != kVerdictCorrect) return false;
  ShapeAffine fit;
  double sure = 0;
  if (!PlaceByInk(scene, earlier, judged, fit, sure, before)) return false;
  const double unit = scene.extent.size * fit.Scale();
  const double swappedApart =
      MeanPointDistance(scene.drawn, ResampleLine(fit.Apply(scene.paths[before]), kSamples)) / unit;
  return swappedApart < better * apart && swappedApart < kOnStroke * (2 - sure);
}

StrictJudgement JudgeLater(const StrokeScene& scene, const std::vector<const std::vector<StrokePoint>*>& earlier,
                           const std::vector<StrictJudgement>& judged, const ShapeAffine& fit, double sure) {
  const unsigned e = scene.expected;
  const double unit = scene.extent.size * fit.Scale();
  const double loose = 2 - sure;  // the place tolerances' factor
  const ShapeLine target = fit.Apply(scene.paths[e]);
  const ShapeLine want = ResampleLine(target, kSamples);
  const double apart = MeanPointDistance(scene.drawn, want) / unit;
  // Near the expected stroke, only another lying far closer still, once the
  // fit is sure, is the stroke drawn.
  const bool far = apart > kNear * loose, close = sure >= 1 && apart > kCloseApart;
  if (far || close) {
    const double better = far ? kClearlyBetter : kCloseBetter;
    size_t best = e;
    double bestApart = INFINITY;
    for (size_t j = 0; j < scene.paths.size(); ++j) {
      if (j == e) continue;
      const double d = MeanPointDistance(scene.drawn, ResampleLine(fit.Apply(scene.paths[j]), kSamples)) / unit;
      if (d < bestApart) bestApart = d, best = j;
    }
    if (best != e && bestApart < better * apart && bestApart < kOnStroke * loose) {
      return OrderFault(e, best, earlier, judged);
    }
    if (IsSwapWithPrevious(scene, earlier, judged, apart, better)) {
      StrictJudgement judgement = Verdict(kVerdictIncorrect, StrokeFault::kSwapped, e);
      judgement.drawnAs = int(e);
      return judgement;
    }
  }
  const double wantPixels = LineLength(target);
  if (scene.drawnLength >= kMinTestPixels && IsBackwards(scene.drawn, want)) {
    return Verdict(kVerdictIncorrect, StrokeFault::kBackwards, e);
  }
  if (scene.direction >= kVerdictIncorrect) return Verdict(scene.direction, StrokeFault::kWrongDirection, e);

  const double wantLength = wantPixels / unit;
  if (wantLength >= kMinLength) {
    const double ratio = (scene.drawnLength + kLengthAllowance) / unit / wantLength;
    if (ratio < kRedLength) return Verdict(kVerdictIncorrect, StrokeFault::kTooShort, e);
    if (ratio < kBlueLength) return Verdict(kVerdictUnsure, StrokeFault::kTooShort, e);
  }
  const double shape = MeanShapeDistance(scene.drawn, want) / unit;
  const ShapePoint dc = Centroid(scene.drawn), wc = Centroid(want);
  const double dx = (dc.x - wc.x) / unit, dy = (dc.y - wc.y) / unit;
  const double offset = std::hypot(dx, dy);
  if (offset >= kRedOffset * loose) return Verdict(kVerdictIncorrect, OffsetFault(dx, dy), e);
  if (shape >= kRedShape) return Verdict(kVerdictIncorrect, StrokeFault::kWrongShape, e);
  if (offset >= kBlueOffset * loose) return Verdict(kVerdictUnsure, OffsetFault(dx, dy), e);
  if (shape >= kBlueShape) return Verdict(kVerdictUnsure, StrokeFault::kWrongShape, e);
  return Settled(scene, wantPixels);
}

}  // namespace

WritingBox CharacterWritingBox(int width, int height, size_t index, size_t count) {
  if (count == 0) count = 1;
  const double side = std::max(1.0, std::min(double(height), double(width) / double(count)));
  const double left = (double(width) - side * double(count)) / 2;
  return {left + side * double(index), (double(height) - side) / 2, side};
}

StrictJudgement JudgeStrokeShape(const std::vector<StrokePoint>& drawnPoints,
                                 const std::vector<const std::vector<StrokePoint>*>& earlier,
                                 const std::vector<StrictJudgement>& judged, unsigned expected,
                                 const GridPaths& paths, const WritingBox& box, StrokeVerdict direction) {
  if (expected >= paths.size() || drawnPoints.empty()) {
    return Verdict(direction, direction == kVerdictCorrect ? StrokeFault::kNone : StrokeFault::kWrongDirection,
                   expected);
  }
  const ShapeLine drawn = ToShapeLine(drawnPoints);
  const StrokeScene scene{paths, expected, ResampleLine(drawn, kSamples), LineLength(drawn), ExtentOf(paths), box,
                          direction};
  ShapeAffine fit;
  double sure = 0;
  if (!PlaceByInk(scene, earlier, judged, fit, sure)) return JudgeFirst(scene, judged);
  return JudgeLater(scene, earlier, judged, fit, sure);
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
                                                    int height, const std::vector<StrictJudgement>& judged) const {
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
  const size_t first = k - place.stroke;
  const std::vector<const std::vector<StrokePoint>*> earlier(strokes.begin() + first, strokes.begin() + k);
  const std::vector<StrictJudgement> earlierJudged(judged.begin() + std::min(first, judged.size()),
                                                   judged.begin() + std::min(size_t(k), judged.size()));
  const WritingBox box = CharacterWritingBox(width, height, place.character, card.keys.size());
  return JudgeStrokeShape(*strokes[k], earlier, earlierJudged, place.stroke, paths, box, direction);
}
