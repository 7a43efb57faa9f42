// bmtool judge-eval [--strict] [--size PX] [--set b5|ks] [--data DIR] [--reasons]: writes
// every character that has both feedback directions and large paths on a
// canvas of PX x PX pixels (default 80, the character's writing box) and
// judges each stroke as the canvas does, through CStrictStrokeJudge on a
// card of that one character (without --strict, its direction judge alone,
// as with the option off). One JSON line per way, the verdicts counted.
// Strokes drawn one at a time, the strokes before them on the canvas:
//   faithful  along its stored path
//   hand      as a hand draws it (see StrokeDrawer.h)
//   reversed  backwards
//   next      the character's next stroke in its place
//   shifted   moved by a quarter of the box
// (the strokes before as the way's hand left them: by hand for "hand",
// faithfully for the others). Whole characters written correctly, each line
// also counting characters and those with every stroke black:
//   small-centred  0.6 of the box, centred
//   small-corner   0.6 of the box, in the top-left corner
//   low-right      0.75 of the box, moved a tenth toward the bottom right
//   high-left      0.75 of the box, moved a tenth toward the top left
//   wide           1.2 of the box wide, 0.85 high
//   everyday       0.75 to 1.0 of the box, 0.9 to 1.1 wide for the height,
//                  slant up to 0.08 and rotation up to 4 degrees either way,
//                  anywhere it fits, with the stylus's noise
//   varied         0.6 to 1.0, 0.85 to 1.2 wide, slant up to 0.15, rotation
//                  up to 8 degrees, anywhere it fits, with the noise
// Errors in characters written the varied way, at each stroke in turn after
// the strokes before it written right, each line also counting the errors
// red with an order reason:
//   varied-next       the next stroke in place of the expected one
//   varied-skip       the stroke after the next in its place
//   varied-swap       the next stroke, then the expected one (the pair judged:
//                     its worse verdict counts)
//   varied-repeat     the stroke before written again
//   varied-moved      the stroke moved by 15% of the character's ink size (a
//                     first stroke's place being the learner's, a moved first
//                     stroke is caught when the second is not black)
//   after-moved       the right stroke after a moved one (not the first)
//   varied-backwards  the stroke backwards
// --reasons adds the faults given, by name, to every line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/FeedbackRecord.h"
#include "handheld/ink/StrictStrokeJudge.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"
#include "tools/bmtool/JudgeEvalCommand.h"
#include "tools/bmtool/StrokeDrawer.h"
#include "tools/bmtool/StrokesCommand.h"

