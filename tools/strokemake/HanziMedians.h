#pragma once
// hanzi-writer-data files: one JSON object per character whose "medians" is
// a list of strokes, each a list of [x, y] points in a 1024 box with y
// pointing up (screen y = 900 - y).

#include <string>

#include "tools/strokemake/StrokeShape.h"

namespace strokemake {

// The character's strokes in the unit box with y down. False (with a
// message in `error`) when there is no well-formed "medians" list.
bool ParseHanziMedians(const std::string& json, CharacterShape& shape, std::string& error);

}  // namespace strokemake
