#pragma once
// The HTML character references that help files and imported flash-card
// decks carry, read in one place.

#include <cstddef>
#include <string_view>

namespace helpfile {

// The character an entity names, given without '&' and ';' ("amp", "#8212",
// "#x2014"): 0 for a name it does not know or a number with stray digits;
// U+FFFD for a number that is no character (0, a surrogate, past U+10FFFF).
char32_t HtmlEntityValue(std::u32string_view name);

// The longest entity read, '&' and ';' included: a reader never looks
// further than this for the ';', so text full of bare '&' reads in linear time.
constexpr size_t kMostEntityLength = 32;

// The entity at `at` (which holds '&'): its length with '&' and ';' and, in
// `value`, its character; 0 when no known entity ends there within
// kMostEntityLength characters.
size_t HtmlEntityAt(std::u32string_view text, size_t at, char32_t* value);
// The same in wide text (help files).
size_t HtmlEntityAt(std::wstring_view text, size_t at, char32_t* value);

}  // namespace helpfile
