#include "desktop/editor/DeckImport.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "desktop/editor/LessonTextFold.h"
#include "platform/helpfile/HtmlEntity.h"

namespace {

constexpr char32_t kSenseBreak = U'\n';
// Fields past this many are not kept: no column chosen by name or number lies further.
constexpr size_t kMostFieldsKept = 64;

// The ideographic space is a character of a written form like any other.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == 0xA0; }

std::u32string Lower(std::u32string text) {
  for (char32_t& c : text)
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
  return text;
}

void AssignTrimmed(std::u32string_view text, std::u32string& out) {
  size_t first = 0, last = text.size();
  while (first < last && IsSpace(text[first])) ++first;
  while (last > first && IsSpace(text[last - 1])) --last;
  out.assign(text.substr(first, last - first));
}

// What a field needs beyond splitting and trimming, found in one pass.
struct FieldMarks {
  bool markup = false;  // '<', '&' or a line break, in HTML
  bool sound = false;   // "[sound:"
};

FieldMarks MarksOf(std::u32string_view text, bool html) {
  FieldMarks marks;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c > U'[') continue;
    if (html && (c == U'<' || c == U'&' || c == U'\n')) marks.markup = true;
    if (c == U'[' && text.compare(i, 7, U"[sound:") == 0) marks.sound = true;
  }
  return marks;
}

bool StartsWith(std::u32string_view text, size_t at, std::u32string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char32_t c = text[at + i];
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
    if (c != prefix[i]) return false;
  }
  return true;
}

// Drops "[sound:...]", which flash-card programs put in any field. Once no
// ']' follows, none can close a later one either: the text is read once.
std::u32string WithoutSounds(std::u32string_view text) {
  std::u32string out;
  size_t at = 0;
  for (size_t open = text.find(U"[sound:"); open != std::u32string_view::npos; open = text.find(U"[sound:", at)) {
    const size_t close = text.find(U']', open);
    if (close == std::u32string_view::npos) break;
    out.append(text.substr(at, open - at));
    at = close + 1;
  }
  out.append(text.substr(at));
  return out;
}

// HTML to text in which kSenseBreak stands for each <br> and for the
// border between two blocks (<div>, <p>, <li>, a line break); `breaks`
// false turns them into spaces. Every step looks a bounded distance ahead,
// or to the end once.
void HtmlTextInto(std::u32string_view html, bool breaks, std::u32string& out) {
  out.clear();
  bool block = false;  // a block ended: the next text starts a sense
  auto put = [&](char32_t c) {
    if (block && !out.empty() && out.back() != kSenseBreak) out.push_back(breaks ? kSenseBreak : U' ');
    block = false;
    out.push_back(c);
  };
  for (size_t i = 0; i < html.size(); ++i) {
    const char32_t c = html[i];
    if (c != U'<' && c != U'&' && c != U'\n' && c != U'\r') {
      // Plain text up to the next markup, in one step.
      size_t end = i + 1;
      while (end < html.size() && (html[end] > U'<' || (html[end] != U'<' && html[end] != U'&' && html[end] != U'\n' &&
                                                         html[end] != U'\r')))
        ++end;
      put(c);
      out.append(html.substr(i + 1, end - i - 1));
      i = end - 1;
    } else if (c == U'<') {
      const size_t end = html.find(U'>', i);
      if (end == std::u32string_view::npos) {
        for (char32_t rest : html.substr(i)) put(rest);
        break;
      }
      std::u32string tag = Lower(std::u32string(html.substr(i + 1, std::min<size_t>(end - i - 1, 16))));
      const bool closing = !tag.empty() && tag[0] == U'/';
      if (closing) tag.erase(0, 1);
      const std::u32string name = tag.substr(0, tag.find_first_of(U" \t\r\n/"));
      i = end;
      if ((name == U"style" || name == U"script") && !closing) {
        // Their contents are no text of the card.
        size_t stop = html.find(U"</", end);
        while (stop != std::u32string_view::npos && !StartsWith(html, stop + 2, name)) stop = html.find(U"</", stop + 2);
        if (stop == std::u32string_view::npos) break;
        i = html.find(U'>', stop);
        if (i == std::u32string_view::npos) break;
      } else if (name == U"br") {
        block = false;
        out.push_back(breaks ? kSenseBreak : U' ');
      } else if (name == U"div" || name == U"p" || name == U"li") {
        block = true;
      }
    } else if (c == U'&') {
      char32_t value = 0;
      const size_t length = helpfile::HtmlEntityAt(html, i, &value);
      put(length ? value : c);
      if (length) i += length - 1;
    } else if (c == U'\n') {
      block = true;
    }
  }
}

