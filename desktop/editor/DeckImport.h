#pragma once
// A deck read from text (DeckText) made into lesson lines (LessonLine):
// each record's fields become a written form, a reading and a meaning,
// brought to the lesson's forms where a faithful one exists (LessonTextFold)
// and written only when they read back in the study program as exactly
// that card. Everything else is reported with the input's line and column,
// the character and why.

#include <string>
#include <string_view>
#include <vector>

#include "desktop/editor/DeckText.h"
#include "desktop/editor/LessonCharset.h"
#include "desktop/editor/LessonLine.h"

// Which card field (from 1) holds each part; the columns that a flash-card
// program keeps for itself (note id, note type, deck, tags) are not counted.
struct ImportColumns {
  int written = 1;
  int reading = 2;  // 0: the deck has no reading
  int meaning = 3;
};

// "2,1,3": written form, reading, meaning; "1,-,2" for a deck without
// readings; false for anything else.
bool ParseImportColumns(const std::string& text, ImportColumns* columns);

enum class HeaderRow {
  kDetect,  // the first record is one when its fields name columns ("word,reading,meaning")
  kYes,
  kNo
};

struct ImportOptions {
  ImportColumns columns;
  bool columnsGiven = false;  // else names in "#columns:" or a header row choose them
  HeaderRow header = HeaderRow::kDetect;
  bool skipBad = false;       // leave out lines that are no Unicode text and read on
  bool keepEntries = false;   // hand the entries back too (Deckwright takes them so)
  size_t mostFieldUnits = 0;  // refuse longer fields (Deckwright's limit); 0: none, as in the study program
};

struct ImportProblem {
  DeckPlace place;
  int field = 0;        // the card field (from 1) at fault; 0 for the line
  long long byte = -1;  // for text that is no Unicode: its offset in the file and bytes
  std::string bytes;
  std::string what;  // "U+5653 '噓' has no two-byte form in the lesson's character set", ...
};

struct ImportResult {
  std::string bytes;  // the lesson's lines
  int entries = 0;
  std::vector<LessonTextEntry> kept;    // with keepEntries: the entries written, in order
  std::vector<ImportProblem> problems;  // every line with a problem is left out
  bool headerRow = false;               // the first record named the columns
};

ImportResult ImportDeck(const DeckText& deck, const ImportOptions& options, LessonEncoding encoding);
// Reads and imports the text in one pass, never holding the whole deck;
// false (with `text`'s problem set) when it is no Unicode text and lines
// may not be left out, or a header cannot be read.
bool ImportDeckBytes(std::string_view bytes, const ImportOptions& options, CLessonCharset& charset,
                     ImportResult* result, DeckText* text);
bool ImportDeckBytes(std::string_view bytes, const ImportOptions& options, LessonEncoding encoding,
                     ImportResult* result, DeckText* text);

// "line 4, column 7 (field 1): ..." for messages.
std::string DescribeImportProblem(const ImportProblem& problem);

// The senses of a meaning field: in HTML, tags removed (the contents of
// <style> and <script> too), <br> separates senses, a block (<div>, <p>,
// <li>) starts a new one, entities decoded; in plain text ";" and line
// breaks separate them, and empty senses go. Senses are trimmed of spaces;
// "[sound:...]" goes everywhere.
std::vector<std::u32string> MeaningSenses(const std::u32string& field, bool html);
// A written form or reading field as plain text (tags removed and entities
// decoded in HTML).
std::u32string PlainField(const std::u32string& field, bool html);
// A written form with its furigana ("漢字[かんじ]", "日本[にほん] 語[ご]"): the
// written form and the reading it spells; false when it has none.
bool SplitFurigana(const std::u32string& text, std::u32string* written, std::u32string* reading);
