#pragma once
// The HTML character references that help files and imported flash-card
// decks carry, read in one place.

#include <string_view>

namespace helpfile {

// The character an entity names, given without '&' and ';' ("amp", "#8212",
// "#x2014"): 0 for a name it does not know or a number with stray digits;
// U+FFFD for a number that is no character (0, a surrogate, past U+10FFFF).
char32_t HtmlEntityValue(std::u32string_view name);

}  // namespace helpfile