// A field's text without its sounds and, in HTML, its markup (block borders
// as sense breaks when `breaks`); `sounds` and `converted` hold what it views.
std::u32string_view FieldText(const std::u32string& field, bool html, bool breaks, std::u32string& sounds,
                              std::u32string& converted) {
  std::u32string_view text = field;
  const FieldMarks marks = MarksOf(text, html);
  if (marks.sound) {
    sounds = WithoutSounds(text);
    text = sounds;
  }
  if (marks.markup) {
    HtmlTextInto(text, breaks, converted);
    text = converted;
  }
  return text;
}

// A written form or reading field as trimmed plain text, into `out`.
void PlainFieldInto(const std::u32string& field, bool html, std::u32string& out) {
  std::u32string sounds, converted;
  AssignTrimmed(FieldText(field, html, false, sounds, converted), out);
}

// Splits an HTML meaning whose only markup is "<br>" as it stands, handing
// each piece to `finish` (the text without them would be the same with a
// sense break for each); false, having handed over nothing or part, for any
// other HTML, sounds or a line break.
template <typename Finish>
bool SplitAtBreaksOnly(std::u32string_view text, Finish&& finish) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c > U'[' || (c > U'<' && c < U'[')) continue;
    if (c == U'&' || c == U'\n' || c == U'\r' || c == U'[') return false;
    if (c == U'<') {
      if (text.compare(i, 4, U"<br>") != 0) return false;
      finish(text.substr(start, i - start), false);
      start = i + 4;
      i += 3;
    } else if (c == U'/') {
      finish(text.substr(start, i - start), false);
      start = i + 1;
    }
  }
  finish(text.substr(start), true);
  return true;
}

// The senses of a meaning field into `senses`, whose strings keep their
// room from record to record: those a shorter meaning leaves over wait in
// `spare` for a longer one.
void MeaningSensesInto(const std::u32string& field, bool html, std::vector<std::u32string>& senses,
                       std::vector<std::u32string>& spare, std::u32string& converted) {
  size_t count = 0;
  // In HTML, a <br> between two senses may leave an empty one, as a lesson's "//" does.
  auto finish = [&](std::u32string_view piece, bool last) {
    size_t first = 0, end = piece.size();
    while (first < end && IsSpace(piece[first])) ++first;
    while (end > first && IsSpace(piece[end - 1])) --end;
    if (first == end && !(html && !(last && count == 0))) return;
    if (count == senses.size()) {
      senses.emplace_back();
      if (!spare.empty()) {
        senses.back().swap(spare.back());
        spare.pop_back();
      }
    }
    senses[count++].assign(piece.substr(first, end - first));
  };
  if (!html || !SplitAtBreaksOnly(field, finish)) {
    count = 0;
    std::u32string sounds;
    const std::u32string_view text = FieldText(field, html, true, sounds, converted);
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const char32_t c = text[i];
      if (c > U'/' && c != U';') continue;
      // A slash separates senses in a lesson line: it starts a new one here too.
      if (c == kSenseBreak || c == U'/' || (!html && c == U';')) {
        finish(text.substr(start, i - start), false);
        start = i + 1;
      }
    }
    finish(text.substr(start), true);
  }
  for (; senses.size() > count; senses.pop_back()) spare.push_back(std::move(senses.back()));
}

