/*
 * Reads Taiwan's stroke-class sequences from a JSON object that maps one character to a string of
 * class digits, then adds characters from a code table to a stroke file set in those orders.
 * AddInCnsOrder takes each table key that `in` accepts and maps it to its canonical code to find
 * the sequence. It tries the hanzi-writer drawing, then the KanjiVG one, passing each through
 * PutInSequenceOrder, and keeps the best ordered result. Each character not added gets a reason,
 * and WriteLeftOut writes these one per line.
 */
#include "tools/strokemake/CnsSets.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/strokemake/CnsOrder.h"
#include "tools/strokemake/StrokeSources.h"

namespace strokemake {

namespace {

// The code points of a UTF-8 text; false for a malformed one.
bool DecodeUtf8(const std::string& text, std::u32string& out) {
  // The lead byte sets how many continuation bytes follow, and each continuation byte adds six
  // bits. For example, a lead 1110xxxx keeps 4 bits and takes two more bytes, so the code point
  // has 4+6+6 = 16 bits.
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, code = lead & 0x07;
    } else {
      return false;
    }
    // This rejects a sequence cut short by the end of the text. For a one-byte character, extra is
    // 0 and i is already below the size, so the check always passes.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    out += code;
    i += extra + 1;
  }
  return true;
}

// A JSON string without escapes, which hoek.json does not use; false at
// anything else.
bool ReadPlainString(const std::string& json, size_t& pos, std::string& value) {
  // Escapes are refused, so the first quote after the opening one must close the string. pos moves
  // past the string only when the read succeeds.
  if (pos >= json.size() || json[pos] != '"') return false;
  const size_t close = json.find('"', pos + 1);
  if (close == std::string::npos) return false;
  value = json.substr(pos + 1, close - pos - 1);
  if (value.find('\\') != std::string::npos) return false;
  pos = close + 1;
  return true;
}

void SkipSpace(const std::string& json, size_t& pos) {
  while (pos < json.size() && (json[pos] == ' ' || json[pos] == '\n' || json[pos] == '\r' || json[pos] == '\t'))
    ++pos;
}

// Gives one entry per stroke for error reasons: the primary digit, or '?' when the stroke fits no
// class, then any other accepted classes. For example, a stroke of primary 4 that also accepts 2
// reads "4/2".
std::string DescribeClasses(const CharacterShape& shape) {
  std::string text;
  for (const Polyline& line : shape) {
    const StrokeClasses c = ClassifyStroke(line);
    if (!text.empty()) text += ' ';
    text += c.primary == 0 ? '?' : static_cast<char>('0' + c.primary);
    bool first = true;
    for (int k = 1; k <= 5; ++k) {
      if (k == c.primary || !c.Accepts(k)) continue;
      text += first ? '/' : ',';
      text += static_cast<char>('0' + k);
      first = false;
    }
  }
  return text;
}

std::string Digits(const std::vector<int>& sequence) {
  std::string text;
  for (int c : sequence) text += static_cast<char>('0' + c);
  return text;
}

// One source to try: its name for the reasons text, the file expected for the character, and the
// reader that loads it.
struct Drawing {
  const char* source;
  std::filesystem::path file;
  bool (*read)(const std::filesystem::path&, CharacterShape&, std::string&);
};

}  // namespace

// Every key must decode to exactly one code point, and every value must be valid class digits. A
// repeated character keeps its last value. A comma before the closing brace is accepted, but an
// object with no entries fails.
bool ParseClassSequences(const std::string& json, ClassSequences& sequences, std::string& error) {
  sequences.clear();
  size_t pos = 0;
  SkipSpace(json, pos);
  if (pos >= json.size() || json[pos] != '{') {
    error = "not a JSON object";
    return false;
  }
  ++pos;
  for (;;) {
    SkipSpace(json, pos);
    if (pos < json.size() && json[pos] == '}') break;
    std::string key, digits;
    std::u32string character;
    std::vector<int> classes;
    // Keeps the entry's starting byte so that both key and value errors point at the entry.
    const size_t at = pos;
    if (!ReadPlainString(json, pos, key)) {
      error = "expected a character at byte " + std::to_string(at);
      return false;
    }
    SkipSpace(json, pos);
    if (pos >= json.size() || json[pos++] != ':') {
      error = "expected ':' at byte " + std::to_string(pos);
      return false;
    }
    SkipSpace(json, pos);
    if (!ReadPlainString(json, pos, digits) || !DecodeUtf8(key, character) || character.size() != 1 ||
        !ParseClassSequence(digits, classes)) {
      error = "not a character and its class digits at byte " + std::to_string(at);
      return false;
    }
    sequences[character[0]] = std::move(classes);
    SkipSpace(json, pos);
    if (pos < json.size() && json[pos] == ',') {
      ++pos;
      continue;
    }
    if (pos < json.size() && json[pos] == '}') break;
    error = "expected ',' or '}' at byte " + std::to_string(pos);
    return false;
  }
  if (sequences.empty()) {
    error = "no sequences";
    return false;
  }
  return true;
}

