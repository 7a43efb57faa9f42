#pragma once
// The stroke paths of KanjiVG files: each <path d="..."> is one stroke, in
// stroke order, with the commands M/m, L/l, H/h, V/v, C/c, S/s and Z/z. Curves
// are flattened into polylines.

#include <string>
#include <vector>

#include "tools/strokemake/StrokeShape.h"

namespace strokemake {

// Flattens one path's data. False (with a message in `error`) for anything
// it does not understand; `line` is then undefined.
bool ParseSvgPath(const std::string& data, Polyline& line, std::string& error);

// The "d" values of the <path> elements of an SVG text, in document order.
std::vector<std::string> SvgPathData(const std::string& svg);

}  // namespace strokemake
