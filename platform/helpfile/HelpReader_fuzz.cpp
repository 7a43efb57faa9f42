// Any bytes as a help file: no crash; every link and anchor the reader finds
// leads somewhere on the laid-out page, and the lines stay inside it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/helpfile/HelpLayout.h"
#include "platform/helpfile/HelpReader.h"

namespace {

class CharacterMeasure : public helpfile::HelpMeasure {
 public:
  int TextWidth(int, const std::wstring& text) override { return static_cast<int>(text.size()) * 7; }
  int Ascent(int font) override { return 8 + font % 3; }
  int LineHeight(int font) override { return 10 + font % 5; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const helpfile::HelpDocument document = helpfile::ReadHelpDocument(bytes);
  CharacterMeasure measure;
  const helpfile::HelpLayout layout(document, measure, 120);
  int bottom = 0;
  for (const helpfile::LaidLine& line : layout.Lines()) {
    if (line.top < bottom || line.height <= 0) __builtin_trap();
    bottom = line.top + line.height;
    for (const helpfile::LaidRun& run : line.runs) {
      if (run.text.empty()) __builtin_trap();
      if (!run.link.empty() && document.FindAnchor(run.link) >= 0 && layout.AnchorTop(run.link) > layout.Height())
        __builtin_trap();
    }
  }
  if (bottom > layout.Height()) __builtin_trap();
  for (const helpfile::HelpBlock& block : document.Blocks())
    if (block.spans.empty()) __builtin_trap();
  return 0;
}
