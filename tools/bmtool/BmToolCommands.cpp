/*
 * Holds the one table of subcommands that bmtool's main searches by name. Each entry pairs the
 * word typed after bmtool, the usage line shown by the help listing, and the function that runs
 * the command with the remaining words.
 */
#include "tools/bmtool/BmToolCommands.h"

#include "tools/bmtool/FontCommand.h"
#include "tools/bmtool/JudgeEvalCommand.h"
#include "tools/bmtool/LessonCommand.h"
#include "tools/bmtool/StrokesCommand.h"

namespace bmtool {

// Each command's source file defines its entry; add new ones to the table.

const std::vector<Command>& AllCommands() {
  // Built once, on the first call. Entries are listed for usage in this order, and main runs the
  // first entry whose name matches, so a repeated name would never reach its later entries.
  static const std::vector<Command> commands = {
      {"font", "font FILE.hbf        boxes, byte-2 ranges, code ranges and glyph count of an HBF font", FontCommand},
      {"glyph", "glyph FILE.hbf CODE  one glyph (CODE in hexadecimal) as text art", GlyphCommand},
      {"strokes", "strokes CODE [--data DIR]  what the stroke data files hold for a character", StrokesCommand},
      {"judge-eval", "judge-eval [--strict] [--size PX] [--data DIR]  verdicts over every stored stroke, drawn five ways",
       JudgeEvalCommand},
      {"lesson", "lesson FILE...       every entry of the lessons, loaded as one deck, as JSON lines", LessonCommand},
      {"state", "state FILE.st        header and weights of a lesson state file as JSON", StateCommand},
      {"import", "import IN.txt OUT.kf [--columns W,R,M] [--skip-bad] [--force]  a UTF-8 or UTF-16 deck as a lesson",
       ImportCommand},
      {"export", "export LESSON... [--weights]  lessons as UTF-8 tab-separated text for flash-card programs",
       ExportCommand},
      {"due", "due LESSON... [--now TIME] [--new-per-day N] [--chart]  Spaced mode's cards due now and the next 30 days",
       DueCommand},
  };
  // The reference stays valid for the rest of the program, since the table is a function-local
  // static.
  return commands;
}

}  // namespace bmtool
