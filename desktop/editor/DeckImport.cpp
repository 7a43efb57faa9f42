#include "desktop/editor/DeckImport.h"

#include <cstdio>
#include <string_view>

#include "platform/helpfile/HtmlEntity.h"

namespace {

constexpr char32_t kSenseBreak = U'\n';

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == 0x3000 || c == 0xA0; }

std::u32string Trim(const std::u32string& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsSpace(text[first])) ++first;
  while (last > first && IsSpace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::u32string Lower(std::u32string text) {
  for (char32_t& c : text)
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
  return text;
}

// HTML to text in which kSenseBreak stands for each <br>, <div>, </div>,
// <p> and line break; `breaks` false turns them into spaces instead.
std::u32string HtmlText(const std::u32string& html, bool breaks) {
  std::u32string out;
  for (size_t i = 0; i < html.size(); ++i) {
    const char32_t c = html[i];
    if (c == U'<') {
      const size_t end = html.find(U'>', i);
      if (end == std::u32string::npos) {
        out.append(html, i, std::u32string::npos);
        break;
      }
      std::u32string tag = Lower(html.substr(i + 1, end - i - 1));
      if (!tag.empty() && tag[0] == U'/') tag.erase(0, 1);
      const size_t nameEnd = tag.find_first_of(U" \t\r\n/");
      const std::u32string name = tag.substr(0, nameEnd);
      if (name == U"br" || name == U"div" || name == U"p" || name == U"li") out.push_back(breaks ? kSenseBreak : U' ');
      i = end;
    } else if (c == U'&') {
      const size_t end = html.find(U';', i);
      const char32_t value = end != std::u32string::npos && end - i <= 10
                                 ? helpfile::HtmlEntityValue(std::u32string_view(html).substr(i + 1, end - i - 1))
                                 : 0;
      if (value) {
        out.push_back(value);
        i = end;
      } else {
        out.push_back(c);
      }
    } else if (c == U'\n') {
      out.push_back(breaks ? kSenseBreak : U' ');
    } else if (c != U'\r') {
      out.push_back(c);
    }
  }
  return out;
}

std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  std::string out = text;
  if (c >= 0x20 && c != 0x7F) {
    out += " '";
    AppendUtf8(out, c);
    out += "'";
  }
  return out;
}

// Writes one line's fields; the first character the lesson cannot hold is
// reported instead.
class LineWriter {
 public:
  LineWriter(CLessonCharset& charset, LessonEncoding encoding) : charset_(charset), jis_(encoding == LessonEncoding::kJis) {}

  // Appends `text`; false with `bad` set at the first character without a form.
  bool Append(const std::u32string& text, char32_t* bad) {
    for (char32_t c : text) {
      if (c < 0x80) {
        if (c < 0x20 || c == 0x7F) {
          *bad = c;
          return false;
        }
        SingleByte();
        line_.push_back(static_cast<char>(c));
        continue;
      }
      unsigned char bytes[2];
      if (!charset_.ToBytes(c, bytes)) {
        *bad = c;
        return false;
      }
      DoubleByte();
      line_.push_back(static_cast<char>(jis_ ? bytes[0] & 0x7F : bytes[0]));
      line_.push_back(static_cast<char>(jis_ ? bytes[1] & 0x7F : bytes[1]));
    }
    return true;
  }
  void Ascii(const char* text) {
    SingleByte();
    line_ += text;
  }
  std::string Take() {
    SingleByte();
    return std::move(line_);
  }

 private:
  // JIS lessons switch between the two sets with escape sequences.
  void DoubleByte() {
    if (jis_ && !doubleByte_) line_ += "\x1B$B";
    doubleByte_ = true;
  }
  void SingleByte() {
    if (jis_ && doubleByte_) line_ += "\x1B(B";
    doubleByte_ = false;
  }

  CLessonCharset& charset_;
  bool jis_;
  bool doubleByte_ = false;
  std::string line_;
};

struct Fields {
  std::u32string written, reading;
  std::vector<std::u32string> senses;
};

bool TakeFields(const DeckRecord& record, const ImportColumns& columns, bool html, Fields* fields,
                ImportProblem* problem) {
  const int needed[] = {columns.written, columns.reading, columns.meaning};
  for (int column : needed) {
    if (column > static_cast<int>(record.fields.size())) {
      *problem = {record.line, column, "the line has no column " + std::to_string(column)};
      return false;
    }
  }
  fields->written = Trim(PlainField(record.fields[columns.written - 1], html));
  fields->reading = Trim(PlainField(record.fields[columns.reading - 1], html));
  fields->senses = MeaningSenses(record.fields[columns.meaning - 1], html);
  if (fields->written.empty()) {
    *problem = {record.line, columns.written, "the written form is empty"};
    return false;
  }
  if (fields->senses.empty()) {
    *problem = {record.line, columns.meaning, "the meaning is empty"};
    return false;
  }
  return true;
}

