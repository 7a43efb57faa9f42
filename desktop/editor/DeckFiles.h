#pragma once
// Import and export as whole files, shared by bmtool and Deckwright: the
// text is read whole, the lesson is written to a fresh file beside the
// target and put in place only when complete, so a failed import leaves
// nothing, and an import that would write no entry writes nothing.

#include <string>
#include <vector>

#include "desktop/editor/DeckImport.h"

struct ImportRequest {
  std::wstring input;
  std::wstring output;        // its extension chooses the character set
  ImportOptions options;      // skipBad also leaves out the lines with problems instead of failing
  bool replace = false;       // an existing output may be replaced (never a read-only one)
};

struct ImportOutcome {
  bool written = false;
  int entries = 0;
  std::vector<std::string> messages;  // every problem, one line each, then what became of the output
};

ImportOutcome ImportDeckFile(const ImportRequest& request);

// The export of one lesson file (its header lines only when `header`); the
// state file's weights when `weights`. False with `problem` set when the
// lesson cannot be read or its state file does not match it; lines that
// are no entries are named in `messages`.
bool ExportLessonFile(const std::wstring& lesson, bool header, bool weights, std::string* text,
                      std::vector<std::string>* messages);
