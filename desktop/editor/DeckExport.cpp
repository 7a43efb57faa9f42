/*
 * Converts lesson text to entries and writes entries as tab-separated export lines. ReadLessonText
 * gives each line of a lesson's bytes to CLessonLine. EntryOfFields and ItemOfEntry move an entry
 * to and from the editor's three UTF-16 strings, splitting or joining senses at '/'. ExportHeader
 * and ExportLine produce the header and one escaped line per entry.
 */
#include "desktop/editor/DeckExport.h"

#include <cstdio>

#include "platform/fileio/UtfText.h"

namespace {

void AppendEscaped(std::string& out, const std::u32string& text) {
  for (char32_t c : text) {
    switch (c) {
      case U'&': out += "&amp;"; break;
      case U'<': out += "&lt;"; break;
      case U'>': out += "&gt;"; break;
      // A quote at a field's start would open a quoted field.
      case U'"': out += "&quot;"; break;
      // A raw tab would split the field into two columns, since tab is the separator the header
      // declares.
      case U'\t': out += "&#9;"; break;
      default: fileio::AppendUtf8(out, c);
    }
  }
}

}  // namespace

std::vector<LessonTextEntry> ReadLessonText(std::string_view bytes, LessonEncoding encoding,
                                            std::vector<int>* skipped) {
  CLessonCharset charset(encoding);
  CLessonLine reader(charset);
  std::vector<LessonTextEntry> entries;
  int number = 0;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    // A final newline leaves start at size(), so no empty last line is read.
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines, a lone "\r" among them, are passed over silently but still counted, so numbers
    // in `skipped` match the file's lines.
    if (line.empty()) continue;
    LessonTextEntry entry;
    if (reader.Read(line, &entry)) {
      entries.push_back(std::move(entry));
    } else if (skipped) {
      skipped->push_back(number);
    }
  }
  return entries;
}

LessonTextEntry EntryOfFields(std::u16string_view written, std::u16string_view reading, std::u16string_view meaning) {
  LessonTextEntry entry{fileio::CharactersOfUtf16(written), fileio::CharactersOfUtf16(reading), {}};
  const std::u32string senses = fileio::CharactersOfUtf16(meaning);
  size_t start = 0;
  for (;;) {
    const size_t slash = senses.find(U'/', start);
    // Every piece is kept, empty ones too: "a//b" gives "a", "", "b", and an empty meaning gives
    // one empty sense; at the last piece slash is npos and substr takes the rest.
    entry.senses.push_back(senses.substr(start, slash - start));
    if (slash == std::u32string::npos) break;
    start = slash + 1;
  }
  return entry;
}

CLessonItem ItemOfEntry(const LessonTextEntry& entry) {
  auto utf16 = [](std::u32string_view text, std::u16string& out) {
    for (char32_t c : text) fileio::AppendUtf16(out, c);
  };
  std::u16string written, reading, meaning;
  utf16(entry.written, written);
  utf16(entry.reading, reading);
  for (size_t i = 0; i < entry.senses.size(); ++i) {
    // Senses rejoin with '/', the inverse of EntryOfFields' split.
    if (i) meaning.push_back(u'/');
    utf16(entry.senses[i], meaning);
  }
  CLessonItem item;
  item.m_szKanji.Assign(written);
  item.m_szReading.Assign(reading);
  item.m_szMeaning.Assign(meaning);
  return item;
}

std::string ExportHeader(bool weights) {
  return std::string("#separator:tab\n#html:true\n#columns:Written\tReading\tMeaning") + (weights ? "\tWeight" : "") +
         "\n";
}

std::string ExportLine(const LessonTextEntry& entry, const float* weight) {
  std::string line;
  AppendEscaped(line, entry.written);
  line += '\t';
  AppendEscaped(line, entry.reading);
  line += '\t';
  for (size_t i = 0; i < entry.senses.size(); ++i) {
    if (i) line += "<br>";
    AppendEscaped(line, entry.senses[i]);
  }
  if (weight) {
    char text[32];
    // %g writes 0.5 as "0.5" and keeps six significant digits.
    std::snprintf(text, sizeof text, "\t%g", static_cast<double>(*weight));
    line += text;
  }
  return line + "\n";
}