// The names people give a deck's columns, as a header row or "#columns:"
// writes them (bmtool export's own first).
enum class Role { kNone, kWritten, kReading, kMeaning };

Role RoleOfName(const std::u32string& name) {
  static const struct {
    const char32_t* name;
    Role role;
  } kNames[] = {
      {U"written", Role::kWritten}, {U"word", Role::kWritten}, {U"kanji", Role::kWritten},
      {U"expression", Role::kWritten}, {U"front", Role::kWritten}, {U"term", Role::kWritten},
      {U"vocabulary", Role::kWritten}, {U"vocab", Role::kWritten}, {U"japanese", Role::kWritten},
      {U"hanzi", Role::kWritten}, {U"hanja", Role::kWritten}, {U"character", Role::kWritten},
      {U"単語", Role::kWritten}, {U"漢字", Role::kWritten}, {U"表記", Role::kWritten}, {U"言葉", Role::kWritten},
      {U"reading", Role::kReading}, {U"kana", Role::kReading}, {U"furigana", Role::kReading},
      {U"yomi", Role::kReading}, {U"pronunciation", Role::kReading}, {U"pinyin", Role::kReading},
      {U"読み", Role::kReading}, {U"よみ", Role::kReading}, {U"読み方", Role::kReading}, {U"ふりがな", Role::kReading},
      {U"meaning", Role::kMeaning}, {U"english", Role::kMeaning}, {U"definition", Role::kMeaning},
      {U"back", Role::kMeaning}, {U"translation", Role::kMeaning}, {U"gloss", Role::kMeaning},
      {U"meanings", Role::kMeaning}, {U"意味", Role::kMeaning}, {U"英語", Role::kMeaning}, {U"訳", Role::kMeaning},
  };
  std::u32string key;
  AssignTrimmed(name, key);
  key = Lower(std::move(key));
  for (const auto& known : kNames)
    if (key == known.name) return known.role;
  return Role::kNone;
}

// Columns chosen by their names: true when at least a written form and a
// meaning are named.
bool ColumnsOfNames(const std::vector<std::u32string>& names, ImportColumns* columns, int* named) {
  ImportColumns found{0, 0, 0};
  *named = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    int* slot = nullptr;
    switch (RoleOfName(names[i])) {
      case Role::kWritten: slot = &found.written; break;
      case Role::kReading: slot = &found.reading; break;
      case Role::kMeaning: slot = &found.meaning; break;
      case Role::kNone: continue;
    }
    ++*named;
    if (*slot == 0) *slot = static_cast<int>(i) + 1;
  }
  if (found.written == 0 || found.meaning == 0) return false;
  *columns = found;
  return true;
}

// Imports records one at a time into `result`.
class DeckImporter {
 public:
  DeckImporter(const ImportOptions& options, CLessonCharset& charset, ImportResult* result)
      : options_(options), columns_(options.columns), charset_(charset), line_(charset), result_(result) {
    line_.LimitFields(options.mostFieldUnits);
  }

  void Start(const DeckText& deck) {
    int named = 0;
    if (!options_.columnsGiven && !deck.columnNames.empty()) {
      // "#columns:" names every column, the program's own among them.
      std::vector<std::u32string> names;
      for (size_t i = 0; i < deck.columnNames.size(); ++i) {
        const std::vector<int>& own = deck.programColumns;
        if (std::find(own.begin(), own.end(), static_cast<int>(i) + 1) == own.end()) names.push_back(deck.columnNames[i]);
      }
      ColumnsOfNames(names, &columns_, &named);
    }
  }

