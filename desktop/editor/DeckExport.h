#pragma once
// Lessons taken out as UTF-8 tab-separated text that flash-card programs
// import as it is: "#separator:tab", "#html:true" and "#columns:" header
// lines, then one line per entry: written form, reading, meaning (senses
// separated by <br>; "&", "<", ">", '"' and tabs as entities) and, when
// asked, the learning weight from the lesson's state file. Every entry the
// study program loads is taken out, one without a reading with an empty
// reading field.

#include <string>
#include <string_view>
#include <vector>

#include "desktop/editor/LessonCharset.h"
#include "desktop/editor/LessonItem.h"
#include "desktop/editor/LessonLine.h"

// The entries of a lesson file's bytes, each line read by CLessonLine. The
// lines that are no entries are left out and their numbers (from 1) go
// into `skipped`.
std::vector<LessonTextEntry> ReadLessonText(std::string_view bytes, LessonEncoding encoding,
                                            std::vector<int>* skipped);

// An entry as the editor holds it: the meaning's senses are separated by "/".
LessonTextEntry EntryOfFields(std::u16string_view written, std::u16string_view reading, std::u16string_view meaning);
// The other way: the entry as the editor holds it.
CLessonItem ItemOfEntry(const LessonTextEntry& entry);

// The header lines; `weights` adds the fourth column.
std::string ExportHeader(bool weights);
// One entry's line; `weight` is written when not null.
std::string ExportLine(const LessonTextEntry& entry, const float* weight);
