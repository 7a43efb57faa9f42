#include "desktop/editor/LessonLine.h"

#include <algorithm>
#include <cstdio>

#include "platform/fileio/UtfText.h"

namespace {

constexpr char32_t kUnknown = 0xFFFD;
constexpr unsigned char kSingleShift3 = 0x8F;

bool IsJis(const CLessonCharset& charset) { return charset.Encoding() == LessonEncoding::kJis; }

bool IsMeaningCharacter(char32_t c) { return c == U'\t' || (c >= 0x20 && c < 0x7F && c != U'/'); }

// The field's length as Deckwright holds it, in UTF-16 units.
size_t Units(std::u32string_view text) {
  size_t units = text.size();
  for (char32_t c : text) units += c >= 0x10000;
  return units;
}

size_t MeaningUnits(const std::vector<std::u32string>& senses) {
  size_t units = senses.empty() ? 0 : senses.size() - 1;
  for (const std::u32string& sense : senses) units += Units(sense);
  return units;
}

}  // namespace

std::string DescribeCodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  std::string out = text;
  if (c >= 0x20 && c != 0x7F && fileio::IsScalarValue(c)) {
    out += " '";
    fileio::AppendUtf8(out, c);
    out += "'";
  }
  return out;
}

namespace {

ptrdiff_t Find(std::u16string_view line, char16_t c, size_t from = 0) {
  size_t at = line.find(c, from);
  return at == std::u16string_view::npos ? -1 : static_cast<ptrdiff_t>(at);
}

}  // namespace

SavedLineKind CLessonLine::SplitSaved(std::u16string_view line, SavedLineFields* fields) {
  ptrdiff_t n = static_cast<ptrdiff_t>(line.size());
  ptrdiff_t sp = Find(line, ' ');
  ptrdiff_t lb = Find(line, '[');
  ptrdiff_t rb = Find(line, ']');
  if (sp < 0 || lb < 0 || lb + 1 >= n || rb < 0) return SavedLineKind::kNoEntry;
  // A ']' in the written form stands before the '[': the reading ends at the first ']' after it.
  if (rb < lb) rb = Find(line, ']', static_cast<size_t>(lb));
  if (rb < 0) return SavedLineKind::kNoEntry;
  ptrdiff_t s1 = Find(line, '/', static_cast<size_t>(rb));
  if (s1 < 0 || s1 + 1 >= n) return SavedLineKind::kNoEntry;
  // The last '/' closes the meaning; an empty meaning ("//") is an entry as JoinSaved makes it.
  ptrdiff_t s2 = n - 1;
  while (s2 > s1 && line[static_cast<size_t>(s2)] != '/') --s2;
  if (s2 == s1) return SavedLineKind::kNoEntry;

  SavedLineFields found{line.substr(0, static_cast<size_t>(sp)),
                        line.substr(static_cast<size_t>(lb + 1), static_cast<size_t>(rb - lb - 1)),
                        line.substr(static_cast<size_t>(s1 + 1), static_cast<size_t>(s2 - s1 - 1))};
  if (std::max({found.written.size(), found.reading.size(), found.meaning.size()}) > kMostFieldUnits)
    return SavedLineKind::kTooLong;
  *fields = found;
  return SavedLineKind::kEntry;
}

void CLessonLine::JoinSaved(std::string_view written, std::string_view reading, std::string_view meaning,
                            std::string& line) {
  line.assign(written);
  line += " [";
  line += reading;
  line += "] /";
  line += meaning;
  line += '/';
}

void CLessonLine::DoubleByte(char*& to) {
  if (IsJis(charset_) && !doubleByte_) to = std::copy_n("\x1B$B", 3, to);
  doubleByte_ = true;
}

void CLessonLine::SingleByte() {
  if (IsJis(charset_) && doubleByte_) *out_ += "\x1B(B";
  doubleByte_ = false;
}

void CLessonLine::SingleByte(char*& to) {
  if (IsJis(charset_) && doubleByte_) to = std::copy_n("\x1B(B", 3, to);
  doubleByte_ = false;
}

