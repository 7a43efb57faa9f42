#include "desktop/editor/DeckText.h"

#include <cstdint>
#include <vector>

namespace {

// UTF-16 with its mark becomes UTF-8 first: the reader then works on bytes,
// where every separator, quote and line end is one byte.
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string* out, int* badLine) {
  int line = 1;
  auto unit = [&](size_t i) -> char32_t {
    const unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  if (bytes.size() % 2) {
    *badLine = 1;
    return false;
  }
  out->reserve(bytes.size() * 3 / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (c >= 0xD800 && c < 0xE000) {
      *badLine = line;
      return false;
    }
    if (c == U'\n') ++line;
    AppendUtf8(*out, c);
  }
  return true;
}

// Splits UTF-8 text into records at line ends outside quotes, decoding each
// field's characters as it goes.
class RecordReader {
 public:
  RecordReader(std::string_view text, DeckText* deck, const std::function<void(const DeckRecord&)>& onRecord)
      : text_(text), deck_(deck), onRecord_(onRecord) {}

  bool ReadAll() {
    bool inHeader = true;
    while (at_ < text_.size()) {
      if (inHeader && text_[at_] == '#') {
        if (!ReadHeaderLine()) return false;
        continue;
      }
      inHeader = false;
      if (!ReadRecord()) return false;
    }
    return true;
  }

 private:
  bool Fail(int line, const char* problem) {
    deck_->badLine = line;
    deck_->problem = problem;
    return false;
  }

  // The character at at_, moved past; false for bytes that are no UTF-8.
  bool Next(char32_t* c) {
    const unsigned char b = static_cast<unsigned char>(text_[at_]);
    if (b < 0x80) {
      *c = b;
      ++at_;
      return true;
    }
    const int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || at_ + static_cast<size_t>(extra) >= text_.size()) return Fail(line_, kNotUtf8);
    char32_t value = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text_[at_ + k]);
      if ((next & 0xC0) != 0x80) return Fail(line_, kNotUtf8);
      value = value << 6 | (next & 0x3F);
    }
    static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (value < kLeast[extra] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000))
      return Fail(line_, kNotUtf8);
    *c = value;
    at_ += static_cast<size_t>(extra) + 1;
    return true;
  }

  bool ReadHeaderLine() {
    std::u32string line;
    while (at_ < text_.size() && text_[at_] != '\n') {
      char32_t c;
      if (!Next(&c)) return false;
      line.push_back(c);
    }
    if (at_ < text_.size()) ++at_;
    ++line_;
    if (!line.empty() && line.back() == U'\r') line.pop_back();
    const std::u32string separator = U"#separator:", html = U"#html:";
    if (line.compare(0, separator.size(), separator) == 0) {
      const std::u32string name = line.substr(separator.size());
      if (name == U"tab" || name == U"Tab") deck_->separator = U'\t';
      else if (name == U"comma" || name == U"Comma") deck_->separator = U',';
      else if (name == U"semicolon" || name == U"Semicolon") deck_->separator = U';';
      else if (name == U"pipe" || name == U"Pipe") deck_->separator = U'|';
      else if (name.size() == 1 && name[0] < 0x80) deck_->separator = name[0];
      separatorChosen_ = true;
    } else if (line.compare(0, html.size(), html) == 0) {
      deck_->html = line.substr(html.size()) == U"true";
    }
    return true;
  }

  // Without a header naming it, the first record's line chooses: a tab,
  // else the one of comma and semicolon that splits it into most fields.
  void ChooseSeparator() {
    size_t tabs = 0, commas = 0, semicolons = 0;
    bool quoted = false;
    for (size_t i = at_; i < text_.size() && (quoted || text_[i] != '\n'); ++i) {
      const char c = text_[i];
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      tabs += c == '\t';
      commas += c == ',';
      semicolons += c == ';';
    }
    deck_->separator = tabs ? U'\t' : semicolons > commas ? U';' : U',';
    separatorChosen_ = true;
  }

  std::u32string& NewField() {
    if (fieldCount_ == record_.fields.size()) record_.fields.emplace_back();
    std::u32string& field = record_.fields[fieldCount_++];
    field.clear();
    return field;
  }

  bool ReadRecord() {
    // A blank line is no record, and says nothing of the separator.
    const size_t blank = text_[at_] == '\r' ? at_ + 1 : at_;
    if (blank < text_.size() && text_[blank] == '\n') {
      at_ = blank + 1;
      ++line_;
      return true;
    }
    if (!separatorChosen_) ChooseSeparator();
    const char separator = static_cast<char>(deck_->separator);
    record_.line = line_;
    fieldCount_ = 0;
    std::u32string* field = &NewField();
    bool wasQuoted = false;
    for (;;) {
      if (at_ >= text_.size() || text_[at_] == '\n') {
        if (!field->empty() && field->back() == U'\r' && !wasQuoted) field->pop_back();
        if (at_ < text_.size()) ++at_;
        ++line_;
        break;
      }
      const char b = text_[at_];
      if (b == separator) {
        field = &NewField();
        wasQuoted = false;
        ++at_;
      } else if (b == '"' && field->empty() && !wasQuoted) {
        if (!ReadQuoted(field)) return false;
        wasQuoted = true;
      } else {
        char32_t c;
        if (!Next(&c)) return false;
        field->push_back(c);
      }
    }
    // Hand over exactly the fields of this record; the rest keep their room.
    record_.fields.resize(fieldCount_);
    // A line with nothing on it (a lone CR, say) is no record.
    if (fieldCount_ == 1 && record_.fields[0].empty()) return true;
    onRecord_(record_);
    return true;
  }

  bool ReadQuoted(std::u32string* field) {
    const int start = line_;
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) return Fail(start, "a quoted field is never closed");
      if (text_[at_] == '"') {
        ++at_;
        if (at_ < text_.size() && text_[at_] == '"') {
          field->push_back(U'"');
          ++at_;
          continue;
        }
        return true;
      }
      char32_t c;
      if (!Next(&c)) return false;
      if (c == U'\n') ++line_;
      field->push_back(c);
    }
  }

  static constexpr const char* kNotUtf8 = "the text is not UTF-8 (or UTF-16 with its byte-order mark)";

  std::string_view text_;
  DeckText* deck_;
  const std::function<void(const DeckRecord&)>& onRecord_;
  DeckRecord record_;
  size_t fieldCount_ = 0;
  size_t at_ = 0;
  int line_ = 1;
  bool separatorChosen_ = false;
};

}  // namespace

bool ReadDeckRecords(std::string_view bytes, DeckText* deck, const std::function<void(const DeckRecord&)>& onRecord) {
  *deck = DeckText();
  std::string utf8;
  int badLine = 0;
  std::string_view text = bytes;
  const bool bigEndian = bytes.substr(0, 2) == "\xFE\xFF";
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    text = bytes.substr(3);
  } else if (bigEndian || bytes.substr(0, 2) == "\xFF\xFE") {
    if (!Utf16ToUtf8(bytes.substr(2), bigEndian, &utf8, &badLine)) {
      deck->badLine = badLine;
      deck->problem = "the text is not UTF-16";
      return false;
    }
    text = utf8;
  }
  return RecordReader(text, deck, onRecord).ReadAll();
}

bool ReadDeckText(std::string_view bytes, DeckText* deck) {
  std::vector<DeckRecord> records;
  const bool ok = ReadDeckRecords(bytes, deck, [&records](const DeckRecord& record) { records.push_back(record); });
  deck->records = std::move(records);
  return ok;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf8Of(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}
