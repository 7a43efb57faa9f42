#pragma once
// A deck as other flash-card programs and spreadsheets write it: UTF-8
// (with or without a byte-order mark) or UTF-16 with its mark; one record
// a line (lines end in LF, CR LF or CR alone), fields separated by tabs,
// commas or semicolons, quoted fields as spreadsheets write them (a quote
// doubled inside, line breaks allowed); the header lines a flash-card
// program writes at the top ("#separator:Tab", "#html:true", "#columns:...",
// "#guid column:1", "#notetype column:2", "#deck column:3", "#tags column:4",
// "#tags:...", "#deck:...", "#notetype:..."). A line starting with '#' that
// is none of these is a record.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where a character stands in the input: its line and its place in the
// line, in characters, both from 1.
struct DeckPlace {
  int line = 0;
  int column = 0;
};

struct DeckFieldPlace {
  DeckPlace start;      // of the field's first character, its opening quote if it has one
  bool quoted = false;  // a quote doubled inside stands for one
};

struct DeckRecord {
  int line = 0;  // the line of the input where the record starts, from 1
  std::vector<std::u32string> fields;
  std::vector<DeckFieldPlace> places;  // one per field kept
  size_t columns = 0;                  // the fields on the line, those not kept included
};

// The input's place of character `index` of field `field`.
DeckPlace PlaceInField(const DeckRecord& record, size_t field, size_t index);

// Text that cannot be read: where it is and what is wrong; for bytes that
// are no UTF-8 (or UTF-16), their offset in the file and the bytes in hex.
struct DeckTextProblem {
  DeckPlace place;
  long long byte = -1;  // -1 where no byte is at fault (a quote left open)
  std::string bytes;    // "BF E5"
  std::string what;
};

// "line 2, column 1, byte 14 (BF E5): ..." for messages.
std::string DescribeDeckTextProblem(const DeckTextProblem& problem);

struct DeckText {
  char32_t separator = U'\t';
  bool html = false;                      // fields hold HTML ("#html:true")
  std::vector<std::u32string> columnNames;  // as "#columns:" names them
  // The columns (from 1) that the flash-card program keeps for itself: the
  // note's id, note type, deck and tags. They are never card fields.
  std::vector<int> programColumns;
  std::vector<DeckRecord> records;  // ReadDeckText only
  DeckTextProblem problem;          // what stopped the reading
  std::vector<DeckTextProblem> skipped;  // lines left out with skipUndecodable
};

struct DeckReadOptions {
  // Leave out a line that is no Unicode text (reported in `skipped`)
  // instead of stopping there.
  bool skipUndecodable = false;
  // Fields past this many on a line are read and counted but not kept, so
  // that a line of nothing but separators costs no memory.
  size_t keepFields = static_cast<size_t>(-1);
};

// Reads `bytes`; false (with `problem` set) when they are not UTF-8 or
// UTF-16 text, a quote is left open or a header names no separator.
bool ReadDeckText(std::string_view bytes, DeckText* text);

// The same, handing each record to `onRecord` as soon as it is read instead
// of keeping it (the record is reused for the next one), so that a large
// deck is never held whole; `text` receives the header and any problem.
bool ReadDeckRecords(std::string_view bytes, const DeckReadOptions& options, DeckText* text,
                     const std::function<void(const DeckRecord&)>& onRecord);
