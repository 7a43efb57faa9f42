#pragma once
// Mandarin syllables in the three spellings the Chinese lessons meet or
// write: numbered pinyin as CC-CEDICT has it ("lu:4"), pinyin with tone
// marks as Unihan has it ("lǜ"), and zhuyin (bopomofo) for the Big5 lessons.
// Text is wide (UTF-32: the tool builds natively only).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cjklessons {

static_assert(sizeof(wchar_t) == 4, "wide strings hold code points");

struct Syllable {
  // Lower-case letters; 'v' stands for u with diaeresis and 'E' for e with
  // circumflex, so that every letter is one byte.
  std::string letters;
  int tone = 5;  // 1 to 4, 5 for the neutral tone
  bool erhua = false;  // an "r" suffix (儿) after the syllable
  friend bool operator==(const Syllable&, const Syllable&) = default;
};

// "lu:4", "nv3", "Zhong1", "le5", "le" (no digit: neutral); "u:", "v" and
// "ü" all give 'v'. Nothing for text that is not letters and one tone digit.
std::optional<Syllable> ParseNumberedSyllable(std::string_view text);

// "lǜ", "zhōng", "de": marked vowels (precomposed or with a combining mark)
// give the tone. Nothing for anything else.
std::optional<Syllable> ParseMarkedSyllable(std::wstring_view text);

// A word's numbered pinyin ("xue2 xi2"), one syllable per space-separated
// part; an erhua "r5" becomes the suffix of the syllable before it. Nothing when a part is
// not a syllable of standard Mandarin (IsMandarinSyllable).
std::optional<std::vector<Syllable>> ParseNumberedPinyin(std::string_view text);

// The syllable with its tone mark: on a or e, on the o of "ou", else on the
// last vowel; the neutral tone is unmarked. A mark without a precomposed
// letter is a combining mark. An erhua suffix is a final "r".
std::wstring MarkedPinyin(const Syllable& syllable);

// Syllables joined as pinyin spells a word, with an apostrophe before a
// syllable that starts with a, o or e ("xī'ān").
std::wstring MarkedPinyinWord(const std::vector<Syllable>& syllables);

// The zhuyin spelling: initial, medial and rhyme, then the tone mark (ˊ ˇ ˋ;
// first tone unmarked), the neutral tone's dot ˙ first; an erhua suffix is
// ㄦ after the tone mark. Empty for a
// syllable that zhuyin's 37 letters do not spell (the nasal interjections
// m, n, ng, hm, hng among them).
std::wstring Zhuyin(const Syllable& syllable);

// A syllable of standard Mandarin: one that zhuyin spells, or one of the
// interjections that only pinyin can write.
bool IsMandarinSyllable(const Syllable& syllable);

}  // namespace cjklessons
