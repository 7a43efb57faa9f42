// The full text and the card rows under Wine, each well inside one 60 Hz
// frame (16.7 ms): laying out and drawing the longest meaning of the
// EDICT-made word lessons in the full-text view, and SetText plus a repaint
// of the three rows of one card.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "handheld/app/LessonDeck.h"
#include "handheld/text/CodePageText.h"
#include "handheld/text/ComboEditDisplay.h"
#include "handheld/text/ComboJpnDisplay.h"
#include "handheld/text/EUCWndScrollable.h"
#include "handheld/text/HbfFont.h"
#include "handheld/text/HbfTestFonts.h"
#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"
#include "platform/winbench/WinBench.h"
#include "platform/wintest/TestWindows.h"

namespace {

// RDW_UPDATENOW paints before RedrawWindow returns, so each timed pass includes the drawing itself
// and not only the invalidation; RDW_ALLCHILDREN also reaches child windows such as the three rows
// inside the host.
void RepaintNow(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// An unset or empty BM_DATA_DIR gives an empty string, which every caller takes to mean no data.
std::wstring DataFolder() {
  const char* data = std::getenv("BM_DATA_DIR");
  return data && *data ? fileio::Utf8ToWide(data) : std::wstring();
}

// The named font from the data folder when there is one and it loads; otherwise an HBF font of
// `size` by `size` is written into `dir` and loaded from there. Either way `label` records which
// font was used, so the output tells real data from made data.
std::unique_ptr<CHBFFont> Font(const testsupport::TempDir& dir, const wchar_t* name, int size, std::string& label) {
  if (!DataFolder().empty()) {
    if (auto font = FindFont(name, {DataFolder()})) {
      label += fileio::WideToUtf8(name) + " ";
      return font;
    }
  }
  label += "made font ";
  const std::string made = "made" + std::to_string(size) + ".hbf";
  hbftest::WriteFont(dir, made, size, size);
  return FindFont(fileio::Utf8ToWide(made), {dir.Root().wstring()});
}

// The longest meaning of the word lessons, with its card; a made one
// without the data.
struct LongestCard {
  std::wstring meaning;
  GlyphRow reading, written;
  std::string source;
};

// Scans words-grade1.kf to words-grade6.kf and keeps the entry with the longest meaning; the test
// is strictly greater, so the first of equal entries wins. With no data folder, or no entry with a
// meaning, a made card is built instead.
LongestCard FindLongestCard() {
  LongestCard card;
  for (int grade = 1; grade <= 6 && !DataFolder().empty(); ++grade) {
    const std::wstring name = L"words-grade" + std::to_wstring(grade) + L".kf";
    CLessonDeck deck(DataFolder() + L"\\" + name, 0);
    for (int i = 0; i < deck.GetCount(); ++i) {
      const CLessonEntry* e = deck.GetEntry(i);
      // Compares this entry's meaning in bytes with the character count of the meaning kept so
      // far.
      if (e->MeaningBytes().size() <= card.meaning.size()) continue;
      card.meaning = e->Meaning();
      card.reading.assign(e->Reading().begin(), e->Reading().end());
      card.written.assign(e->Written().begin(), e->Written().end());
      card.source = fileio::WideToUtf8(name);
    }
  }
  if (card.meaning.empty()) {
    // Twelve copies of a 40-character phrase, 480 characters in all.
    for (int i = 0; i < 12; ++i) card.meaning += L"(n) to eat/to drink/to take (medicine); ";
    for (int i = 0; i < 6; ++i) card.reading.push_back(GlyphCode::FromValue(uint16_t(0x2122 + i)));
    for (int i = 0; i < 3; ++i) card.written.push_back(GlyphCode::FromValue(uint16_t(0x2130 + i)));
    card.source = "made card";
  }
  return card;
}

// At most 1023 bytes in the ANSI code page, never cut through a character.
std::string AnsiBytes(const std::wstring& text) { return WideToCodePage(text, CP_ACP, 1023); }

}  // namespace

BM_WINBENCH(LayOutAndDrawLongestMeaning) {
  testsupport::TempDir dir;
  const LongestCard card = FindLongestCard();
  std::string label = card.source + " (" + std::to_string(card.meaning.size()) + " chars) ";
  std::unique_ptr<CHBFFont> font = Font(dir, L"JIS16.hbf", 16, label);
  // Without a font there is nothing to time; the label says why the run did no work.
  if (!font) return run.SetLabel("no font");
  font->SetBackgroundMode(TRANSPARENT);
  wintest::TestHostWindow host(240, 268);
  CEUCWndScrollable view;
  view.CreateWithTextWindow(0, 0, 240, 268, host.Get(), host.Instance(), font.get(), nullptr,
                            CEUCWndScrollable::kClassName);
  // Converted once, outside the loop, so the timing covers only SetText and the repaint.
  const std::string text = AnsiBytes(card.meaning);
  // Handles the messages left from creating the windows before timing starts, so the first pass
  // does not pay for them.
  wintest::PumpMessages();
  while (run.KeepRunning()) {
    view.SetText(text.c_str(), TRUE);
    RepaintNow(view.GetHwnd());
  }
  run.SetLabel(label);
}

BM_WINBENCH(SetTextAndRepaintThreeRows) {
  testsupport::TempDir dir;
  const LongestCard card = FindLongestCard();
  std::string label = card.source + " ";
  std::unique_ptr<CHBFFont> large = Font(dir, L"kanji24.hbf", 24, label);
  std::unique_ptr<CHBFFont> small = Font(dir, L"JIS16.hbf", 16, label);
  if (!large || !small) return run.SetLabel("no font");
  large->SetBackgroundMode(TRANSPARENT);
  wintest::TestHostWindow host(240, 200);
  // One brush behind all three rows; declared before them, so it outlives the rows that hold it
  // unowned.
  win32::ScopedBrush paper(CreateSolidBrush(RGB(250, 240, 200)));
  // The rows sit at y 0, 24 and 66 with heights 22, 40 and 60, leaving two pixels between them.
  ComboEditDisplay meaning(0, 0, 240, 22, host.Get(), host.Instance(), small.get(), paper.Get());
  ComboJpnDisplay reading(0, 24, 240, 40, host.Get(), host.Instance(), large.get(), StrokeFileNames{}, paper.Get(),
                          TEXT_ALIGN_LEFT, 8);
  ComboJpnDisplay written(0, 66, 240, 60, host.Get(), host.Instance(), large.get(), StrokeFileNames{}, paper.Get(),
                          TEXT_ALIGN_LEFT, 8);
  wintest::PumpMessages();
  // Each pass sets all three rows, then one repaint of the host covers every row.
  while (run.KeepRunning()) {
    meaning.SetText(card.meaning.c_str());
    reading.SetTextAndFlags(card.reading, std::vector<StrokeDataFlags>(card.reading.size(), 3));
    written.SetTextAndFlags(card.written, std::vector<StrokeDataFlags>(card.written.size(), 1));
    RepaintNow(host.Get());
  }
  run.SetLabel(label);
}