// The lesson line of one record, or the problem that keeps it out.
bool WriteLine(const Fields& fields, const ImportColumns& columns, int line, CLessonCharset& charset,
               LessonEncoding encoding, std::string* out, ImportProblem* problem) {
  LineWriter writer(charset, encoding);
  char32_t bad = 0;
  // A control character or bracket would break the line; others lack a form in the set.
  auto fail = [&](int column) {
    *problem = {line, column,
                CodePoint(bad) + (bad < 0x80 ? " cannot stand in a lesson line here"
                                             : " has no form in the lesson's character set")};
    return false;
  };
  const struct {
    const std::u32string& text;
    int column;
  } brackets[] = {{fields.written, columns.written}, {fields.reading, columns.reading}};
  for (const auto& field : brackets) {
    const size_t at = field.text.find_first_of(U"[]");
    if (at == std::u32string::npos) continue;
    bad = field.text[at];
    return fail(field.column);
  }
  if (!writer.Append(fields.written, &bad)) return fail(columns.written);
  writer.Ascii(" [");
  if (!writer.Append(fields.reading, &bad)) return fail(columns.reading);
  writer.Ascii("] /");
  for (const std::u32string& sense : fields.senses) {
    if (!writer.Append(sense, &bad)) return fail(columns.meaning);
    writer.Ascii("/");
  }
  writer.Ascii("\r\n");
  *out += writer.Take();
  return true;
}

}  // namespace

bool ParseImportColumns(const std::string& text, ImportColumns* columns) {
  int values[3] = {0, 0, 0};
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    size_t digits = 0;
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 3) {
      value = value * 10 + (text[at++] - '0');
      ++digits;
    }
    if (digits == 0 || value < 1) return false;
    values[i] = value;
    if (i < 2 && (at >= text.size() || text[at++] != ',')) return false;
  }
  if (at != text.size()) return false;
  *columns = ImportColumns{values[0], values[1], values[2]};
  return true;
}

std::u32string PlainField(const std::u32string& field, bool html) {
  const bool markup = html && field.find_first_of(U"<&\n") != std::u32string::npos;
  return markup ? HtmlText(field, false) : field;
}

std::vector<std::u32string> MeaningSenses(const std::u32string& field, bool html) {
  const std::u32string text = html ? HtmlText(field, true) : field;
  std::vector<std::u32string> senses;
  std::u32string sense;
  auto finish = [&] {
    std::u32string trimmed = Trim(sense);
    if (!trimmed.empty()) senses.push_back(std::move(trimmed));
    sense.clear();
  };
  for (char32_t c : text) {
    // A slash separates senses in a lesson line: it starts a new one here too.
    if (c == kSenseBreak || c == U'/' || (!html && c == U';')) {
      finish();
    } else if (c != U'\r') {
      sense.push_back(c);
    }
  }
  finish();
  return senses;
}

namespace {

// Imports records one at a time into `result`.
class DeckImporter {
 public:
  DeckImporter(const ImportColumns& columns, LessonEncoding encoding, ImportResult* result)
      : columns_(columns), encoding_(encoding), charset_(encoding), result_(result) {}

  void Add(const DeckRecord& record, bool html) {
    Fields fields;
    ImportProblem problem;
    if (!TakeFields(record, columns_, html, &fields, &problem) ||
        !WriteLine(fields, columns_, record.line, charset_, encoding_, &result_->bytes, &problem)) {
      result_->problems.push_back(problem);
      return;
    }
    ++result_->entries;
  }

 private:
  ImportColumns columns_;
  LessonEncoding encoding_;
  CLessonCharset charset_;
  ImportResult* result_;
};

}  // namespace

ImportResult ImportDeck(const DeckText& deck, const ImportColumns& columns, LessonEncoding encoding) {
  ImportResult result;
  DeckImporter importer(columns, encoding, &result);
  for (const DeckRecord& record : deck.records) importer.Add(record, deck.html);
  return result;
}

bool ImportDeckBytes(std::string_view bytes, const ImportColumns& columns, LessonEncoding encoding,
                     ImportResult* result, DeckText* text) {
  *result = ImportResult();
  // A lesson line is about as long as its UTF-8 text.
  result->bytes.reserve(bytes.size() + bytes.size() / 8);
  DeckImporter importer(columns, encoding, result);
  return ReadDeckRecords(bytes, text, [&](const DeckRecord& record) { importer.Add(record, text->html); });
}

std::string DescribeImportProblem(const ImportProblem& problem) {
  return "line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column) + ": " + problem.what;
}