  void Add(const DeckRecord& record, bool html) {
    if (first_) {
      first_ = false;
      if (TakeHeaderRow(record)) return;
    }
    ImportProblem problem;
    if (!TakeEntry(record, html, &entry_, &problem)) {
      result_->problems.push_back(problem);
      return;
    }
    LessonLineFault fault;
    if (!line_.Write(entry_, &result_->bytes, &fault)) {
      result_->problems.push_back(ProblemOf(record, fault));
      return;
    }
    if (options_.keepEntries) result_->kept.push_back(entry_);
    ++result_->entries;
  }

 private:
  bool TakeHeaderRow(const DeckRecord& record) {
    if (options_.header == HeaderRow::kNo) return false;
    int named = 0;
    ImportColumns byName;
    const bool chosen = ColumnsOfNames(record.fields, &byName, &named);
    if (options_.header == HeaderRow::kDetect && named < 2) return false;
    if (chosen && !options_.columnsGiven) columns_ = byName;
    result_->headerRow = true;
    return true;
  }

  int ColumnOf(LessonField field) const {
    return field == LessonField::kWritten ? columns_.written
           : field == LessonField::kReading ? columns_.reading
                                            : columns_.meaning;
  }

  bool TakeEntry(const DeckRecord& record, bool html, LessonTextEntry* entry, ImportProblem* problem) {
    const int count = static_cast<int>(record.columns);
    for (int column : {columns_.written, columns_.reading, columns_.meaning}) {
      if (column <= count) continue;
      const DeckPlace end = record.fields.empty()
                                ? DeckPlace{record.line, 1}
                                : PlaceInField(record, record.fields.size() - 1, record.fields.back().size());
      *problem = {end, column, -1, {}, "the line has no field " + std::to_string(column)};
      return false;
    }
    LessonTextEntry& card = *entry;
    PlainFieldInto(record.fields[columns_.written - 1], html, card.written);
    card.reading.clear();
    if (columns_.reading) PlainFieldInto(record.fields[columns_.reading - 1], html, card.reading);
    if (card.written.find(U'[') != std::u32string::npos) {
      std::u32string bases, spelled;
      if (SplitFurigana(card.written, &bases, &spelled)) {
        AssignTrimmed(bases, card.written);
        if (card.reading.empty()) card.reading = spelled;
      }
    }
    FoldTwoByteText(card.written, false, charset_);
    FoldTwoByteText(card.reading, true, charset_);
    MeaningSensesInto(record.fields[columns_.meaning - 1], html, card.senses, spareSenses_, converted_);
    for (std::u32string& sense : card.senses)
      if (FoldMeaningText(sense)) AssignTrimmed(std::u32string(sense), sense);
    return true;
  }

  ImportProblem ProblemOf(const DeckRecord& record, const LessonLineFault& fault) const {
    // A reading without a column of its own came from the written form's furigana.
    const int column = ColumnOf(fault.field) ? ColumnOf(fault.field) : columns_.written;
    const std::u32string& raw = record.fields[static_cast<size_t>(column - 1)];
    // The character as the input has it; one that came from an entity or
    // was folded points at its field.
    size_t index = fault.character ? raw.find(fault.character) : std::u32string::npos;
    if (index == std::u32string::npos) index = 0;
    const std::string what = fault.character ? DescribeCodePoint(fault.character) + ": " + fault.why : fault.why;
    return {PlaceInField(record, static_cast<size_t>(column - 1), index), column, -1, {}, what};
  }

  const ImportOptions& options_;
  ImportColumns columns_;
  CLessonCharset& charset_;
  CLessonLine line_;
  ImportResult* result_;
  LessonTextEntry entry_;  // its strings keep their room from record to record
  std::vector<std::u32string> spareSenses_;
  std::u32string converted_;
  bool first_ = true;
};

}  // namespace

