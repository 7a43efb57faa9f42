/*
 * Resolves HTML character references: a fixed table of named entities plus decimal and hexadecimal
 * numeric ones. HtmlEntityAt scans from an '&' for a ';' within kMostEntityLength characters and
 * passes the name between them to HtmlEntityValue. HtmlEntityValue sends names that start with '#'
 * to the numeric reader and looks the rest up in the table. The wide-text overload copies the few
 * characters after the '&' into a UTF-32 buffer and hands that to the UTF-32 scanner.
 */
#include "platform/helpfile/HtmlEntity.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace helpfile {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// "#20820" or "#x5653"; 0 when a digit is wrong.
char32_t NumericValue(std::u32string_view digits) {
  // digits[0] is the '#'. A second character of 'x' or 'X' makes the number hexadecimal. "#x"
  // alone leaves no digits and yields 0.
  const bool hex = digits.size() > 1 && (digits[1] == U'x' || digits[1] == U'X');
  const size_t first = hex ? 2 : 1;
  if (digits.size() <= first) return 0;
  char32_t value = 0;
  for (size_t i = first; i < digits.size(); ++i) {
    const char32_t c = digits[i];
    const int digit = c >= U'0' && c <= U'9'          ? static_cast<int>(c - U'0')
                      : hex && c >= U'a' && c <= U'f' ? static_cast<int>(c - U'a' + 10)
                      : hex && c >= U'A' && c <= U'F' ? static_cast<int>(c - U'A' + 10)
                                                      : -1;
    if (digit < 0) return 0;
    // Stays out of range however long the number is.
    value = value > 0x10FFFF ? 0x110000 : value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
  }
  // A well-formed number that is no character yields U+FFFD, not 0, so the caller still consumes
  // it. "&#xD800;&#0;" reads as two U+FFFD.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return value;
}

}  // namespace

char32_t HtmlEntityValue(std::u32string_view name) {
  static const struct {
    std::u32string_view name;
    char32_t value;
  } kNamed[] = {{U"amp", U'&'},      {U"lt", U'<'},      {U"gt", U'>'},       {U"quot", U'"'},
                {U"apos", U'\''},    {U"nbsp", 0xA0},    {U"ensp", 0x2002},   {U"emsp", 0x2003},
                {U"ndash", 0x2013},  {U"mdash", 0x2014}, {U"hellip", 0x2026}, {U"lsquo", 0x2018},
                {U"rsquo", 0x2019},  {U"ldquo", 0x201C}, {U"rdquo", 0x201D},  {U"bull", 0x2022},
                {U"middot", 0xB7},   {U"copy", 0xA9},    {U"times", 0xD7},    {U"rarr", 0x2192},
                {U"larr", 0x2190},   {U"uarr", 0x2191},  {U"darr", 0x2193}};
  // A lone "#" has size 1, so it falls through to the named lookup, finds nothing and yields 0.
  if (name.size() > 1 && name[0] == U'#') return NumericValue(name);
  const auto* found =
      std::find_if(std::begin(kNamed), std::end(kNamed), [&](const auto& entity) { return name == entity.name; });
  // The lookup is a linear, case-sensitive match over the table, so "AMP" is unknown and yields 0.
  return found == std::end(kNamed) ? 0 : found->value;
}

size_t HtmlEntityAt(std::u32string_view text, size_t at, char32_t* value) {
  // The ';' must sit before at + kMostEntityLength, so an entity is at most 32 characters counting
  // '&' and ';'.
  const size_t last = std::min(text.size(), at + kMostEntityLength);
  for (size_t i = at + 1; i < last; ++i) {
    const char32_t c = text[i];
    if (c == U';') {
      *value = HtmlEntityValue(text.substr(at + 1, i - at - 1));
      // The length runs from '&' through ';'. For "&amp;" at 0, the ';' is at 4 and the result is
      // 5. An unknown name returns 0, so "&unknown;" stays as text.
      return *value ? i - at + 1 : 0;
    }
    // An entity's name is letters, digits and '#'; anything else ends the search early.
    const bool name = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'#';
    if (!name) return 0;
  }
  return 0;
}

size_t HtmlEntityAt(std::wstring_view text, size_t at, char32_t* value) {
  // An entity is ASCII: the few characters it may span, as they are.
  const size_t count = std::min(text.size() - at, kMostEntityLength);
  std::u32string head(count, U'\0');
  // Each wide character is taken as its low 16 bits. A non-ASCII character is never a name
  // character, so it ends the search just as in UTF-32 text.
  for (size_t i = 0; i < count; ++i) head[i] = static_cast<char32_t>(text[at + i]) & 0xFFFF;
  // The copy starts with the '&' at index 0, so the returned length also counts from the '&' in
  // the caller's text.
  return HtmlEntityAt(head, 0, value);
}

}  // namespace helpfile