namespace bmtool {

namespace {

enum Way {
  kFaithful,
  kHand,
  kReversed,
  kNext,
  kShifted,
  kSmallCentred,
  kSmallCorner,
  kLowRight,
  kHighLeft,
  kWide,
  kEveryday,
  kVaried,
  kVariedNext,
  kVariedSkip,
  kVariedSwap,
  kVariedRepeat,
  kVariedMoved,
  kAfterMoved,
  kVariedBackwards,
  kWayCount
};
const char* const kWayNames[kWayCount] = {
    "faithful", "hand",     "reversed",    "next",        "shifted",      "small-centred", "small-corner",
    "low-right", "high-left", "wide",      "everyday",    "varied",       "varied-next",   "varied-skip",
    "varied-swap", "varied-repeat", "varied-moved", "after-moved", "varied-backwards"};
constexpr bool IsWholeWay(int w) { return w >= kSmallCentred && w <= kVaried; }
constexpr bool IsErrorWay(int w) { return w >= kVariedNext; }

// The fixed whole-character forms, drawn without the stylus's noise.
struct FixedForm {
  Way way;
  CharacterForm form;
};
const FixedForm kFixedForms[] = {
    {kSmallCentred, {0.6, 0.6, 0, 0, 0.5, 0.5, false}}, {kSmallCorner, {0.6, 0.6, 0, 0, 0.3, 0.3, false}},
    {kLowRight, {0.75, 0.75, 0, 0, 0.6, 0.6, false}},   {kHighLeft, {0.75, 0.75, 0, 0, 0.4, 0.4, false}},
    {kWide, {1.2, 0.85, 0, 0, 0.5, 0.5, false}},
};
const FormRange kEverydayRange{0.75, 1.0, 0.9, 1.1, 0.08, 4};
const FormRange kVariedRange{0.6, 1.0, 0.85, 1.2, 0.15, 8};
constexpr double kMove = 0.15;  // of the character's ink size

constexpr int kFaultCount = int(StrokeFault::kSwapped) + 1;
const char* const kFaultNames[kFaultCount] = {"none",  "order",     "left",  "right",    "up",       "down",
                                              "backwards", "short", "direction", "shape", "too-many", "again",
                                              "swapped"};

struct Tally {
  long strokes = 0;
  long verdicts[3] = {0, 0, 0};  // black, blue, red
  long characters = 0;
  long allBlack = 0;
  long order = 0;  // red with an order reason
  long faults[kFaultCount] = {};
};

struct Options {
  bool strict = false;
  bool reasons = false;
  int pixels = 80;
  std::string folder;
  const StrokeSetBases* set = &kJisGbStrokeSet;
};

int Usage() {
  std::fprintf(stderr,
               "usage: bmtool judge-eval [--strict] [--size PX] [--set b5|ks] [--data DIR] [--reasons]\n"
               "  PX: the canvas box a character is written in, 8 to 2000 pixels (default 80);\n"
               "  --set: the Big5 or KS X 1001 files (b5feedback, b5lgstrokes, ...) in place of\n"
               "  feedback and lgstrokes;\n"
               "  DIR holds the set's feedback and lgstrokes .ind/.dat (default: $BM_DATA_DIR);\n"
               "  --reasons: the faults given, by name, on every line\n");
  return 2;
}

bool ParseOptions(const Args& args, Options& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--strict") {
      options.strict = true;
    } else if (args[i] == "--reasons") {
      options.reasons = true;
    } else if (args[i] == "--size" && i + 1 < args.size()) {
      char* end = nullptr;
      const long px = std::strtol(args[++i].c_str(), &end, 10);
      if (*end != '\0' || px < 8 || px > 2000) return false;
      options.pixels = int(px);
    } else if (args[i] == "--data" && i + 1 < args.size()) {
      options.folder = args[++i];
    } else if (args[i] == "--set" && i + 1 < args.size()) {
      if (!(options.set = ParseStrokeSet(args[++i]))) return false;
    } else {
      return false;
    }
  }
  return true;
}

// The keys of an index file, in file order.
std::vector<uint32_t> IndexKeys(const DataFolders& folders, const std::wstring& indexName) {
  std::vector<uint32_t> keys;
  fileio::CoreFile file;
  if (!OpenDataFile(folders, indexName, file)) return keys;
  uint8_t entry[kStrokeIndexEntrySize];
  while (file.Read(entry, sizeof entry) == sizeof entry) keys.push_back(DecodeIndexEntry(entry).key);
  return keys;
}

// The character's large paths when it also has directions for every stroke:
// the characters the strict judge can judge.
bool ReadCharacter(uint32_t key, const StrokeSetBases& set, const DataFolders& folders, GridPaths& paths) {
  CFeedbackRecord record;
  if (!record.Open(key, std::wstring(set.feedback) + kIndexSuffix, std::wstring(set.feedback) + kDataSuffix,
                   folders)) {
    return false;
  }
  FeedbackStroke directions;
  for (unsigned k = 0; k < record.StrokeCount(); ++k) {
    if (!record.ReadStroke(k, directions)) return false;
  }
  fileio::CoreFile file;
  const StrokeRecordRef ref = FindStrokeRecord(key, std::wstring(set.large) + kIndexSuffix, folders);
  if (!OpenStrokeRecord(ref, std::wstring(set.large) + kDataSuffix, folders, file)) return false;
  CCharStrokes strokes;
  if (!strokes.Read(file, false)) return false;
  paths = ToGridPaths(strokes);
  return paths.size() == record.StrokeCount() && !paths.empty();
}

using Judgements = std::vector<StrictJudgement>;
using Canvas = std::vector<CanvasStroke>;

// The worse of two judgements, an order reason kept when both are red.
StrictJudgement Worse(const StrictJudgement& a, const StrictJudgement& b) {
  if (b.verdict > a.verdict) return b;
  if (a.verdict == b.verdict && !IsOrderFault(a.fault) && IsOrderFault(b.fault)) return b;
  return a;
}

