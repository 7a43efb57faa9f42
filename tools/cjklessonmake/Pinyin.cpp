/*
 * Reads Mandarin syllables from CC-CEDICT's numbered pinyin or from tone-marked pinyin, and writes
 * them out as marked pinyin or zhuyin. Both parsers reduce a syllable to one Syllable form:
 * lowercase letters with 'v' for ü and 'E' for ê, a tone from 1 to 5, and an erhua flag.
 * ParseNumberedPinyin accepts a syllable only through IsMandarinSyllable. That check asks Zhuyin
 * to spell the syllable, allowing a few nasal interjections besides, so Zhuyin's rules decide
 * which readings are usable.
 */
#include "tools/cjklessonmake/Pinyin.h"

#include <array>
#include <cctype>

namespace cjklessons {

namespace {

// Combining marks of tones 1 to 4.
constexpr std::array<wchar_t, 4> kToneMarks = {0x0304, 0x0301, 0x030C, 0x0300};

// The precomposed marked letters, by base letter and tone 1 to 4.
struct MarkedLetter {
  char base;
  std::array<wchar_t, 4> marked;
};
// A 0 marks a tone with no precomposed letter. MarkedPinyin then adds a combining mark instead,
// and ParseMarkedSyllable skips the zeros.
constexpr MarkedLetter kMarkedLetters[] = {
    {'a', {L'ā', L'á', L'ǎ', L'à'}}, {'e', {L'ē', L'é', L'ě', L'è'}}, {'i', {L'ī', L'í', L'ǐ', L'ì'}},
    {'o', {L'ō', L'ó', L'ǒ', L'ò'}}, {'u', {L'ū', L'ú', L'ǔ', L'ù'}}, {'v', {L'ǖ', L'ǘ', L'ǚ', L'ǜ'}},
    {'E', {0, L'ế', 0, L'ề'}},       {'m', {0, L'ḿ', 0, 0}},         {'n', {0, L'ń', L'ň', L'ǹ'}},
};

wchar_t PlainLetter(char letter) {
  if (letter == 'v') return L'ü';
  if (letter == 'E') return L'ê';
  return static_cast<wchar_t>(letter);
}

// A letter of a syllable from its written form; 0 for anything else.
char LetterOf(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<char>(c);
  if (c >= L'A' && c <= L'Z') return static_cast<char>(c - L'A' + L'a');
  if (c == L'ü' || c == L'Ü') return 'v';
  if (c == L'ê' || c == L'Ê') return 'E';
  return 0;
}

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'v' || c == 'E'; }

// Where the tone mark goes, or npos for a syllable without a vowel.
size_t MarkPosition(const std::string& s) {
  // a, e or ê take the mark wherever they stand. Otherwise "ou" marks its o, and otherwise the
  // last vowel takes it, so "liu" marks u and "gui" marks i.
  for (char v : {'a', 'e', 'E'}) {
    size_t at = s.find(v);
    if (at != std::string::npos) return at;
  }
  size_t ou = s.find("ou");
  if (ou != std::string::npos) return ou;
  for (size_t i = s.size(); i-- > 0;)
    if (IsVowel(s[i])) return i;
  // The nasal interjections carry the mark on their n or m.
  size_t n = s.find('n');
  return n != std::string::npos ? n : s.find('m');
}

bool Consume(std::string_view& s, std::string_view prefix) {
  if (s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  return true;
}

struct Part {
  std::string_view pinyin;
  std::wstring_view zhuyin;
};

// zh, ch and sh come before z, c and s, and the search stops at the first match, so "zhong" takes
// ㄓ rather than ㄗ.
constexpr Part kInitials[] = {
    {"zh", L"ㄓ"}, {"ch", L"ㄔ"}, {"sh", L"ㄕ"}, {"b", L"ㄅ"}, {"p", L"ㄆ"}, {"m", L"ㄇ"}, {"f", L"ㄈ"},
    {"d", L"ㄉ"},  {"t", L"ㄊ"},  {"n", L"ㄋ"},  {"l", L"ㄌ"}, {"g", L"ㄍ"}, {"k", L"ㄎ"}, {"h", L"ㄏ"},
    {"j", L"ㄐ"},  {"q", L"ㄑ"},  {"x", L"ㄒ"},  {"r", L"ㄖ"}, {"z", L"ㄗ"}, {"c", L"ㄘ"}, {"s", L"ㄙ"},
};

// Rhymes after the medial; "e" after the medials i and ü is ㄝ (handled by the caller).
constexpr Part kRhymes[] = {
    {"a", L"ㄚ"},   {"o", L"ㄛ"},   {"e", L"ㄜ"},   {"E", L"ㄝ"},  {"ai", L"ㄞ"}, {"ei", L"ㄟ"}, {"ao", L"ㄠ"},
    {"ou", L"ㄡ"},  {"an", L"ㄢ"},  {"en", L"ㄣ"},  {"ang", L"ㄤ"}, {"eng", L"ㄥ"}, {"n", L"ㄣ"},  {"ng", L"ㄥ"},
};

// The final in its full form, the y/w spellings and the contractions undone:
// "you" -> "iou", "wei" -> "uei", "gui" -> "uei", "ju" -> "v".
std::string FullFinal(std::string_view initial, std::string_view rest) {
  // Only the exact finals "iu", "ui" and "un" are expanded. So "jun" becomes "vn", which Zhuyin
  // reads as medial ü plus n.
  std::string f(rest);
  if (initial == "y") {
    if (f.starts_with("u")) f = "v" + f.substr(1);
    else if (!f.starts_with("i")) f = "i" + f;
  } else if (initial == "w") {
    if (!f.starts_with("u")) f = "u" + f;
  } else if ((initial == "j" || initial == "q" || initial == "x") && f.starts_with("u")) {
    f = "v" + f.substr(1);
  }
  if (f == "iu") f = "iou";
  else if (f == "ui") f = "uei";
  else if (f == "un") f = "uen";
  return f;
}

}  // namespace

std::optional<Syllable> ParseNumberedSyllable(std::string_view text) {
  Syllable s;
  // A final digit is the tone and must be 1 to 5. Without one, the syllable keeps Syllable's
  // default tone. For example, "lu:3" gives letters "lv" with tone 3, and "Zhong1" gives "zhong".
  if (!text.empty() && text.back() >= '0' && text.back() <= '9') {
    s.tone = text.back() - '0';
    text.remove_suffix(1);
    if (s.tone < 1 || s.tone > 5) return std::nullopt;
  }
  while (!text.empty()) {
    if (Consume(text, "u:") || Consume(text, "\xC3\xBC") || Consume(text, "\xC3\x9C")) {  // ü Ü
      s.letters += 'v';
    } else if (Consume(text, "e^") || Consume(text, "\xC3\xAA")) {  // ê
      s.letters += 'E';
    } else if (std::isalpha(static_cast<unsigned char>(text[0]))) {
      s.letters += static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      text.remove_prefix(1);
    } else {
      // Any other byte, such as an apostrophe or a hyphen, rejects the syllable.
      return std::nullopt;
    }
  }
  if (s.letters.empty()) return std::nullopt;
  return s;
}

std::optional<Syllable> ParseMarkedSyllable(std::wstring_view text) {
  Syllable s;
  for (wchar_t c : text) {
    // A combining mark gives its tone to the letter before it, and a precomposed letter adds its
    // base letter and its tone. While s.tone is still 5 no mark has been seen, so a second mark
    // rejects the syllable.
    int tone = 0;
    for (size_t t = 0; t < kToneMarks.size(); ++t)
      if (c == kToneMarks[t]) tone = static_cast<int>(t) + 1;
    if (tone == 0) {
      for (const MarkedLetter& m : kMarkedLetters)
        for (size_t t = 0; t < m.marked.size(); ++t)
          if (m.marked[t] != 0 && c == m.marked[t]) {
            s.letters += m.base;
            tone = static_cast<int>(t) + 1;
          }
    } else if (s.letters.empty()) {
      return std::nullopt;  // a combining mark needs a letter before it
    }
    if (tone != 0) {
      if (s.tone != 5) return std::nullopt;  // two marks
      s.tone = tone;
      continue;
    }
    char letter = LetterOf(c);
    if (!letter) return std::nullopt;
    s.letters += letter;
  }
  if (s.letters.empty()) return std::nullopt;
  return s;
}

std::optional<std::vector<Syllable>> ParseNumberedPinyin(std::string_view text) {
  std::vector<Syllable> syllables;
  while (!text.empty()) {
    // Splits on single spaces, and empty parts from doubled spaces are skipped.
    size_t space = text.find(' ');
    std::string_view part = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    if (part.empty()) continue;
    auto s = ParseNumberedSyllable(part);
    if (!s) return std::nullopt;
    // A separate "r", as CC-CEDICT writes erhua, folds into the syllable before it once, and its
    // own tone is dropped. An "r" at the start or a second one goes on to the Mandarin check,
    // which rejects it because Zhuyin cannot spell "r" alone.
    if (s->letters == "r" && !syllables.empty() && !syllables.back().erhua) {
      syllables.back().erhua = true;
      continue;
    }
    // "xx5" fails here: after initial x the rhyme "x" is not in kRhymes, so the whole word has no
    // reading.
    if (!IsMandarinSyllable(*s)) return std::nullopt;
    syllables.push_back(*s);
  }
  if (syllables.empty()) return std::nullopt;
  return syllables;
}

std::wstring MarkedPinyin(const Syllable& syllable) {
  std::wstring out;
  // Tone 5 gets no mark. For "lv" in tone 3 the mark falls on v, which has the precomposed ǚ. "m"
  // in tone 4 has no precomposed form, so it becomes m followed by the combining grave.
  const size_t mark = syllable.tone >= 1 && syllable.tone <= 4 ? MarkPosition(syllable.letters) : std::string::npos;
  for (size_t i = 0; i < syllable.letters.size(); ++i) {
    const char letter = syllable.letters[i];
    if (i != mark) {
      out += PlainLetter(letter);
      continue;
    }
    wchar_t precomposed = 0;
    for (const MarkedLetter& m : kMarkedLetters)
      if (m.base == letter) precomposed = m.marked[size_t(syllable.tone - 1)];
    if (precomposed) {
      out += precomposed;
    } else {
      out += PlainLetter(letter);
      out += kToneMarks[size_t(syllable.tone - 1)];
    }
  }
  if (syllable.erhua) out += L'r';
  return out;
}

std::wstring MarkedPinyinWord(const std::vector<Syllable>& syllables) {
  std::wstring out;
  for (const Syllable& s : syllables) {
    const char first = s.letters.empty() ? 0 : s.letters[0];
    // An apostrophe goes before a later syllable starting with a, o or e, as in xī'ān, so the
    // syllable boundary stays visible.
    if (!out.empty() && (first == 'a' || first == 'o' || first == 'e')) out += L'\'';
    out += MarkedPinyin(s);
  }
  return out;
}

std::wstring Zhuyin(const Syllable& syllable) {
  std::string_view s = syllable.letters;
  std::wstring out;
  // er and a lone ê have no initial or medial, and each maps to a single symbol.
  if (s == "er") {
    out = L"ㄦ";
  } else if (s == "E") {
    out = L"ㄝ";
  } else {
    std::string_view initial;
    for (const Part& p : kInitials)
      if (s.starts_with(p.pinyin)) {
        initial = p.pinyin;
        out = p.zhuyin;
        break;
      }
    // y and w have no zhuyin of their own. They are taken off only so that FullFinal can rebuild
    // the full final.
    if (initial.empty() && (s.starts_with("y") || s.starts_with("w"))) initial = s.substr(0, 1);
    std::string_view rest = s.substr(initial.size());
    const bool sibilant = initial == "zh" || initial == "ch" || initial == "sh" || initial == "r" ||
                          initial == "z" || initial == "c" || initial == "s";
    if (sibilant && rest == "i") {
      // zhi, chi, shi, ri, zi, ci, si: the initial alone.
    } else if (rest.empty()) {
      // An initial with nothing after it, such as "b" or a lone "r", is not a syllable.
      return L"";
    } else {
      std::string f = FullFinal(initial, rest);
      // "zhong" gives the final "ong", then "ung", then medial ㄨ plus rhyme ㄥ, making ㄓㄨㄥ. "xue"
      // gives "ve", then ㄩ with its e read as ㄝ, making ㄒㄩㄝ.
      if (f == "ong") f = "ung";
      else if (f == "iong") f = "vng";
      char medial = f[0] == 'i' || f[0] == 'u' || f[0] == 'v' ? f[0] : 0;
      std::string_view rhyme = std::string_view(f).substr(medial ? 1 : 0);
      if (medial == 'i') out += L'ㄧ';
      else if (medial == 'u') out += L'ㄨ';
      else if (medial == 'v') out += L'ㄩ';
      if (rhyme == "e" && (medial == 'i' || medial == 'v')) rhyme = "E";
      if (!rhyme.empty()) {
        // "n" and "ng" alone follow a medial (in, ing, un, ün); "ung" is ong's full form.
        if ((rhyme == "n" || rhyme == "ng") && !medial) return L"";
        const Part* found = nullptr;
        for (const Part& p : kRhymes)
          if (p.pinyin == rhyme) found = &p;
        // A rhyme outside kRhymes leaves the syllable unspellable, which IsMandarinSyllable takes
        // as not Mandarin.
        if (!found) return L"";
        out += found->zhuyin;
      } else if (!medial) {
        return L"";
      }
    }
  }
  // Tone 1 adds nothing, and tones 2 to 4 follow the symbols. The neutral tone's dot goes in
  // front, so de5 gives ˙ㄉㄜ.
  switch (syllable.tone) {
    case 2: out += L"ˊ"; break;
    case 3: out += L"ˇ"; break;
    case 4: out += L"ˋ"; break;
    case 5: out = L"˙" + out; break;
    default: break;
  }
  // The erhua ㄦ comes after the tone mark.
  if (syllable.erhua) out += L"ㄦ";
  return out;
}

bool IsMandarinSyllable(const Syllable& syllable) {
  const std::string& s = syllable.letters;
  // m, n, ng, hm and hng are accepted as interjections even though Zhuyin gives them an empty
  // spelling.
  return !Zhuyin(syllable).empty() || s == "m" || s == "n" || s == "ng" || s == "hm" || s == "hng";
}

}  // namespace cjklessons
