#include "desktop/editor/DeckText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/fileio/UtfText.h"

namespace {

constexpr const char* kNotUtf8 =
    "the text is not UTF-8; save the deck as UTF-8 text (in a spreadsheet \"CSV UTF-8\", in a text "
    "editor the encoding UTF-8) and import it again";

std::string HexBytes(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%s%02X", out.empty() ? "" : " ", b);
    out += hex;
  }
  return out;
}

std::u32string Lower(std::u32string text) {
  for (char32_t& c : text)
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
  return text;
}

// UTF-16 with its mark becomes UTF-8 first: the reader then works on bytes,
// where every separator, quote and line end is one byte. A lone surrogate
// stops it (or, when lines may be left out, stands as U+FFFD, which no
// lesson holds).
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, bool lenient, std::string* out, DeckTextProblem* problem) {
  auto unit = [&](size_t i) -> char32_t {
    const unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  DeckPlace place{1, 1};
  auto fail = [&](size_t i, size_t length, const char* what) {
    problem->place = place;
    problem->byte = static_cast<long long>(i + 2);
    problem->bytes = HexBytes(bytes.substr(i, length));
    problem->what = what;
    return false;
  };
  if (bytes.size() % 2) return fail(bytes.size() - 1, 1, "the text is not UTF-16: it ends in half a character");
  out->reserve(bytes.size() * 3 / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    size_t length = 2;
    if (fileio::IsHighSurrogate(c) && i + 3 < bytes.size() && fileio::IsLowSurrogate(unit(i + 2))) {
      c = fileio::CombineSurrogates(c, unit(i + 2));
      length = 4;
    }
    if (fileio::IsSurrogate(c)) {
      if (!lenient) return fail(i, 2, "the text is not UTF-16: half of a surrogate pair stands alone");
      c = fileio::kReplacementCharacter;
    }
    const bool crlf = c == U'\r' && i + 3 < bytes.size() && unit(i + 2) == U'\n';
    if (c == U'\n' || (c == U'\r' && !crlf)) {
      ++place.line;
      place.column = 1;
    } else if (c != U'\r') {
      ++place.column;
    }
    fileio::AppendUtf8(*out, c);
    i += length - 2;
  }
  return true;
}

// Splits UTF-8 text into records at line ends outside quotes, decoding each
// field's characters as it goes.
class RecordReader {
 public:
  RecordReader(std::string_view text, long long base, const DeckReadOptions& options, DeckText* deck,
               const std::function<void(const DeckRecord&)>& onRecord)
      : text_(text), base_(base), options_(options), deck_(deck), onRecord_(onRecord) {}

  bool ReadAll() {
    while (at_ < text_.size() && text_[at_] == '#' && IsHeaderLine()) {
      if (!ReadHeaderLine()) return false;
    }
    while (at_ < text_.size()) {
      if (!ReadRecord()) {
        if (!options_.skipUndecodable || deck_->problem.byte < 0) return false;
        deck_->skipped.push_back(deck_->problem);
        deck_->problem = DeckTextProblem();
        SkipRestOfLine();
      }
    }
    return true;
  }

 private:
  bool Fail(DeckPlace place, const char* what) {
    deck_->problem.place = place;
    deck_->problem.what = what;
    return false;
  }

  bool FailBytes() {
    size_t end = at_ + 1;
    while (end < text_.size() && end < at_ + 4 && static_cast<unsigned char>(text_[end]) >= 0x80) ++end;
    deck_->problem.byte = base_ + static_cast<long long>(at_);
    deck_->problem.bytes = HexBytes(text_.substr(at_, end - at_));
    return Fail(Here(), kNotUtf8);
  }

  DeckPlace Here() const { return {line_, column_}; }

  bool AtLineEnd() const { return at_ < text_.size() && (text_[at_] == '\n' || text_[at_] == '\r'); }

  // Moves past one line end (LF, CR LF or CR).
  void PassLineEnd() {
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
    ++at_;
    ++line_;
    column_ = 1;
  }

  void SkipRestOfLine() {
    while (at_ < text_.size() && !AtLineEnd()) ++at_;
    if (at_ < text_.size()) PassLineEnd();
  }

  // The character at at_, moved past; false for bytes that are no UTF-8.
  bool Next(char32_t* c) {
    const size_t length = fileio::DecodeUtf8At(text_, at_, c);
    if (length == 0) return FailBytes();
    at_ += length;
    ++column_;
    return true;
  }

  // A well-formed three-byte character (most of CJK text) at at_, moved
  // past; false for anything else, which Next reads or refuses.
  bool NextThreeByte(char32_t* c) {
    if (at_ + 2 >= text_.size()) return false;
    const unsigned char a = static_cast<unsigned char>(text_[at_]), b = static_cast<unsigned char>(text_[at_ + 1]),
                        d = static_cast<unsigned char>(text_[at_ + 2]);
    if ((a & 0xF0) != 0xE0 || (b & 0xC0) != 0x80 || (d & 0xC0) != 0x80) return false;
    const char32_t value = (a & 0x0Fu) << 12 | (b & 0x3Fu) << 6 | (d & 0x3Fu);
    if (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF)) return false;
    *c = value;
    at_ += 3;
    ++column_;
    return true;
  }

  // The bytes that end a run of plain ASCII in a record: all but ASCII, the
  // line ends and the separator, looked up a byte at a time.
  const bool* StopsFor(char separator) {
    if (!stopsMade_ || stopsSeparator_ != separator) {
      for (int b = 0; b < 256; ++b) stops_[b] = b >= 0x80 || b == '\n' || b == '\r';
      stops_[static_cast<unsigned char>(separator)] = true;
      stopsSeparator_ = separator;
      stopsMade_ = true;
    }
    return stops_;
  }

  // The rest of the line as characters (for a header line).
  bool LineText(std::u32string* line) {
    while (at_ < text_.size() && !AtLineEnd()) {
      char32_t c;
      if (!Next(&c)) return false;
      line->push_back(c);
    }
    if (at_ < text_.size()) PassLineEnd();
    return true;
  }

  // A header line is "#name:value" with one of the names the flash-card
  // program writes; a record may start with '#' too.
  bool IsHeaderLine() const {
    static const char* const kNames[] = {"separator", "html",        "tags",           "columns",
                                         "deck",      "notetype",    "guid column",    "notetype column",
                                         "deck column", "tags column"};
    const size_t colon = text_.find(':', at_);
    const size_t end = text_.find_first_of("\r\n", at_);
    if (colon == std::string_view::npos || colon > end || colon - at_ > 20) return false;
    std::string name(text_.substr(at_ + 1, colon - at_ - 1));
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* known) { return name == known; });
  }

  bool ReadHeaderLine() {
    const DeckPlace start = Here();
    std::u32string line;
    if (!LineText(&line)) return false;
    const size_t colon = line.find(U':');
    const std::u32string name = Lower(line.substr(1, colon - 1));
    const std::u32string value = line.substr(colon + 1);
    if (name == U"separator") return ReadSeparator(value, start);
    if (name == U"html") deck_->html = Lower(value) == U"true";
    if (name == U"columns") SplitColumnNames(value);
    if (name.size() > 7 && name.compare(name.size() - 7, 7, U" column") == 0) {
      int column = 0;
      for (char32_t c : value) {
        if (c < U'0' || c > U'9' || column > 9999) return Fail(start, "a header's column is no number");
        column = column * 10 + static_cast<int>(c - U'0');
      }
      if (column < 1) return Fail(start, "a header's column is no number");
      deck_->programColumns.push_back(column);
    }
    return true;
  }

  bool ReadSeparator(std::u32string value, DeckPlace start) {
    static const struct {
      const char32_t* name;
      char32_t separator;
    } kNamed[] = {{U"tab", U'\t'},   {U"comma", U','}, {U"semicolon", U';'},
                  {U"space", U' '},  {U"pipe", U'|'},  {U"colon", U':'}};
    // "#separator: Comma" is written with a space too.
    while (value.size() > 1 && value.front() == U' ') value.erase(0, 1);
    const std::u32string lower = Lower(value);
    for (const auto& named : kNamed) {
      if (lower == named.name) {
        deck_->separator = named.separator;
        separatorChosen_ = true;
        return true;
      }
    }
    if (value.size() == 1 && value[0] > 0x20 && value[0] < 0x7F && value[0] != U'"') {
      deck_->separator = value[0];
      separatorChosen_ = true;
      return true;
    }
    return Fail(start, "\"#separator:\" names no separator (Tab, Comma, Semicolon, Space, Pipe or Colon)");
  }

  void SplitColumnNames(const std::u32string& value) {
    // The names are separated by the deck's separator, which comes first.
    const char32_t separator = value.find(U'\t') != std::u32string::npos ? U'\t' : deck_->separator;
    size_t start = 0;
    for (;;) {
      const size_t end = value.find(separator, start);
      deck_->columnNames.push_back(value.substr(start, end - start));
      if (end == std::u32string::npos) break;
      start = end + 1;
    }
  }

  // Without a header naming it, the first record's line chooses: a tab,
  // else the one of comma and semicolon that splits it into most fields.
  void ChooseSeparator() {
    size_t tabs = 0, commas = 0, semicolons = 0;
    bool quoted = false;
    for (size_t i = at_; i < text_.size() && (quoted || (text_[i] != '\n' && text_[i] != '\r')); ++i) {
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

  bool IsProgramColumn(size_t column) const {
    const std::vector<int>& skip = deck_->programColumns;
    return std::find(skip.begin(), skip.end(), static_cast<int>(column)) != skip.end();
  }

  // The field that the characters from here go into; null for a field not kept.
  std::u32string* NewField() {
    ++rawColumn_;
    if (IsProgramColumn(rawColumn_)) return nullptr;
    ++record_.columns;
    if (fieldCount_ >= options_.keepFields) return nullptr;
    if (fieldCount_ == record_.fields.size()) {
      record_.fields.emplace_back();
      record_.places.emplace_back();
    }
    record_.places[fieldCount_] = DeckFieldPlace{Here(), false};
    std::u32string& field = record_.fields[fieldCount_++];
    field.clear();
    return &field;
  }

  bool ReadRecord() {
    // A blank line is no record, and says nothing of the separator.
    if (AtLineEnd()) {
      PassLineEnd();
      return true;
    }
    if (!separatorChosen_) ChooseSeparator();
    const char separator = static_cast<char>(deck_->separator);
    const bool* const stops = StopsFor(separator);
    record_.line = line_;
    record_.columns = 0;
    fieldCount_ = 0;
    rawColumn_ = 0;
    std::u32string* field = NewField();
    bool started = false;  // the field has had a character (a quote counts)
    for (;;) {
      if (at_ >= text_.size() || AtLineEnd()) {
        if (at_ < text_.size()) PassLineEnd();
        break;
      }
      const char b = text_[at_];
      if (b == separator) {
        ++at_;
        ++column_;
        field = NewField();
        started = false;
      } else if (b == '"' && !started) {
        if (field) record_.places[fieldCount_ - 1].quoted = true;
        if (!ReadQuoted(field)) return false;
        started = true;
      } else {
        started = true;
        // Plain ASCII up to the next byte that means something, in one step.
        size_t end = at_;
        while (end < text_.size() && !stops[static_cast<unsigned char>(text_[end])]) ++end;
        if (end > at_) {
          if (field) {
            const size_t old = field->size();
            field->resize(old + (end - at_));
            for (size_t i = at_; i < end; ++i) (*field)[old + (i - at_)] = static_cast<unsigned char>(text_[i]);
          }
          column_ += static_cast<int>(end - at_);
          at_ = end;
          continue;
        }
        char32_t c;
        if (!NextThreeByte(&c) && !Next(&c)) return false;
        if (field) field->push_back(c);
      }
    }
    // Hand over exactly the fields of this record; the rest keep their room.
    record_.fields.resize(fieldCount_);
    record_.places.resize(fieldCount_);
    const bool empty = std::all_of(record_.fields.begin(), record_.fields.end(),
                                   [](const std::u32string& f) { return f.empty(); });
    // A line with nothing but separators is no record.
    if (empty && rawColumn_ <= 1) return true;
    onRecord_(record_);
    return true;
  }

  bool ReadQuoted(std::u32string* field) {
    const DeckPlace start = Here();
    ++at_;
    ++column_;
    for (;;) {
      if (at_ >= text_.size()) return Fail(start, "a quoted field is never closed");
      if (text_[at_] == '"') {
        ++at_;
        ++column_;
        if (at_ < text_.size() && text_[at_] == '"') {
          if (field) field->push_back(U'"');
          ++at_;
          ++column_;
          continue;
        }
        return true;
      }
      if (AtLineEnd()) {
        PassLineEnd();
        if (field) field->push_back(U'\n');
        continue;
      }
      char32_t c;
      if (!Next(&c)) return false;
      if (field) field->push_back(c);
    }
  }

  std::string_view text_;
  long long base_;
  const DeckReadOptions& options_;
  DeckText* deck_;
  const std::function<void(const DeckRecord&)>& onRecord_;
  DeckRecord record_;
  size_t fieldCount_ = 0;
  size_t rawColumn_ = 0;
  size_t at_ = 0;
  int line_ = 1;
  int column_ = 1;
  bool separatorChosen_ = false;
  bool stops_[256] = {};
  char stopsSeparator_ = 0;
  bool stopsMade_ = false;
};

}  // namespace