class CEvaluation {
 public:
  CEvaluation(const Options& options, const DataFolders& folders)
      : options_(options),
        judge_(folders, std::wstring(options.set->feedback) + kIndexSuffix,
               std::wstring(options.set->feedback) + kDataSuffix, std::wstring(options.set->large) + kIndexSuffix,
               std::wstring(options.set->large) + kDataSuffix) {}

  void Character(uint32_t key, const GridPaths& paths) {
    card_ = StrokeCard{{key}, {StrokeDataFlags(kStrokeAnimationData | kStrokeFeedbackData)}};
    const CStrokeDrawer drawer(paths, options_.pixels, key);
    const size_t n = paths.size();
    Canvas faithful, hand;
    for (size_t k = 0; k < n; ++k) {
      faithful.push_back(drawer.Faithful(k));
      hand.push_back(drawer.Hand(k));
    }
    const Judgements faithfulJudged = WriteWhole(kFaithful, faithful, false);
    WriteWhole(kHand, hand, false);
    for (size_t k = 0; k < n; ++k) {
      Count(kReversed, JudgeAfter(faithful, faithfulJudged, k, drawer.Reversed(k)));
      if (k + 1 < n) Count(kNext, JudgeAfter(faithful, faithfulJudged, k, faithful[k + 1]));
      Count(kShifted, JudgeAfter(faithful, faithfulJudged, k, drawer.Shifted(k)));
    }
    for (const FixedForm& fixed : kFixedForms) WriteWhole(fixed.way, WrittenIn(drawer, fixed.form), true);
    WriteWhole(kEveryday, WrittenIn(drawer, drawer.SeededForm(kEverydayRange, 1)), true);
    const CharacterForm form = drawer.SeededForm(kVariedRange, 2);
    const Canvas varied = WrittenIn(drawer, form);
    const Judgements judged = WriteWhole(kVaried, varied, true);
    const double move = kMove * drawer.InkSize(form);
    for (size_t k = 0; k < n; ++k) VariedErrors(drawer, form, varied, judged, k, move);
  }

  void Print() const {
    for (int w = 0; w < kWayCount; ++w) {
      const Tally& t = tallies_[w];
      std::printf("{\"way\":\"%s\",\"strokes\":%ld,\"black\":%ld,\"blue\":%ld,\"red\":%ld", kWayNames[w], t.strokes,
                  t.verdicts[0], t.verdicts[1], t.verdicts[2]);
      if (IsWholeWay(w)) std::printf(",\"characters\":%ld,\"allBlack\":%ld", t.characters, t.allBlack);
      if (IsErrorWay(w)) std::printf(",\"order\":%ld", t.order);
      if (options_.reasons) {
        std::printf(",\"faults\":{");
        const char* comma = "";
        for (int f = 1; f < kFaultCount; ++f) {
          if (t.faults[f] == 0) continue;
          std::printf("%s\"%s\":%ld", comma, kFaultNames[f], t.faults[f]);
          comma = ",";
        }
        std::printf("}");
      }
      std::printf("}\n");
    }
  }

 private:
  static Canvas WrittenIn(const CStrokeDrawer& drawer, const CharacterForm& form) {
    Canvas canvas;
    for (size_t k = 0; k < drawer.StrokeCount(); ++k) canvas.push_back(drawer.Written(k, form));
    return canvas;
  }

  // Canvas stroke k as the canvas judges it, the strokes before it with
  // their judgements.
  StrictJudgement Judge(const Canvas& canvas, size_t k, const Judgements& judged) const {
    if (!options_.strict) {
      StrictJudgement j;
      j.verdict = judge_.DirectionJudge().JudgeCardStroke(canvas[k], unsigned(k), card_);
      return j;
    }
    std::vector<const std::vector<StrokePoint>*> strokes;
    for (size_t i = 0; i <= k; ++i) strokes.push_back(&canvas[i]);
    return judge_.JudgeCardStroke(strokes, unsigned(k), card_, options_.pixels, options_.pixels, judged);
  }

  // `drawn` in place of stroke k, after strokes 0..k-1 of `canvas`.
  StrictJudgement JudgeAfter(const Canvas& canvas, const Judgements& judged, size_t k, const CanvasStroke& drawn) {
    Canvas written(canvas.begin(), canvas.begin() + k);
    written.push_back(drawn);
    return Judge(written, k, Judgements(judged.begin(), judged.begin() + k));
  }