bool ReadClassSequences(const std::filesystem::path& file, ClassSequences& sequences, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!ParseClassSequences(text.str(), sequences, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

// Order of preference: an ordered result beats one that is not, a result without far moves beats
// one with them, and among results alike in that, fewer style variants wins. On a tie, the earlier
// source, hanzi-writer, is kept.
CnsSetReport AddInCnsOrder(const CodeTable& table, bool (*in)(uint32_t), const CanonicalSingles& singles,
                           const ClassSequences& sequences, const DrawingFolders& drawings, CStrokeFileSet& set) {
  CnsSetReport report;
  for (const auto& [key, listed] : table) {
    if (!in(key)) continue;
    const char32_t code = Canonical(singles, listed);
    const auto sequence = sequences.find(code);
    if (sequence == sequences.end()) {
      report.leftOut.push_back({key, code, "no stroke sequence in hoek.json"});
      continue;
    }
    const Drawing tries[] = {{"hanzi-writer", drawings.hanzi / HanziFileName(code), ReadHanziWriter},
                             {"KanjiVG", drawings.kanjivg / KanjiVgFileName(code), ReadKanjiVg}};
    std::string reasons;
    // A drawing whose classes match exactly wins over one that needs style
    // variants, whichever source it comes from; then the fewer variants.
    // Strokes moved far to match are the last resort, a constructed order.
    OrderedShape chosen;
    for (const Drawing& drawing : tries) {
      std::error_code ec;
      // A missing file, or one whose status cannot be read, is skipped without throwing and is not
      // named in the reasons.
      if (!std::filesystem::is_regular_file(drawing.file, ec)) continue;
      if (!reasons.empty()) reasons += "; ";
      reasons += drawing.source;
      CharacterShape shape;
      std::string error;
      if (!drawing.read(drawing.file, shape, error)) {
        reasons += ": unreadable (" + error + ")";
        continue;
      }
      OrderedShape ordered = PutInSequenceOrder(shape, sequence->second);
      if (ordered.outcome == OrderOutcome::kOrdered) {
        if (chosen.outcome != OrderOutcome::kOrdered || (chosen.movedFar && !ordered.movedFar) ||
            (chosen.movedFar == ordered.movedFar && ordered.styleVariants < chosen.styleVariants))
          chosen = std::move(ordered);
        // An exact match in the drawing's own order cannot be beaten, so the remaining source is
        // not read.
        if (chosen.styleVariants == 0 && !chosen.movedFar) break;
      } else if (ordered.outcome == OrderOutcome::kCountDiffers) {
        reasons += ": stroke count differs, " + std::to_string(shape.size()) + " drawn against " +
                   std::to_string(sequence->second.size()) + ", and no split or join matches";
      } else {
        reasons += ": classes cannot be matched, drawn " + DescribeClasses(shape) + " against " +
                   Digits(sequence->second);
      }
    }
    // The counts are copied first because chosen.shape is moved into the set on the next line. If
    // set.Add refuses the shape, the character is left out with only the reasons gathered from the
    // sources.
    const int splits = chosen.splits, joins = chosen.joins, variants = chosen.styleVariants;
    const bool added = chosen.outcome == OrderOutcome::kOrdered && set.Add(key, std::move(chosen.shape));
    if (added) {
      ++report.added;
      report.splits += static_cast<size_t>(splits);
      report.joins += static_cast<size_t>(joins);
      report.styleVariants += static_cast<size_t>(variants);
      if (variants > 0) ++report.varied;
    } else {
      // When neither source file exists, reasons is empty and the reason given is "no drawing".
      report.leftOut.push_back({key, code, reasons.empty() ? std::string("no drawing") : reasons});
    }
  }
  return report;
}

// If creating the directories fails, the error is ignored here and shows up when the file fails to
// open.
bool WriteLeftOut(const std::filesystem::path& file, const std::vector<LeftOut>& leftOut, std::string& error) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot create " + file.string();
    return false;
  }
  for (const LeftOut& entry : leftOut) {
    char key[16];
    // The key is padded to at least four lowercase hex digits. A 16-byte buffer holds any unsigned
    // value, which needs at most 8 digits.
    std::snprintf(key, sizeof key, "%04x", static_cast<unsigned>(entry.key));
    out << key << ' ' << Utf8(entry.code) << ' ' << entry.reason << '\n';
  }
  // The stream is checked again after close so that a failed final flush is still reported.
  out.close();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace strokemake
