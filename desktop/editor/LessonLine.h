#pragma once
// One lesson line, "written [reading] /sense/sense/", read and written in
// one place for every character set: the import writes through it, the
// export reads through it. What it writes reads back in the study program
// as exactly the entry given, by the program's own rules: the written form
// is all double-byte characters, the reading double-byte characters and
// '/' (between alternatives), the meaning single-byte text (printable
// ASCII and tabs); for Deckwright, every field at most kMostFieldUnits long
// as it holds them. What breaks a rule is named, never written. Deckwright's
// own lessons are split and joined here too (SplitSaved, JoinSaved), by
// the editor's rule that saved files rely on.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/editor/LessonCharset.h"
#include "desktop/editor/LessonItem.h"

struct LessonTextEntry {
  std::u32string written, reading;
  std::vector<std::u32string> senses;  // an empty meaning is one empty sense
};

enum class LessonField { kWritten, kReading, kMeaning };

// The fields of a line Deckwright saved, as it reads them back (views into the line).
struct SavedLineFields {
  std::u16string_view written, reading, meaning;
};
enum class SavedLineKind { kEntry, kNoEntry, kTooLong };

// Why an entry cannot be written: the field, the sense (meaning only), the
// character's place in it and the character (0 when the field as a whole
// is at fault), with the reason.
struct LessonLineFault {
  LessonField field = LessonField::kWritten;
  size_t sense = 0;
  size_t index = 0;
  char32_t character = 0;
  std::string why;
};

// "U+5653 '噓'" for messages.
std::string DescribeCodePoint(char32_t c);

class CLessonLine {
 public:
  explicit CLessonLine(CLessonCharset& charset) : charset_(charset) {}

  // Refuses fields longer than `units` UTF-16 units (0: as long as the
  // study program reads them, which is any length).
  void LimitFields(size_t units) { mostUnits_ = units; }

  // Appends the entry's line with its CR LF to `out`; false, with `fault`
  // set and `out` untouched, when the line would not read back as the entry.
  bool Write(const LessonTextEntry& entry, std::string* out, LessonLineFault* fault);

  // The entry of one line (without its line end), as the study program
  // loads it; a line without "[reading]" has an empty reading. False for a
  // line that is no entry.
  bool Read(std::string_view line, LessonTextEntry* entry);

  // Deckwright's own lessons keep the meaning whole and are read by its own
  // rule, which saved files rely on: the written form ends at the first
  // space, the reading runs from the first '[' to the first ']' after it,
  // the meaning from the next '/' to the last. The line is already decoded;
  // kTooLong when a field is longer than kMostFieldUnits.
  static SavedLineKind SplitSaved(std::u16string_view line, SavedLineFields* fields);
  // Replaces `line` by the saved line of three encoded fields, without its line end.
  static void JoinSaved(std::string_view written, std::string_view reading, std::string_view meaning,
                        std::string& line);
  // The longest line JoinSaved makes of fields within the limit, at most two bytes a unit.
  static constexpr size_t kMostSavedLineBytes = 3 * 2 * kMostFieldUnits + 6;

 private:
  bool WriteLine(const LessonTextEntry& entry, LessonLineFault* fault);
  bool AppendField(std::u32string_view text, LessonField field, size_t sense, LessonLineFault* fault);
  // The escape into (out of) two-byte text a JIS line needs here, through a cursor or onto the line.
  void DoubleByte(char*& to);
  void SingleByte(char*& to);
  void SingleByte();
  std::u32string DecodeField(std::string_view bytes);

  CLessonCharset& charset_;
  std::string* out_ = nullptr;  // the line being written
  size_t mostUnits_ = 0;
  std::string skeleton_;  // Read's copy of the line's structure, its room kept from line to line
  bool doubleByte_ = false;
};
