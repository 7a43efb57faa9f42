#pragma once
// The fonts of the help viewer's page, made on first use and kept as long as
// the page: Tahoma for text and headings (bold, italic and underlined as a
// span asks), Courier New for preformatted lines. They also measure the page
// for its layout.

#include <windows.h>

#include <array>
#include <string>

#include "platform/helpfile/HelpLayout.h"
#include "platform/win32/ScopedHandles.h"

namespace pocketpc {

class HelpFonts : public helpfile::HelpMeasure {
 public:
  // `scale`: 1 on the quarter-VGA screens, 2 on the VGA one.
  explicit HelpFonts(int scale);

  HFONT Get(int font);

  int TextWidth(int font, const std::wstring& text) override;
  int Ascent(int font) override;
  int LineHeight(int font) override;

 private:
  struct Metrics {
    int ascent = -1;  // -1 until measured
    int height = 0;
  };
  const Metrics& MetricsOf(int font);

  int scale_;
  win32::ScopedMemoryDC dc_;
  std::array<win32::ScopedFont, helpfile::kFontCount> fonts_;
  std::array<Metrics, helpfile::kFontCount> metrics_;
};

}  // namespace pocketpc
