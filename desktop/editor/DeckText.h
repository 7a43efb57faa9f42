#pragma once
// A deck as other flash-card programs and spreadsheets write it: UTF-8
// (with or without a byte-order mark) or UTF-16 with its mark; one record
// a line, fields separated by tabs, commas or semicolons, quoted fields as
// spreadsheets write them (a quote doubled inside, line breaks allowed);
// header lines at the top ("#separator:tab", "#html:true", "#columns:...",
// other "#" lines skipped).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct DeckRecord {
  int line = 0;  // the line of the input where the record starts, from 1
  std::vector<std::u32string> fields;
};

struct DeckText {
  char32_t separator = U'\t';
  bool html = false;  // fields hold HTML ("#html:true")
  std::vector<DeckRecord> records;
  // Text that is no Unicode text: the line where it stands and what is wrong.
  int badLine = 0;
  std::string problem;
};

// Reads `bytes`; false (with badLine and problem set) when they are not
// UTF-8 or UTF-16 text or a quote is left open.
bool ReadDeckText(std::string_view bytes, DeckText* text);

// The same, handing each record to `onRecord` as soon as it is read instead
// of keeping it (the record is reused for the next one), so that a large
// deck is never held whole; `text` receives the header and any problem.
bool ReadDeckRecords(std::string_view bytes, DeckText* text, const std::function<void(const DeckRecord&)>& onRecord);

void AppendUtf8(std::string& out, char32_t c);
std::string Utf8Of(std::u32string_view text);
