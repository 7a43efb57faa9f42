#pragma once
// Text as people's programs write it, brought to the form a lesson holds
// where a faithful one exists: in a meaning, typographic quotes, dashes,
// spaces and arrows become their plain ASCII forms and Latin letters lose
// their accents; in a written form or reading, ASCII and half-width
// katakana become their full-width forms and a character the lesson's set
// lacks becomes its twin that the set has (U+FF5E and U+301C, U+FF0D and
// U+2212, ...). What has no faithful form is left as it is, for the lesson
// line to refuse.

#include <string>

#include "desktop/editor/LessonCharset.h"

// A meaning's sense, in place; false when it was plain ASCII already.
bool FoldMeaningText(std::u32string& text);

// A written form, or a reading (whose '/' between alternatives stays), in place.
void FoldTwoByteText(std::u32string& text, bool reading, CLessonCharset& charset);