  Judgements WriteWhole(Way way, const Canvas& canvas, bool countCharacter) {
    Judgements judged;
    bool allBlack = true;
    for (size_t k = 0; k < canvas.size(); ++k) {
      judged.push_back(Judge(canvas, k, judged));
      Count(way, judged.back());
      allBlack = allBlack && judged.back().verdict <= kVerdictCorrect;
    }
    if (countCharacter) {
      ++tallies_[way].characters;
      if (allBlack) ++tallies_[way].allBlack;
    }
    return judged;
  }

  void VariedErrors(const CStrokeDrawer& drawer, const CharacterForm& form, const Canvas& varied,
                    const Judgements& judged, size_t k, double move) {
    const size_t n = varied.size();
    // The strokes of the varied form are the ones written in it: the error
    // ways take them as written, out of their order.
    if (k + 1 < n) Count(kVariedNext, JudgeAfter(varied, judged, k, varied[k + 1]));
    if (k + 2 < n) Count(kVariedSkip, JudgeAfter(varied, judged, k, varied[k + 2]));
    if (k + 1 < n) {
      Canvas swapped(varied.begin(), varied.begin() + k);
      swapped.push_back(varied[k + 1]);
      swapped.push_back(varied[k]);
      Judgements pair(judged.begin(), judged.begin() + k);
      pair.push_back(Judge(swapped, k, pair));
      const StrictJudgement second = Judge(swapped, k + 1, pair);
      Count(kVariedSwap, Worse(pair.back(), second));
    }
    if (k > 0) Count(kVariedRepeat, JudgeAfter(varied, judged, k, drawer.Written(k - 1, form, 1)));
    const ShapePoint d = drawer.SeededDirection(k, 4);
    Canvas moved(varied.begin(), varied.begin() + k);
    moved.push_back(drawer.WrittenMoved(k, form, d.x * move, d.y * move));
    Judgements movedJudged(judged.begin(), judged.begin() + k);
    movedJudged.push_back(Judge(moved, k, movedJudged));
    StrictJudgement after;
    if (k + 1 < n) {
      moved.push_back(varied[k + 1]);
      after = Judge(moved, k + 1, movedJudged);
    }
    // A first stroke's place is the learner's: moved, it is the rest of the
    // character that stands apart from it, caught at the second stroke.
    if (k == 0) {
      if (n > 1) Count(kVariedMoved, Worse(movedJudged.back(), after));
    } else {
      Count(kVariedMoved, movedJudged.back());
      if (k + 1 < n) Count(kAfterMoved, after);
    }
    Count(kVariedBackwards, JudgeAfter(varied, judged, k, drawer.WrittenBackwards(k, form)));
  }

  void Count(Way way, const StrictJudgement& j) {
    Tally& t = tallies_[way];
    ++t.strokes;
    ++t.verdicts[j.verdict <= kVerdictCorrect ? 0 : j.verdict == kVerdictUnsure ? 1 : 2];
    if (j.verdict >= kVerdictIncorrect && IsOrderFault(j.fault)) ++t.order;
    ++t.faults[int(j.fault)];
  }

  Options options_;
  CStrictStrokeJudge judge_;
  StrokeCard card_;
  Tally tallies_[kWayCount];
};

}  // namespace

int JudgeEvalCommand(const Args& args) {
  Options options;
  if (!ParseOptions(args, options)) return Usage();
  if (options.folder.empty()) options.folder = DefaultStrokeDataFolder();
  if (options.folder.empty()) {
    std::fprintf(stderr, "bmtool judge-eval: no data folder: give --data DIR or set BM_DATA_DIR\n");
    return 2;
  }
  const DataFolders folders = {fileio::Utf8ToWide(options.folder)};
  const std::wstring feedbackIndex = std::wstring(options.set->feedback) + kIndexSuffix;
  const std::vector<uint32_t> keys = IndexKeys(folders, feedbackIndex);
  if (keys.empty()) {
    std::fprintf(stderr, "bmtool judge-eval: %s holds no %s with characters\n", options.folder.c_str(),
                 fileio::WideToUtf8(feedbackIndex).c_str());
    return 1;
  }
  CEvaluation evaluation(options, folders);
  GridPaths paths;
  for (uint32_t key : keys) {
    if (ReadCharacter(key, *options.set, folders, paths)) evaluation.Character(key, paths);
  }
  evaluation.Print();
  return 0;
}

}  // namespace bmtool
