#include "desktop/editor/DeckExport.h"

#include <algorithm>
#include <cstdio>

#include "desktop/editor/DeckText.h"

namespace {

constexpr char32_t kUnknown = 0xFFFD;

// The characters of one field's bytes: ASCII bytes as themselves, pairs of
// the set as their character, JIS escape sequences switching between the two.
std::u32string DecodeField(std::string_view bytes, CLessonCharset& charset, bool jis) {
  std::u32string out;
  bool doubleByte = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (jis && b == 0x1B && i + 2 < bytes.size()) {
      const char a = bytes[i + 1], c = bytes[i + 2];
      if (a == '$' && (c == 'B' || c == '@')) doubleByte = true;
      if (a == '(') doubleByte = false;
      i += 2;
      continue;
    }
    if (jis && doubleByte && i + 1 < bytes.size()) {
      const char32_t c = charset.FromBytes(static_cast<unsigned char>(b | 0x80),
                                           static_cast<unsigned char>(bytes[i + 1] | 0x80));
      out.push_back(c ? c : kUnknown);
      ++i;
    } else if (b >= 0x80 && i + 1 < bytes.size()) {
      const char32_t c = charset.FromBytes(b, static_cast<unsigned char>(bytes[i + 1]));
      out.push_back(c ? c : kUnknown);
      ++i;
    } else {
      out.push_back(b < 0x80 ? b : kUnknown);
    }
  }
  return out;
}

// A double-byte set's trail byte may equal an ASCII byte (Big5's 0x40 to
// 0x7E), so a line's structure is found in its skeleton: a copy in which
// every byte of a double-byte character or escape sequence is NUL.
std::string Skeleton(std::string_view line, bool jis) {
  std::string skeleton(line);
  bool doubleByte = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(line[i]);
    if (jis && b == 0x1B && i + 2 < line.size()) {
      doubleByte = line[i + 1] == '$';
      skeleton.replace(i, 3, 3, '\0');
      i += 2;
    } else if ((jis && doubleByte) || b >= 0x80) {
      skeleton.replace(i, std::min<size_t>(2, line.size() - i), std::min<size_t>(2, line.size() - i), '\0');
      ++i;
    }
  }
  return skeleton;
}

bool ParseLine(std::string_view line, CLessonCharset& charset, bool jis, LessonTextEntry* entry) {
  const std::string skeleton = Skeleton(line, jis);
  const size_t open = skeleton.find(" [");
  if (open == std::string::npos || open == 0) return false;
  const size_t close = skeleton.find("] /", open + 2);
  const size_t last = skeleton.rfind('/');
  if (close == std::string::npos || last == std::string::npos || last < close + 2) return false;
  entry->written = DecodeField(line.substr(0, open), charset, jis);
  entry->reading = DecodeField(line.substr(open + 2, close - open - 2), charset, jis);
  entry->senses.clear();
  const size_t end = std::max(last, close + 3);
  for (size_t start = close + 3;;) {
    const size_t slash = std::min(skeleton.find('/', start), end);
    entry->senses.push_back(DecodeField(line.substr(start, slash - start), charset, jis));
    if (slash == end) break;
    start = slash + 1;
  }
  return true;
}

void AppendEscaped(std::string& out, const std::u32string& text) {
  for (char32_t c : text) {
    switch (c) {
      case U'&': out += "&amp;"; break;
      case U'<': out += "&lt;"; break;
      case U'>': out += "&gt;"; break;
      case U'\t': out += "&#9;"; break;
      default: AppendUtf8(out, c);
    }
  }
}

}  // namespace

std::vector<LessonTextEntry> ReadLessonText(std::string_view bytes, LessonEncoding encoding,
                                            std::vector<int>* skipped) {
  CLessonCharset charset(encoding);
  const bool jis = encoding == LessonEncoding::kJis;
  std::vector<LessonTextEntry> entries;
  int number = 0;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    LessonTextEntry entry;
    if (ParseLine(line, charset, jis, &entry)) {
      entries.push_back(std::move(entry));
    } else if (skipped) {
      skipped->push_back(number);
    }
  }
  return entries;
}

namespace {

std::u32string Characters(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    out.push_back(c);
  }
  return out;
}

}  // namespace

LessonTextEntry EntryOfFields(std::u16string_view written, std::u16string_view reading, std::u16string_view meaning) {
  LessonTextEntry entry{Characters(written), Characters(reading), {}};
  const std::u32string senses = Characters(meaning);
  size_t start = 0;
  for (;;) {
    const size_t slash = senses.find(U'/', start);
    entry.senses.push_back(senses.substr(start, slash - start));
    if (slash == std::u32string::npos) break;
    start = slash + 1;
  }
  return entry;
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
    std::snprintf(text, sizeof text, "\t%g", static_cast<double>(*weight));
    line += text;
  }
  return line + "\n";
}