bool CLessonLine::AppendField(std::u32string_view text, LessonField field, size_t sense, LessonLineFault* fault) {
  const bool jis = IsJis(charset_);
  std::string& line = *out_;
  // Written into room made at once: two bytes a character, and in JIS the
  // escapes into and out of two-byte text around each slash. A fault leaves
  // the room filled in part, which Write takes back with the whole line.
  const size_t at = line.size();
  const bool meaning = field == LessonField::kMeaning;
  const size_t slashes = jis && field == LessonField::kReading ? std::count(text.begin(), text.end(), U'/') : 0;
  line.resize(at + (meaning ? 1 : 2) * text.size() + 3 + 6 * slashes);
  char* to = &line[at];
  auto fail = [&](size_t i, const char* why) {
    *fault = LessonLineFault{field, sense, i, text[i], why};
    return false;
  };
  if (meaning) {
    // Single-byte text throughout.
    SingleByte(to);
    for (size_t i = 0; i < text.size(); ++i) {
      const char32_t c = text[i];
      if (!IsMeaningCharacter(c)) {
        return fail(i, c == U'/'   ? "a slash separates the meaning's senses"
                       : c < 0x80 ? "a control character ends the meaning"
                                  : "a meaning holds single-byte text only; the study program ends it at a "
                                    "two-byte character and starts a new card there");
      }
      *to++ = static_cast<char>(c);
    }
    line.resize(static_cast<size_t>(to - line.data()));
    return true;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (field == LessonField::kReading && c == U'/') {
      if (i == 0 || i + 1 == text.size() || text[i - 1] == U'/') return fail(i, "a slash stands only between two readings");
      SingleByte(to);
      *to++ = '/';
      continue;
    }
    unsigned char bytes[2];
    if (c < 0x80) {
      return fail(i, field == LessonField::kWritten
                         ? "a written form holds two-byte characters only; the study program drops single-byte text there"
                         : "a reading holds two-byte characters only");
    }
    if (!charset_.ToBytes(c, bytes)) return fail(i, "has no two-byte form in the lesson's character set");
    // In a JIS lesson a pair whose first byte is "]" ends the reading for the study program.
    if (jis && field == LessonField::kReading && (bytes[0] & 0x7F) == ']')
      return fail(i, "a JIS lesson cannot hold this character in a reading: the study program ends the reading there");
    DoubleByte(to);
    *to++ = static_cast<char>(jis ? bytes[0] & 0x7F : bytes[0]);
    *to++ = static_cast<char>(jis ? bytes[1] & 0x7F : bytes[1]);
  }
  line.resize(static_cast<size_t>(to - line.data()));
  return true;
}

bool CLessonLine::Write(const LessonTextEntry& entry, std::string* out, LessonLineFault* fault) {
  // Written straight onto `out`, taken back when the entry fails.
  const size_t start = out->size();
  out_ = out;
  doubleByte_ = false;
  const bool written = WriteLine(entry, fault);
  if (!written) out->resize(start);
  return written;
}

bool CLessonLine::WriteLine(const LessonTextEntry& entry, LessonLineFault* fault) {
  std::string& line = *out_;
  auto whole = [&](LessonField field, const char* why) {
    *fault = LessonLineFault{field, 0, 0, 0, why};
    return false;
  };
  if (entry.written.empty()) return whole(LessonField::kWritten, "the written form is empty");
  if (mostUnits_) {
    const std::string most = " is longer than " + std::to_string(mostUnits_) + " characters";
    if (Units(entry.written) > mostUnits_) return whole(LessonField::kWritten, ("the written form" + most).c_str());
    if (Units(entry.reading) > mostUnits_) return whole(LessonField::kReading, ("the reading" + most).c_str());
    if (MeaningUnits(entry.senses) > mostUnits_) return whole(LessonField::kMeaning, ("the meaning" + most).c_str());
  }
  if (!AppendField(entry.written, LessonField::kWritten, 0, fault)) return false;
  SingleByte();
  line += " [";
  if (!AppendField(entry.reading, LessonField::kReading, 0, fault)) return false;
  SingleByte();
  line += "] /";
  for (size_t i = 0; i < entry.senses.size(); ++i) {
    if (i) line += '/';
    if (!AppendField(entry.senses[i], LessonField::kMeaning, i, fault)) return false;
  }
  line += "/\r\n";
  return true;
}

