#pragma once
// English meanings as a lesson line can hold them. The study program reads a
// meaning as single-byte text up to the next double-byte character, which
// starts the next card, and takes "/" as the end of a sense; so a sense here
// is printable ASCII without "/", "[" or "]".

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cjklessons {

// Characters outside ASCII that have an ASCII spelling: letters with marks
// ("é" -> "e"), compatibility forms ("…" -> "...", full-width "Ａ" -> "A").
using AsciiFolding = std::unordered_map<wchar_t, std::string>;

// One sense made ASCII: a parenthesis that holds text without an ASCII
// spelling or a pinyin reference in brackets is dropped ("behind (simp. for
// 後)" -> "behind"); typographic quotes and dashes become ASCII ones; "/"
// becomes ",", "[" and "]" become parentheses. Empty when other text without
// an ASCII spelling is left ("variant of 汝[ru3]"), when nothing but
// punctuation is left, and for notes on pronunciation ("Taiwan pr. [xing4]").
std::string CleanSense(std::wstring_view sense, const AsciiFolding& folding);

// The senses of a Unihan definition: split at ";" outside parentheses.
std::vector<std::wstring> SplitDefinition(std::wstring_view definition);

// Each sense cleaned; the empty ones and repeats dropped.
std::vector<std::string> CleanSenses(const std::vector<std::wstring>& senses, const AsciiFolding& folding);

// The first senses, as many as fit in `maxChars` when shown joined by "; ",
// and always the first.
std::vector<std::string> FirstSenses(const std::vector<std::string>& senses, size_t maxChars);

// How long a card's meaning grows before later senses are left off.
constexpr size_t kMeaningChars = 60;

}  // namespace cjklessons
