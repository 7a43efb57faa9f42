#pragma once
// A deck read from text (DeckText) made into lesson lines, exactly as
// Deckwright writes them: "written [reading] /sense/sense/" with CR LF, in
// the lesson's character set. Nothing is silently wrong: a character the
// set cannot hold, an empty written form or meaning and a missing column
// are reported with the input's line, the column and the character.

#include <string>
#include <string_view>
#include <vector>

#include "desktop/editor/DeckText.h"
#include "desktop/editor/LessonCharset.h"

// Which input column (from 1) holds each field.
struct ImportColumns {
  int written = 1;
  int reading = 2;
  int meaning = 3;
};

// "2,1,3": written form, reading, meaning; false for anything else.
bool ParseImportColumns(const std::string& text, ImportColumns* columns);

struct ImportProblem {
  int line = 0;
  int column = 0;
  std::string what;  // "U+5653 '噓' has no form in the lesson's character set", ...
};

struct ImportResult {
  std::string bytes;  // the lesson's lines
  int entries = 0;
  std::vector<ImportProblem> problems;  // every line with a problem is left out
};

ImportResult ImportDeck(const DeckText& deck, const ImportColumns& columns, LessonEncoding encoding);
// Reads and imports the text in one pass, never holding the whole deck;
// false (with `text`'s badLine and problem set) when it is no Unicode text.
bool ImportDeckBytes(std::string_view bytes, const ImportColumns& columns, LessonEncoding encoding,
                     ImportResult* result, DeckText* text);

// "line 4, column 1: ..." for messages.
std::string DescribeImportProblem(const ImportProblem& problem);

// The senses of a meaning field: in HTML, tags removed, <br>, <div> and line
// breaks separate senses, entities decoded; in plain text ";" and line
// breaks separate them. Senses are trimmed of spaces; empty ones go.
std::vector<std::u32string> MeaningSenses(const std::u32string& field, bool html);
// A written form or reading field as plain text (tags removed and entities
// decoded in HTML).
std::u32string PlainField(const std::u32string& field, bool html);
