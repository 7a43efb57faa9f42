#include "desktop/editor/LessonTextFold.h"

#include <algorithm>
#include <iterator>

namespace {

// The letter each Latin letter with an accent stands on, from U+00C0 and
// from U+0100; '*' where the table below answers or there is no letter.
constexpr char kLatin1Letters[] = "AAAAAA*CEEEEIIIIDNOOOOO*OUUUUY**aaaaaa*ceeeeiiiidnooooo*ouuuuy*y";
constexpr char kLatinALetters[] =
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg" "GgGgHhHhIiIiIiIi" "Ii**JjKkkLlLlLlL"
    "lLlNnNnNn*NnOoOo" "Oo**RrRrRrSsSsSs" "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs";
// Pinyin's tone marks on the vowels of U+01CD to U+01DC.
constexpr char kPinyinLetters[] = "AaIiOoUuUuUuUuUu";

struct Spelled {
  char32_t c;
  const char* ascii;
};

constexpr Spelled kSpelled[] = {
    // Spaces, and marks that show nothing.
    {0xA0, " "}, {0x2000, " "}, {0x2001, " "}, {0x2002, " "}, {0x2003, " "}, {0x2004, " "}, {0x2005, " "},
    {0x2006, " "}, {0x2007, " "}, {0x2008, " "}, {0x2009, " "}, {0x200A, " "}, {0x202F, " "}, {0x205F, " "},
    {0x3000, " "}, {0xAD, ""}, {0x200B, ""}, {0x200C, ""}, {0x200D, ""}, {0x2060, ""}, {0xFEFF, ""},
    // Quotes and apostrophes.
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"}, {0x2032, "'"}, {0x2035, "'"}, {0xB4, "'"},
    {0x2BC, "'"}, {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""}, {0x2033, "\""},
    {0xAB, "\""}, {0xBB, "\""},
    // Dashes and minus signs.
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"}, {0x2212, "-"},
    {0x2043, "-"}, {0xFE58, "-"}, {0xFE63, "-"},
    // Signs with a plain spelling.
    {0x2026, "..."}, {0xD7, "x"}, {0x2190, "<-"}, {0x2192, "->"}, {0x2194, "<->"}, {0x21D2, "=>"},
    {0x2264, "<="}, {0x2265, ">="}, {0xC6, "AE"}, {0xE6, "ae"}, {0xDE, "Th"}, {0xFE, "th"}, {0xDF, "ss"},
    {0x132, "IJ"}, {0x133, "ij"}, {0x149, "'n"}, {0x152, "OE"}, {0x153, "oe"}, {0x2C6, "^"}, {0x2DC, "~"},
};

bool IsCombiningMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }

// The plain spelling of `c`, or null when it has none (or needs none).
const char* PlainSpelling(char32_t c, char* letter) {
  const auto* found = std::find_if(std::begin(kSpelled), std::end(kSpelled), [c](const Spelled& s) { return s.c == c; });
  if (found != std::end(kSpelled)) return found->ascii;
  char base = '*';
  if (c >= 0xC0 && c <= 0xFF) base = kLatin1Letters[c - 0xC0];
  if (c >= 0x100 && c <= 0x17F) base = kLatinALetters[c - 0x100];
  if (c >= 0x1CD && c <= 0x1DC) base = kPinyinLetters[c - 0x1CD];
  // The full-width forms of ASCII, all but the solidus, which would split the sense.
  if (c >= 0xFF01 && c <= 0xFF5E && c != 0xFF0F) base = static_cast<char>(c - 0xFEE0);
  if (base == '*') return nullptr;
  letter[0] = base;
  letter[1] = '\0';
  return letter;
}

// Half-width katakana from U+FF61, as their full-width forms.
constexpr char16_t kFullKatakana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};
constexpr char32_t kHalfVoiced = 0xFF9E, kHalfSemiVoiced = 0xFF9F;

// The kana that the voiced (or semi-voiced) mark after `kana` makes; 0 when none.
char32_t Voiced(char32_t kana, bool semi) {
  const bool ha = kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0;
  if (semi) return ha ? kana + 2 : 0;
  if (ha) return kana + 1;
  if (kana == 0x30A6) return 0x30F4;
  // カ to ト take the voiced mark one code point on, but not the small ッ.
  if (kana >= 0x30AB && kana <= 0x30C8 && kana != 0x30C3) return (kana - 0x30AB) % 2 == 0 || kana >= 0x30C4 ? kana + 1 : 0;
  return 0;
}

// The characters that Windows and Unicode's own mappings give two code
// points: a set has one of each pair.
constexpr char32_t kTwins[][2] = {{0xFF5E, 0x301C}, {0xFF0D, 0x2212}, {0x2225, 0x2016}, {0x2015, 0x2014},
                                  {0xFFE0, 0xA2},   {0xFFE1, 0xA3},   {0xFFE2, 0xAC},   {0xFFE4, 0xA6}};

char32_t InSet(char32_t c, CLessonCharset& charset) {
  unsigned char bytes[2];
  if (charset.ToBytes(c, bytes)) return c;
  for (const auto& twin : kTwins) {
    if (twin[0] == c && charset.ToBytes(twin[1], bytes)) return twin[1];
    if (twin[1] == c && charset.ToBytes(twin[0], bytes)) return twin[0];
  }
  return c;
}

}  // namespace

bool FoldMeaningText(std::u32string& text) {
  if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x80; })) return false;
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    char letter[2];
    const char* plain = c < 0x80 ? nullptr : PlainSpelling(c, letter);
    if (plain) {
      while (*plain) out.push_back(static_cast<unsigned char>(*plain++));
    } else if (!IsCombiningMark(c) || out.empty() || out.back() >= 0x80) {
      out.push_back(c);
    }
  }
  text.swap(out);
  return true;
}

void FoldTwoByteText(std::u32string& text, bool reading, CLessonCharset& charset) {
  // Never longer than it was: each character gives one, a voiced pair one.
  size_t to = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xFF61 && c <= 0xFF9F) {
      c = kFullKatakana[c - 0xFF61];
      const bool marked = i + 1 < text.size() && (text[i + 1] == kHalfVoiced || text[i + 1] == kHalfSemiVoiced);
      if (marked && Voiced(c, text[i + 1] == kHalfSemiVoiced)) c = Voiced(c, text[++i] == kHalfSemiVoiced);
    } else if (c == U' ' || c == 0xA0) {
      c = 0x3000;
    } else if (c > 0x20 && c < 0x7F && !(reading && c == U'/')) {
      c += 0xFEE0;
    }
    text[to++] = c < 0x80 ? c : InSet(c, charset);
  }
  text.resize(to);
}
