// bmtool strokes CODE [--set b5|ks] [--data DIR]: looks a character up in the three pairs of
// stroke data files exactly as the study program does and prints what they
// hold: the 16 x 16 trail (also as text art), the 24 x 24 stroke paths and the
// direction codes of each stroke. Exit status 0 when some file has the
// character, 1 when none has it or the data folder has no stroke files,
// 2 for bad arguments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/FeedbackRecord.h"
#include "handheld/ink/StrokeData.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"
#include "tools/bmtool/StrokesCommand.h"

namespace bmtool {

namespace {

// Indexed by a direction code masked to its low four bits: even codes are the eight directions
// clockwise from up, and each odd code is the short form of the direction before it. For example,
// code 5 reads "right (short)" and code 14 reads "up-left".
const char* const kDirectionNames[16] = {
    "up",        "up (short)",        "up-right", "up-right (short)", "right", "right (short)",
    "down-right", "down-right (short)", "down",     "down (short)",     "down-left", "down-left (short)",
    "left",      "left (short)",      "up-left",  "up-left (short)"};

// Returns 2, the exit status for bad arguments, so callers can write `return Usage();`.
int Usage() {
  std::fprintf(stderr,
               "usage: bmtool strokes CODE [--set b5|ks] [--data DIR]\n"
               "  CODE in hexadecimal (3021 for a JIS X 0208 kanji, b0a1 for GB 2312, a4a4 for Big5,\n"
               "  cafa for KS X 1001);\n"
               "  --set: the Big5 (b5strokes, ...) or KS X 1001 (ksstrokes, ...) files in place of\n"
               "  strokes, lgstrokes and feedback (jis or gb: those);\n"
               "  DIR holds the set's .ind/.dat pairs (default: $BM_DATA_DIR)\n");
  return 2;
}

std::string Utf8(const std::wstring& text) { return fileio::WideToUtf8(text); }

// Looks the key up in one pair and opens its record; prints the index line.
bool OpenRecord(uint32_t key, const std::wstring& base, const DataFolders& folders, fileio::CoreFile& file) {
  const std::wstring indexName = base + kIndexSuffix;
  const std::wstring dataName = base + kDataSuffix;
  const StrokeRecordRef ref = FindStrokeRecord(key, indexName, folders);
  if (!ref.found) {
    std::printf("%s: not found\n", Utf8(indexName).c_str());
    return false;
  }
  if (!OpenStrokeRecord(ref, dataName, folders, file)) {
    std::printf("%s: found at offset %u, but %s cannot be opened at that offset\n", Utf8(indexName).c_str(),
                ref.offset, Utf8(dataName).c_str());
    return false;
  }
  std::printf("%s: found, record at offset %u of %s\n", Utf8(indexName).c_str(), ref.offset,
              Utf8(dataName).c_str());
  return true;
}

// Prints each point as " x,y" on one line, in stored order.
void PrintPoints(const CStrokePath& path) {
  for (const StrokePoint& p : path.Points()) std::printf(" %d,%d", p.x, p.y);
  std::printf("\n");
}

// Each point is masked into 0..15, so a coordinate outside the 16 x 16 grid wraps instead of
// overrunning the array (x = 17 lands in column 1). Points that repeat mark the same cell once.
void PrintTrailArt(const CStrokePath& trail) {
  char grid[16][17];
  for (auto& row : grid) {
    for (int x = 0; x < 16; ++x) row[x] = '.';
    row[16] = '\0';
  }
  for (const StrokePoint& p : trail.Points()) grid[p.y & 15][p.x & 15] = '#';
  for (const auto& row : grid) std::printf("    %s\n", row);
}

// Returns true when the index has the character, even if the record is cut short, so the exit
// status reflects presence rather than completeness.
bool ShowSmall(uint32_t key, const StrokeSetBases& set, const DataFolders& folders) {
  fileio::CoreFile file;
  if (!OpenRecord(key, set.small, folders, file)) return false;
  CStrokePath trail;
  const bool whole = trail.Read(file, true);
  std::printf("  trail of %zu points (16 x 16)%s:", trail.Count(), whole ? "" : ", record cut short");
  PrintPoints(trail);
  PrintTrailArt(trail);
  return true;
}

// Prints the stroke count and then every stroke's points, numbered from 1; a cut-short record
// still prints whatever strokes were read.
bool ShowLarge(uint32_t key, const StrokeSetBases& set, const DataFolders& folders) {
  fileio::CoreFile file;
  if (!OpenRecord(key, set.large, folders, file)) return false;
  CCharStrokes strokes;
  const bool whole = strokes.Read(file, false);
  std::printf("  %zu strokes (24 x 24)%s\n", strokes.Count(), whole ? "" : ", record cut short");
  for (size_t i = 0; i < strokes.Count(); ++i) {
    std::printf("  stroke %zu, %zu points:", i + 1, strokes.At(i).Count());
    PrintPoints(strokes.At(i));
  }
  return true;
}

// `file` is moved into the record, so it is not used after Attach.
bool ShowFeedback(uint32_t key, const StrokeSetBases& set, const DataFolders& folders) {
  CFeedbackRecord record;
  fileio::CoreFile file;
  if (!OpenRecord(key, set.feedback, folders, file)) return false;
  // The character was found, so this still counts as present even without a stroke count.
  if (!record.Attach(std::move(file))) {
    std::printf("  record cut short: no stroke count\n");
    return true;
  }
  std::printf("  %u strokes; directions first->middle, middle->last, first->last\n", record.StrokeCount());
  for (unsigned k = 0; k < record.StrokeCount(); ++k) {
    FeedbackStroke s;
    // Stops at the first stroke that cannot be read, since the strokes after it cannot be reached
    // either.
    if (!record.ReadStroke(k, s)) {
      std::printf("  stroke %u: record cut short\n", k + 1);
      break;
    }
    std::printf("  stroke %u: %2d %2d %2d  (%s, %s, %s)\n", k + 1, s.firstToMiddle, s.middleToLast, s.firstToLast,
                kDirectionNames[s.firstToMiddle & 15], kDirectionNames[s.middleToLast & 15],
                kDirectionNames[s.firstToLast & 15]);
  }
  return true;
}

}  // namespace

// "jis" and "gb" name the same files, so both return the same set.
const StrokeSetBases* ParseStrokeSet(const std::string& name) {
  if (name == "b5") return &kBig5StrokeSet;
  if (name == "ks") return &kKsStrokeSet;
  if (name == "jis" || name == "gb") return &kJisGbStrokeSet;
  return nullptr;
}

// Only the three `.ind` index files are looked for; each is opened and then closed at once, and
// their data files are not checked.
bool HasAnyStrokeFile(const DataFolders& folders, const StrokeSetBases& set) {
  for (const wchar_t* base : {set.small, set.large, set.feedback}) {
    fileio::CoreFile file;
    if (OpenDataFile(folders, std::wstring(base) + kIndexSuffix, file)) return true;
  }
  return false;
}

// BM_DATA_DIR, else the data folder this build makes, when it holds stroke
// files; empty when neither does.
std::string DefaultStrokeDataFolder() {
  // An empty BM_DATA_DIR counts as unset.
  const char* env = std::getenv("BM_DATA_DIR");
  if (env && *env) return env;
#ifdef BMTOOL_BUILD_DATA_DIR
  // The build folder is used only when it holds at least one JIS/GB stroke index, whatever set was
  // asked for.
  if (HasAnyStrokeFile({fileio::Utf8ToWide(BMTOOL_BUILD_DATA_DIR)}, kJisGbStrokeSet)) return BMTOOL_BUILD_DATA_DIR;
#endif
  return {};
}

int StrokesCommand(const Args& args) {
  std::string code, folder;
  const StrokeSetBases* set = &kJisGbStrokeSet;
  // "--data" and "--set" take the next argument. A flag with nothing after it, a second code, or
  // any other "--" word falls through to Usage.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data" && i + 1 < args.size()) {
      folder = args[++i];
    } else if (args[i] == "--set" && i + 1 < args.size()) {
      if (!(set = ParseStrokeSet(args[++i]))) return Usage();
    } else if (code.empty() && args[i].rfind("--", 0) != 0) {
      code = args[i];
    } else {
      return Usage();
    }
  }
  uint32_t key = 0;
  // Codes are two bytes, so anything above 0xFFFF is rejected; "b0a1" gives the key 0xB0A1.
  if (code.empty() || !ParseStrokeKey(fileio::Utf8ToWide(code), key) || key > 0xFFFF) return Usage();
  if (folder.empty()) folder = DefaultStrokeDataFolder();
  if (folder.empty()) {
    std::fprintf(stderr, "bmtool strokes: no data folder: give --data DIR or set BM_DATA_DIR\n");
    return 2;
  }
  const DataFolders folders = {fileio::Utf8ToWide(folder)};
  if (!HasAnyStrokeFile(folders, *set)) {
    std::fprintf(stderr, "bmtool strokes: %s holds no %s.ind, %s.ind or %s.ind\n", folder.c_str(),
                 Utf8(set->small).c_str(), Utf8(set->large).c_str(), Utf8(set->feedback).c_str());
    return 1;
  }
  std::printf("character %s in %s\n", Utf8(FormatStrokeKey(key)).c_str(), folder.c_str());
  // All three lookups run, each printing its own section, before the results are combined.
  const bool small = ShowSmall(key, *set, folders);
  const bool large = ShowLarge(key, *set, folders);
  const bool feedback = ShowFeedback(key, *set, folders);
  // Exits 0 when at least one of the three index files has the character, 1 when none has it.
  return small || large || feedback ? 0 : 1;
}

}  // namespace bmtool