// The characters of one field's bytes: ASCII bytes as themselves, pairs of
// the set (and EUC-JP's three-byte characters) as their character, JIS
// escape sequences switching between the two.
std::u32string CLessonLine::DecodeField(std::string_view bytes) {
  const bool jis = IsJis(charset_);
  const bool euc = charset_.Encoding() == LessonEncoding::kEucJp;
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
    if (euc && b == kSingleShift3 && i + 2 < bytes.size()) {
      const char32_t c = charset_.FromThreeBytes(static_cast<unsigned char>(bytes[i + 1]),
                                                 static_cast<unsigned char>(bytes[i + 2]));
      out.push_back(c ? c : kUnknown);
      i += 2;
    } else if (jis && doubleByte && i + 1 < bytes.size()) {
      const char32_t c = charset_.FromBytes(static_cast<unsigned char>(b | 0x80),
                                            static_cast<unsigned char>(bytes[i + 1] | 0x80));
      out.push_back(c ? c : kUnknown);
      ++i;
    } else if (b >= 0x80 && i + 1 < bytes.size()) {
      const char32_t c = charset_.FromBytes(b, static_cast<unsigned char>(bytes[i + 1]));
      out.push_back(c ? c : kUnknown);
      ++i;
    } else {
      out.push_back(b < 0x80 ? b : kUnknown);
    }
  }
  return out;
}

namespace {

// A double-byte set's trail byte may equal an ASCII byte (Big5's 0x40 to
// 0x7E), so a line's structure is found in its skeleton: a copy in which
// every byte of a multi-byte character or escape sequence is NUL.
void MakeSkeleton(std::string_view line, LessonEncoding encoding, std::string& skeleton) {
  const bool jis = encoding == LessonEncoding::kJis, euc = encoding == LessonEncoding::kEucJp;
  skeleton.assign(line);
  bool doubleByte = false;
  auto blank = [&](size_t at, size_t count) {
    count = std::min(count, line.size() - at);
    skeleton.replace(at, count, count, '\0');
    return count;
  };
  for (size_t i = 0; i < line.size();) {
    const unsigned char b = static_cast<unsigned char>(line[i]);
    if (jis && b == 0x1B && i + 2 < line.size()) {
      doubleByte = line[i + 1] == '$';
      i += blank(i, 3);
    } else if (euc && b == kSingleShift3) {
      i += blank(i, 3);
    } else if ((jis && doubleByte) || b >= 0x80) {
      i += blank(i, 2);
    } else {
      ++i;
    }
  }
}

}  // namespace

bool CLessonLine::Read(std::string_view line, LessonTextEntry* entry) {
  MakeSkeleton(line, charset_.Encoding(), skeleton_);
  const std::string& skeleton = skeleton_;
  const size_t space = skeleton.find(' ');
  if (space == std::string::npos || space == 0) return false;
  const size_t open = skeleton.find(" [");
  const size_t firstSlash = skeleton.find(" /");
  size_t meaning;  // where the meaning's opening '/' stands
  if (open != std::string::npos && (firstSlash == std::string::npos || open < firstSlash)) {
    const size_t close = skeleton.find("] /", open + 2);
    if (close == std::string::npos) return false;
    entry->written = DecodeField(line.substr(0, open));
    entry->reading = DecodeField(line.substr(open + 2, close - open - 2));
    meaning = close + 2;
  } else {
    // "written /meaning/": an entry without a reading, as dictionaries write it.
    if (firstSlash == std::string::npos) return false;
    entry->written = DecodeField(line.substr(0, firstSlash));
    entry->reading.clear();
    meaning = firstSlash + 1;
  }
  // Senses run from slash to slash to the end of the line; the study
  // program takes text after the last slash as one more sense.
  entry->senses.clear();
  for (size_t start = meaning + 1;;) {
    const size_t slash = std::min(skeleton.find('/', start), line.size());
    if (slash == line.size() && start == slash && !entry->senses.empty()) break;
    entry->senses.push_back(DecodeField(line.substr(start, slash - start)));
    if (slash == line.size()) break;
    start = slash + 1;
  }
  return true;
}
