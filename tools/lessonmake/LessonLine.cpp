/*
 * Builds lesson lines from a written form, readings and senses, cleaning each sense by stripping
 * leading tag groups, turning "/" into "," and rejecting non-printable or non-ASCII bytes.
 * FormatLessonLine drops senses from the end until the line without CR LF fits kMaxLineBytes.
 */
#include "tools/lessonmake/LessonLine.h"

namespace lessonmake {

namespace {

bool IsTagByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ',' || c == '-' ||
         c == '_';
}

// Length of a leading "(tag,tag)" or "{tag}" group, 0 when there is none.
size_t LeadingTag(const std::string& s) {
  if (s.empty() || (s[0] != '(' && s[0] != '{')) return 0;
  char close = s[0] == '(' ? ')' : '}';
  size_t i = 1;
  while (i < s.size() && IsTagByte(s[i])) ++i;
  // A tag needs at least one tag byte and the matching close right after them: "(n)" gives 3,
  // "(See x)" gives 0 because of the space.
  if (i == 1 || i >= s.size() || s[i] != close) return 0;
  return i + 1;
}

std::string Trim(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

std::string Join(const std::vector<std::string>& parts, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += (i ? "/" : "") + parts[i];
  return out;
}

}  // namespace

std::string CleanSense(const std::string& sense) {
  std::string s = Trim(sense);
  // Tags are removed one after another: "(v1,vt) (1) to eat" loses "(v1,vt)", then "(1)", leaving
  // "to eat".
  for (size_t tag = LeadingTag(s); tag > 0; tag = LeadingTag(s)) s = Trim(s.substr(tag));
  for (char& c : s) {
    unsigned char b = static_cast<unsigned char>(c);
    // One byte outside printable ASCII empties the whole sense, so the caller drops it.
    if (b < 0x20 || b > 0x7E) return "";
    if (c == '/') c = ',';
  }
  return s;
}

bool IsEucDoubleByteText(const std::string& text) {
  if (text.empty() || text.size() % 2 != 0) return false;
  for (unsigned char c : text) {
    if (c < 0xA1 || c > 0xFE) return false;
  }
  return true;
}

std::string FormatLessonLine(const std::string& written, const std::vector<std::string>& readings,
                             const std::vector<std::string>& senses) {
  if (written.empty() || senses.empty()) return "";
  std::string head = written + " [" + Join(readings, readings.size()) + "] /";
  // With 200 senses the loop tries 200, then 199 and so on, until head plus senses fit; readings
  // are never dropped.
  for (size_t count = senses.size(); count > 0; --count) {
    std::string line = head + Join(senses, count) + "/";
    // The limit is checked without the CR LF that is appended afterwards.
    if (line.size() <= kMaxLineBytes) return line + "\r\n";
  }
  return "";
}

}  // namespace lessonmake
