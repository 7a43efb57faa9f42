// Painting under Wine, each well inside one 60 Hz frame (16.7 ms): one card
// row (a 10-character written form with its marks, 24-pixel font) and one
// repaint of the picture window with the score line.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "handheld/ink/BMPTextWindow.h"
#include "handheld/ink/FlaggedJpnDisplay.h"
#include "handheld/res/resource.h"
#include "handheld/text/HbfFont.h"
#include "handheld/text/HbfTestFonts.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"
#include "platform/winbench/WinBench.h"
#include "platform/wintest/TestWindows.h"

namespace {

void RepaintNow(HWND hwnd) { RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

// The real 24-pixel kanji font of the data folder, or a made one of the same size.
std::unique_ptr<CHBFFont> RowFont(const testsupport::TempDir& dir, std::string& label) {
  const char* data = std::getenv("BM_DATA_DIR");
  if (data && *data) {
    if (auto font = FindFont(L"kanji24.hbf", {fileio::Utf8ToWide(data)})) {
      label = "kanji24.hbf";
      return font;
    }
  }
  label = "made 24 x 24 font";
  hbftest::WriteFont(dir, "row24.hbf", 24, 24);
  return FindFont(L"row24.hbf", {dir.Root().wstring()});
}

}  // namespace

BM_WINBENCH(PaintFlaggedCardRow) {
  testsupport::TempDir dir;
  std::string label;
  std::unique_ptr<CHBFFont> font = RowFont(dir, label);
  if (!font) {
    run.SetLabel("no font");
    return;
  }
  wintest::TestHostWindow host(260, 80);
  CFlaggedJpnDisplay row(0, 0, 240, 44, host.Get(), host.Instance(), WS_CHILD | WS_GROUP | WS_TABSTOP, font.get(),
                         StrokeFileNames{}, nullptr, TEXT_ALIGN_LEFT, 8);
  GlyphRow text;
  const bool real = label == "kanji24.hbf";
  for (int i = 0; i < 10; ++i) text.push_back(GlyphCode::FromValue(uint16_t((real ? 0x3021 : 0x2122) + i)));
  row.SetTextAndFlags(text, {3, 1, 2, 0, 3, 3, 1, 0, 2, 3});
  wintest::PumpMessages();
  while (run.KeepRunning()) RepaintNow(row.GetHwnd());
  run.SetLabel(label);
}

BM_WINBENCH(RepaintPictureWindowWithScore) {
  wintest::TestHostWindow host(260, 220);
  CBMPTextWindow picture(0, 0, 240, 200, host.Get(), host.Instance(), WS_CHILD | WS_VISIBLE, CBMPWindow::kClassName,
                         static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  picture.SetBitmap(IDB_SCORE_HIGH);
  picture.SetTextColor(RGB(192, 0, 0));
  picture.SetText(L"23 / 25 (92%)", 0.5f, 0.025f, kAnchorCenterX);
  wintest::PumpMessages();
  while (run.KeepRunning()) RepaintNow(picture.GetHwnd());
}
