// bmtool judge-eval [--strict] [--size PX] [--set b5|ks] [--data DIR]: runs every stroke of
// every character that has both feedback directions and large paths through
// the stroke judge on a canvas of PX pixels (default 80), drawn in five ways,
// and prints one JSON line per way with the verdicts counted:
//   faithful  along its stored path
//   hand      as a hand draws it (see StrokeDrawer.h)
//   reversed  backwards
//   next      the character's next stroke in its place
//   shifted   moved by a quarter of the box
// The strokes before the judged one are on the canvas as the way's hand left
// them: by hand for "hand", faithfully for the others. Without --strict the
// direction judge alone gives the verdict, as with the option off.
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

enum Way { kFaithful, kHand, kReversed, kNext, kShifted, kWayCount };
const char* const kWayNames[kWayCount] = {"faithful", "hand", "reversed", "next", "shifted"};

struct Tally {
  long strokes = 0;
  long verdicts[3] = {0, 0, 0};  // black, blue, red
};

struct Options {
  bool strict = false;
  int pixels = 80;
  std::string folder;
  const StrokeSetBases* set = &kJisGbStrokeSet;
};

int Usage() {
  std::fprintf(stderr,
               "usage: bmtool judge-eval [--strict] [--size PX] [--set b5|ks] [--data DIR]\n"
               "  PX: the canvas box a character is written in, 8 to 2000 pixels (default 80);\n"
               "  --set: the Big5 or KS X 1001 files (b5feedback, b5lgstrokes, ...) in place of\n"
               "  feedback and lgstrokes;\n"
               "  DIR holds the set's feedback and lgstrokes .ind/.dat (default: $BM_DATA_DIR)\n");
  return 2;
}

bool ParseOptions(const Args& args, Options& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--strict") {
      options.strict = true;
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

bool ReadCharacter(uint32_t key, const StrokeSetBases& set, const DataFolders& folders,
                   std::vector<FeedbackStroke>& directions, GridPaths& paths) {
  CFeedbackRecord record;
  if (!record.Open(key, std::wstring(set.feedback) + kIndexSuffix, std::wstring(set.feedback) + kDataSuffix,
                   folders)) {
    return false;
  }
  directions.assign(record.StrokeCount(), FeedbackStroke{});
  for (unsigned k = 0; k < record.StrokeCount(); ++k) {
    if (!record.ReadStroke(k, directions[k])) return false;
  }
  fileio::CoreFile file;
  const StrokeRecordRef ref = FindStrokeRecord(key, std::wstring(set.large) + kIndexSuffix, folders);
  if (!OpenStrokeRecord(ref, std::wstring(set.large) + kDataSuffix, folders, file)) return false;
  CCharStrokes strokes;
  if (!strokes.Read(file, false)) return false;
  paths = ToGridPaths(strokes);
  return paths.size() == directions.size() && !paths.empty();
}

class CEvaluation {
 public:
  explicit CEvaluation(const Options& options) : options_(options) {}

  void Character(uint32_t key, const std::vector<FeedbackStroke>& directions, const GridPaths& paths) {
    const CStrokeDrawer drawer(paths, options_.pixels, key);
    std::vector<CanvasStroke> faithful, hand;
    for (size_t k = 0; k < paths.size(); ++k) {
      faithful.push_back(drawer.Faithful(k));
      hand.push_back(drawer.Hand(k));
    }
    for (size_t k = 0; k < paths.size(); ++k) {
      Judge(kFaithful, faithful[k], faithful, k, directions[k], paths);
      Judge(kHand, hand[k], hand, k, directions[k], paths);
      Judge(kReversed, drawer.Reversed(k), faithful, k, directions[k], paths);
      if (k + 1 < paths.size()) Judge(kNext, faithful[k + 1], faithful, k, directions[k], paths);
      Judge(kShifted, drawer.Shifted(k), faithful, k, directions[k], paths);
    }
  }

  void Print() const {
    for (int w = 0; w < kWayCount; ++w) {
      const Tally& t = tallies_[w];
      std::printf("{\"way\":\"%s\",\"strokes\":%ld,\"black\":%ld,\"blue\":%ld,\"red\":%ld}\n", kWayNames[w],
                  t.strokes, t.verdicts[0], t.verdicts[1], t.verdicts[2]);
    }
  }

 private:
  void Judge(Way way, const CanvasStroke& drawn, const std::vector<CanvasStroke>& canvas, size_t k,
             const FeedbackStroke& record, const GridPaths& paths) {
    StrokeVerdict verdict = JudgeStroke(drawn, record);
    if (options_.strict) {
      std::vector<const std::vector<StrokePoint>*> earlier;
      for (size_t i = 0; i < k; ++i) earlier.push_back(&canvas[i]);
      const WritingBox box{0, 0, double(options_.pixels)};
      verdict = JudgeStrokeShape(drawn, earlier, unsigned(k), paths, box, verdict).verdict;
    }
    Tally& t = tallies_[way];
    ++t.strokes;
    ++t.verdicts[verdict <= kVerdictCorrect ? 0 : verdict == kVerdictUnsure ? 1 : 2];
  }

  Options options_;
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
  CEvaluation evaluation(options);
  std::vector<FeedbackStroke> directions;
  GridPaths paths;
  for (uint32_t key : keys) {
    if (ReadCharacter(key, *options.set, folders, directions, paths)) evaluation.Character(key, directions, paths);
  }
  evaluation.Print();
  return 0;
}

}  // namespace bmtool
