#pragma once
// The font commands of bmtool: "font" (FontCommand.cpp) and "glyph"
// (GlyphCommand.cpp).

#include <memory>
#include <string>

#include "handheld/text/HbfFile.h"
#include "tools/bmtool/BmToolCommands.h"

namespace bmtool {

// Opens a font as the study program does; a refusal is reported on standard
// error with the reader's own debug texts, and gives null.
std::unique_ptr<CHBFFile> OpenFontForTool(const std::string& path);

int FontCommand(const Args& args);
int GlyphCommand(const Args& args);

}  // namespace bmtool