bool ParseImportColumns(const std::string& text, ImportColumns* columns) {
  int values[3] = {0, 0, 0};
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    if (i == 1 && at < text.size() && text[at] == '-') {
      ++at;  // no reading column
    } else {
      size_t digits = 0;
      int value = 0;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 3) {
        value = value * 10 + (text[at++] - '0');
        ++digits;
      }
      if (digits == 0 || value < 1 || value > static_cast<int>(kMostFieldsKept)) return false;
      values[i] = value;
    }
    if (i < 2 && (at >= text.size() || text[at++] != ',')) return false;
  }
  if (at != text.size()) return false;
  *columns = ImportColumns{values[0], values[1], values[2]};
  return true;
}

std::u32string PlainField(const std::u32string& field, bool html) {
  std::u32string out;
  PlainFieldInto(field, html, out);
  return out;
}

std::vector<std::u32string> MeaningSenses(const std::u32string& field, bool html) {
  std::vector<std::u32string> senses;
  std::u32string converted;
  std::vector<std::u32string> spare;
  MeaningSensesInto(field, html, senses, spare, converted);
  return senses;
}

bool SplitFurigana(const std::u32string& text, std::u32string* written, std::u32string* reading) {
  if (text.find(U'[') == std::u32string::npos) return false;
  written->clear();
  reading->clear();
  std::u32string pending;  // text since the last base began: plain kana, or a base
  bool found = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'[') {
      const size_t close = text.find(U']', i);
      if (close == std::u32string::npos || pending.empty()) return false;
      *written += pending;
      reading->append(text, i + 1, close - i - 1);
      pending.clear();
      found = true;
      i = close;
    } else if (c == U' ') {
      // A space starts the next base; it is no part of the text.
      *written += pending;
      *reading += pending;
      pending.clear();
    } else if (c == U']') {
      return false;
    } else {
      pending.push_back(c);
    }
  }
  *written += pending;
  *reading += pending;
  return found;
}

ImportResult ImportDeck(const DeckText& deck, const ImportOptions& options, LessonEncoding encoding) {
  ImportResult result;
  CLessonCharset charset(encoding);
  DeckImporter importer(options, charset, &result);
  importer.Start(deck);
  for (const DeckRecord& record : deck.records) importer.Add(record, deck.html);
  return result;
}

bool ImportDeckBytes(std::string_view bytes, const ImportOptions& options, CLessonCharset& charset,
                     ImportResult* result, DeckText* text) {
  *result = ImportResult();
  // A lesson line is about as long as its UTF-8 text.
  result->bytes.reserve(bytes.size() + bytes.size() / 8);
  DeckImporter importer(options, charset, result);
  DeckReadOptions read;
  read.skipUndecodable = options.skipBad;
  read.keepFields = kMostFieldsKept;
  bool started = false;
  const bool ok = ReadDeckRecords(bytes, read, text, [&](const DeckRecord& record) {
    if (!started) importer.Start(*text);
    started = true;
    importer.Add(record, text->html);
  });
  for (const DeckTextProblem& skipped : text->skipped)
    result->problems.push_back({skipped.place, 0, skipped.byte, skipped.bytes, skipped.what});
  // Problems in the order of their lines, the undecodable ones among the rest.
  std::stable_sort(result->problems.begin(), result->problems.end(),
                   [](const ImportProblem& a, const ImportProblem& b) { return a.place.line < b.place.line; });
  return ok;
}

bool ImportDeckBytes(std::string_view bytes, const ImportOptions& options, LessonEncoding encoding,
                     ImportResult* result, DeckText* text) {
  CLessonCharset charset(encoding);
  return ImportDeckBytes(bytes, options, charset, result, text);
}

std::string DescribeImportProblem(const ImportProblem& problem) {
  std::string out = "line " + std::to_string(problem.place.line) + ", column " + std::to_string(problem.place.column);
  if (problem.byte >= 0) out += ", byte " + std::to_string(problem.byte) + " (" + problem.bytes + ")";
  if (problem.field > 0) out += " (field " + std::to_string(problem.field) + ")";
  return out + ": " + problem.what;
}
