/*
 * Reads the cc-cedict JavaScript module: finds the first "export default" and parses the object
 * after it with a small JSON reader. The reader keeps a sticky failure flag instead of throwing.
 * Every method checks bounds, sets the flag on bad input and returns something harmless, so
 * callers keep walking and look at Failed() when a loop ends. ParseCedictModule skips every
 * top-level key but "all", and ReadEntry turns each array in that list into an entry with
 * wide-string text. Because the reader is shared, a failure inside any entry ends the whole parse
 * with nothing.
 */
#include "tools/cjklessonmake/Cedict.h"

#include "platform/fileio/UtfText.h"
#include "platform/fileio/WideText.h"

namespace cjklessons {

namespace {

// Just enough JSON for the module: strings, arrays and objects read, any
// other value skipped.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  bool Failed() const { return failed_; }

  // Skips whitespace first, so every Take and Expect accepts spaces before the character; returns
  // false at the end of the text.
  bool Peek(char c) {
    SkipSpace();
    return at_ < text_.size() && text_[at_] == c;
  }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++at_;
    return true;
  }
  // Once set, the flag stays set: after an earlier failure, Expect returns false even when the
  // character matches.
  bool Expect(char c) {
    if (!Take(c)) failed_ = true;
    return !failed_;
  }

  // Copies bytes as they are up to the next unescaped quote. Escapes not listed below yield the
  // escaped character itself, so \" gives a quote and \/ gives a slash. Text that ends inside the
  // string fails at the closing Expect.
  std::string String() {
    std::string out;
    if (!Expect('"')) return out;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) break;
      char e = text_[at_++];
      switch (e) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': fileio::AppendUtf8(out, Escape()); break;
        default: out += e; break;
      }
    }
    if (!Expect('"')) return out;
    return out;
  }

  // Arrays and objects are skipped recursively; commas are optional, so a missing comma is
  // accepted.
  void SkipValue() {
    SkipSpace();
    if (at_ >= text_.size()) {
      failed_ = true;
    } else if (text_[at_] == '"') {
      String();
    } else if (Take('[')) {
      while (!failed_ && !Take(']')) {
        SkipValue();
        Take(',');
      }
    } else if (Take('{')) {
      while (!failed_ && !Take('}')) {
        String();
        Expect(':');
        SkipValue();
        Take(',');
      }
    } else {
      // Numbers, true, false and null run up to the next comma, bracket, brace or whitespace. An
      // empty run, as at the second comma of "[1,,2]", sets the failure flag, which keeps the
      // loops above from spinning.
      size_t start = at_;
      while (at_ < text_.size() && std::string_view(",]} \t\r\n").find(text_[at_]) == std::string_view::npos) ++at_;
      if (at_ == start) failed_ = true;
    }
  }

  void Seek(size_t at) { at_ = at; }

 private:
  // Only the four JSON whitespace characters count.
  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
      ++at_;
  }

  // Needs four characters left. A character that is not a hex digit sets the flag and counts as 0;
  // "00e9" gives 0xE9.
  char32_t Hex4() {
    if (at_ + 4 > text_.size()) {
      failed_ = true;
      return 0;
    }
    char32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[at_++];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) failed_ = true;
      v = v * 16 + static_cast<char32_t>(d < 0 ? 0 : d);
    }
    return v;
  }

  // The code point of a \u escape, a surrogate pair taken whole.
  char32_t Escape() {
    char32_t high = Hex4();
    if (high < 0xD800 || high > 0xDBFF || text_.substr(at_, 2) != "\\u") return high;
    at_ += 2;
    char32_t low = Hex4();
    return fileio::CombineSurrogates(high, low);
  }


  std::string_view text_;
  size_t at_ = 0;
  bool failed_ = false;
};

// Expects [traditional, simplified, pinyin, senses, ...], where senses is either one string or an
// array of strings; any later elements are skipped up to the closing bracket.
std::optional<CedictEntry> ReadEntry(JsonReader& json) {
  if (!json.Expect('[')) return std::nullopt;
  CedictEntry entry;
  entry.traditional = fileio::Utf8ToWide(json.String());
  json.Expect(',');
  entry.simplified = fileio::Utf8ToWide(json.String());
  json.Expect(',');
  entry.pinyin = json.String();
  json.Expect(',');
  if (json.Peek('"')) {
    entry.senses.push_back(fileio::Utf8ToWide(json.String()));
  } else if (json.Expect('[')) {
    while (!json.Failed() && !json.Take(']')) {
      entry.senses.push_back(fileio::Utf8ToWide(json.String()));
      json.Take(',');
    }
  }
  while (!json.Failed() && !json.Take(']')) {
    json.Take(',');
    if (!json.Peek(']')) json.SkipValue();
  }
  // Returns nothing only when the shared reader has failed, which also ends the caller's loop.
  if (json.Failed()) return std::nullopt;
  return entry;
}

}  // namespace

// Returns nothing when there is no marker, no object after it, or a parse failure. It also returns
// nothing when the object has no "all" key, because `entries` is then never emplaced.
std::optional<std::vector<CedictEntry>> ParseCedictModule(std::string_view text) {
  size_t start = text.find("export default");
  if (start == std::string_view::npos) return std::nullopt;
  JsonReader json(text);
  json.Seek(start + std::string_view("export default").size());
  if (!json.Expect('{')) return std::nullopt;
  std::optional<std::vector<CedictEntry>> entries;
  while (!json.Failed() && !json.Take('}')) {
    std::string key = json.String();
    json.Expect(':');
    if (key != "all") {
      json.SkipValue();
    } else if (json.Expect('[')) {
      // A second "all" key replaces the first list, since emplace rebuilds the vector.
      entries.emplace();
      while (!json.Failed() && !json.Take(']')) {
        if (auto entry = ReadEntry(json)) entries->push_back(std::move(*entry));
        json.Take(',');
      }
    }
    json.Take(',');
  }
  if (json.Failed()) return std::nullopt;
  return entries;
}

}  // namespace cjklessons