DeckPlace PlaceInField(const DeckRecord& record, size_t field, size_t index) {
  const DeckFieldPlace& place = record.places[field];
  const std::u32string& text = record.fields[field];
  DeckPlace at = place.start;
  if (place.quoted) ++at.column;
  for (size_t k = 0; k < index && k < text.size(); ++k) {
    if (place.quoted && text[k] == U'\n') {
      ++at.line;
      at.column = 1;
    } else {
      at.column += place.quoted && text[k] == U'"' ? 2 : 1;
    }
  }
  return at;
}

std::string DescribeDeckTextProblem(const DeckTextProblem& problem) {
  std::string out = "line " + std::to_string(problem.place.line) + ", column " + std::to_string(problem.place.column);
  if (problem.byte >= 0) out += ", byte " + std::to_string(problem.byte) + " (" + problem.bytes + ")";
  return out + ": " + problem.what;
}

bool ReadDeckRecords(std::string_view bytes, const DeckReadOptions& options, DeckText* deck,
                     const std::function<void(const DeckRecord&)>& onRecord) {
  *deck = DeckText();
  std::string utf8;
  std::string_view text = bytes;
  long long base = 0;
  const bool bigEndian = bytes.substr(0, 2) == "\xFE\xFF";
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    text = bytes.substr(3);
    base = 3;
  } else if (bigEndian || bytes.substr(0, 2) == "\xFF\xFE") {
    if (!Utf16ToUtf8(bytes.substr(2), bigEndian, options.skipUndecodable, &utf8, &deck->problem)) return false;
    text = utf8;
    base = -1;  // offsets in the converted text are no offsets in the file
  }
  RecordReader reader(text, base < 0 ? 0 : base, options, deck, onRecord);
  const bool read = reader.ReadAll();
  if (base < 0) {
    deck->problem.byte = -1;
    for (DeckTextProblem& skipped : deck->skipped) skipped.byte = -1;
  }
  return read;
}

bool ReadDeckText(std::string_view bytes, DeckText* deck) {
  std::vector<DeckRecord> records;
  const bool ok =
      ReadDeckRecords(bytes, DeckReadOptions(), deck, [&records](const DeckRecord& record) { records.push_back(record); });
  deck->records = std::move(records);
  return ok;
}
