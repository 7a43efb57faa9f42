#pragma once
// The fonts of the help viewer's page, made on first use and kept as long as
// the page: Tahoma for text and headings (bold, italic and underlined as a
// span asks), Courier New for preformatted lines, and for East Asian
// characters a Japanese face of the same size. They also measure the page
// for its layout.

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/helpfile/HelpLayout.h"
#include "platform/win32/ScopedHandles.h"

namespace pocketpc {

class HelpFonts : public helpfile::HelpMeasure {
 public:
  // `scale`: 1 on the quarter-VGA screens, 2 on the VGA one.
  explicit HelpFonts(int scale);

  // The font that draws `text` (a word, a space or one East Asian character).
  HFONT Get(int font, const std::wstring& text);

  int TextWidth(int font, const std::wstring& text) override;
  int Ascent(int font) override;
  int LineHeight(int font) override;
  // The advance of each character of `text` as measured here, for drawing
  // it where the layout placed it whatever the device's own spacing.
  std::vector<INT> Advances(int font, const std::wstring& text);

 private:
  struct Metrics {
    int ascent = -1;  // -1 until measured
    int height = 0;
  };
  HFONT Slot(int font, bool eastAsian);
  const Metrics& MetricsOf(int font);

  int scale_;
  // Text is measured as the page draws it: on a bitmap of the screen's
  // format, where fonts are smoothed and their widths can differ from those
  // on the monochrome bitmap of a bare memory DC.
  win32::ScopedBitmap bitmap_;
  win32::ScopedMemoryDC dc_;
  std::optional<win32::ScopedSelect> selectBitmap_;
  std::array<win32::ScopedFont, helpfile::kFontCount> fonts_;
  std::array<win32::ScopedFont, helpfile::kFontCount> eastAsianFonts_;
  std::array<Metrics, helpfile::kFontCount> metrics_;
};

}  // namespace pocketpc
