#include "desktop/editor/DeckText.h"

#include <cstdint>

namespace {

constexpr char32_t kNotText = 0xFFFFFFFF;

// UTF-8, UTF-16LE or UTF-16BE by the byte-order mark; each character with
// the line it stands on, so that errors name it.
bool DecodeUtf8(std::string_view bytes, std::u32string* out, int* badLine) {
  int line = 1;
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    if (extra < 0 || i + extra >= bytes.size() + (extra == 0)) {
      if (extra != 0) {
        *badLine = line;
        return false;
      }
    }
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) {
        *badLine = line;
        return false;
      }
      c = c << 6 | (next & 0x3F);
    }
    static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
      *badLine = line;
      return false;
    }
    if (c == U'\n') ++line;
    out->push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::u32string* out, int* badLine) {
  int line = 1;
  auto unit = [&](size_t i) -> char32_t {
    const unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  if (bytes.size() % 2) {
    *badLine = 1;
    return false;
  }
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
    out->push_back(c);
  }
  return true;
}

bool DecodeText(std::string_view bytes, std::u32string* out, int* badLine) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return DecodeUtf8(bytes.substr(3), out, badLine);
  if (bytes.substr(0, 2) == "\xFF\xFE") return DecodeUtf16(bytes.substr(2), false, out, badLine);
  if (bytes.substr(0, 2) == "\xFE\xFF") return DecodeUtf16(bytes.substr(2), true, out, badLine);
  return DecodeUtf8(bytes, out, badLine);
}

// Splits the text into records at line ends outside quotes.
class RecordReader {
 public:
  RecordReader(const std::u32string& text, DeckText* deck) : text_(text), deck_(deck) {}

  bool ReadAll() {
    bool inHeader = true;
    while (at_ < text_.size()) {
      if (inHeader && text_[at_] == U'#') {
        ReadHeaderLine();
        continue;
      }
      inHeader = false;
      if (!ReadRecord()) return false;
    }
    return true;
  }

 private:
  std::u32string RestOfLine() {
    std::u32string line;
    while (at_ < text_.size() && text_[at_] != U'\n') line.push_back(text_[at_++]);
    if (at_ < text_.size()) ++at_;
    ++line_;
    if (!line.empty() && line.back() == U'\r') line.pop_back();
    return line;
  }

  void ReadHeaderLine() {
    const std::u32string line = RestOfLine();
    const std::u32string separator = U"#separator:", html = U"#html:";
    if (line.compare(0, separator.size(), separator) == 0) {
      const std::u32string name = line.substr(separator.size());
      if (name == U"tab" || name == U"Tab") deck_->separator = U'\t';
      else if (name == U"comma" || name == U"Comma") deck_->separator = U',';
      else if (name == U"semicolon" || name == U"Semicolon") deck_->separator = U';';
      else if (name.size() == 1) deck_->separator = name[0];
      separatorChosen_ = true;
    } else if (line.compare(0, html.size(), html) == 0) {
      deck_->html = line.substr(html.size()) == U"true";
    }
  }

  // Without a header naming it, the first record's line chooses: a tab,
  // else the one of comma and semicolon that splits it into most fields.
  void ChooseSeparator() {
    size_t tabs = 0, commas = 0, semicolons = 0;
    bool quoted = false;
    for (size_t i = at_; i < text_.size() && (quoted || text_[i] != U'\n'); ++i) {
      const char32_t c = text_[i];
      if (c == U'"') quoted = !quoted;
      if (quoted) continue;
      tabs += c == U'\t';
      commas += c == U',';
      semicolons += c == U';';
    }
    deck_->separator = tabs ? U'\t' : semicolons > commas ? U';' : U',';
    separatorChosen_ = true;
  }

  bool ReadRecord() {
    // A blank line is no record, and says nothing of the separator.
    const size_t blank = text_[at_] == U'\r' ? at_ + 1 : at_;
    if (blank < text_.size() && text_[blank] == U'\n') {
      at_ = blank + 1;
      ++line_;
      return true;
    }
    if (!separatorChosen_) ChooseSeparator();
    DeckRecord record;
    record.line = line_;
    std::u32string field;
    bool wasQuoted = false;
    for (;;) {
      if (at_ >= text_.size() || text_[at_] == U'\n') {
        if (!field.empty() && field.back() == U'\r' && !wasQuoted) field.pop_back();
        record.fields.push_back(field);
        if (at_ < text_.size()) ++at_;
        ++line_;
        break;
      }
      const char32_t c = text_[at_];
      if (c == deck_->separator) {
        record.fields.push_back(field);
        field.clear();
        wasQuoted = false;
        ++at_;
      } else if (c == U'"' && field.empty() && !wasQuoted) {
        if (!ReadQuoted(&field)) return false;
        wasQuoted = true;
      } else {
        field.push_back(c);
        ++at_;
      }
    }
    // A blank line is no record.
    if (!(record.fields.size() == 1 && record.fields[0].empty())) deck_->records.push_back(std::move(record));
    return true;
  }

  bool ReadQuoted(std::u32string* field) {
    const int start = line_;
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) {
        deck_->badLine = start;
        deck_->problem = "a quoted field is never closed";
        return false;
      }
      const char32_t c = text_[at_++];
      if (c == U'"') {
        if (at_ < text_.size() && text_[at_] == U'"') {
          field->push_back(U'"');
          ++at_;
          continue;
        }
        return true;
      }
      if (c == U'\n') ++line_;
      field->push_back(c);
    }
  }

  const std::u32string& text_;
  DeckText* deck_;
  size_t at_ = 0;
  int line_ = 1;
  bool separatorChosen_ = false;
};

}  // namespace

bool ReadDeckText(std::string_view bytes, DeckText* deck) {
  *deck = DeckText();
  std::u32string text;
  int badLine = 0;
  if (!DecodeText(bytes, &text, &badLine)) {
    deck->badLine = badLine;
    deck->problem = "the text is not UTF-8 (or UTF-16 with its byte-order mark)";
    return false;
  }
  return RecordReader(text, deck).ReadAll();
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
