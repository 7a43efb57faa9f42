#pragma once
// The Big5 and KS X 1001 sets: each character's drawing (hanzi-writer-data,
// else KanjiVG, found through the character's canonical code point) put into
// Taiwan's stroke order, the sequences of stroke classes that hanja's
// hoek.json carries. A character no drawing can be put in that order is left
// out, with the reason.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/strokemake/CharsetTable.h"
#include "tools/strokemake/StrokeFileSet.h"

namespace strokemake {

// Character -> Taiwan's classes of its strokes, in order.
using ClassSequences = std::map<char32_t, std::vector<int>>;

// Reads hoek.json, an object {"<character>": "<class digits>", ...}. False
// (with a message in `error`) when the text is not such an object.
bool ParseClassSequences(const std::string& json, ClassSequences& sequences, std::string& error);
bool ReadClassSequences(const std::filesystem::path& file, ClassSequences& sequences, std::string& error);

struct DrawingFolders {
  std::filesystem::path hanzi;    // hanzi-writer-data
  std::filesystem::path kanjivg;  // @madcat/kanjivg's dist/main
};

struct LeftOut {
  uint32_t key = 0;
  char32_t code = 0;  // the canonical character
  std::string reason;
};

struct CnsSetReport {
  size_t added = 0;
  size_t splits = 0;  // strokes split in the characters added
  size_t joins = 0;   // pairs of strokes joined in them
  size_t varied = 0;         // characters added with style variants
  size_t styleVariants = 0;  // places taken by style variants in them
  std::vector<LeftOut> leftOut;
};

// Adds every key of `table` that `in` accepts.
CnsSetReport AddInCnsOrder(const CodeTable& table, bool (*in)(uint32_t), const CanonicalSingles& singles,
                           const ClassSequences& sequences, const DrawingFolders& drawings, CStrokeFileSet& set);

// One line per character left out: "<key in hex> <character> <reason>".
bool WriteLeftOut(const std::filesystem::path& file, const std::vector<LeftOut>& leftOut, std::string& error);

}  // namespace strokemake
