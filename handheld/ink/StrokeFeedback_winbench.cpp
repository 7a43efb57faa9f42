// A judged stroke under Wine, well inside one 60 Hz frame (16.7 ms): the
// stylus lifts from the last stroke of 議 (20 strokes, the real stroke files
// of BM_DATA_DIR) on a 240 x 120 canvas, the stroke is judged (with Strict
// Strokes and without) and recoloured, and the canvas repaints.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "handheld/app/LessonEntry.h"
#include "handheld/ink/CharStrokes.h"
#include "handheld/ink/ClearableDrawArea.h"
#include "handheld/ink/StrokeFeedback.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"
#include "platform/winbench/WinBench.h"
#include "platform/wintest/TestWindows.h"

namespace {

constexpr uint16_t kKey = 0x3544;  // 議

DataFolders Folders() {
  const char* data = std::getenv("BM_DATA_DIR");
  return {data && *data ? fileio::Utf8ToWide(data) : std::wstring()};
}

bool ReadStrokes(CCharStrokes& strokes) {
  fileio::CoreFile file;
  const DataFolders folders = Folders();
  return OpenStrokeRecord(FindStrokeRecord(kKey, L"lgstrokes.ind", folders), L"lgstrokes.dat", folders, file) &&
         strokes.Read(file, false) && strokes.Count() > 1;
}

// The character written with the stylus in the canvas's centred square.
void Write(HWND surface, const CCharStrokes& strokes) {
  for (size_t i = 0; i < strokes.Count(); ++i) {
    const auto& points = strokes.At(i).Points();
    auto at = [](int32_t c, int offset) { return LPARAM(offset + (c * 2 + 1) * 96 / 48); };
    SendMessageW(surface, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at(points[0].x, 72), at(points[0].y, 0)));
    for (const StrokePoint& p : points) SendMessageW(surface, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at(p.x, 72), at(p.y, 0)));
    SendMessageW(surface, WM_LBUTTONUP, 0, MAKELPARAM(at(points.back().x, 72), at(points.back().y, 0)));
  }
}

void JudgeLastStroke(winbench::Run& run, bool strict) {
  CCharStrokes strokes;
  if (!ReadStrokes(strokes)) {
    run.SetLabel("no stroke files: set BM_DATA_DIR");
    return;
  }
  wintest::TestHostWindow host(260, 140);
  CClearableDrawArea canvas(0, 0, 240, 120, host.Get(), host.Instance(), nullptr, FALSE);
  ShowWindow(canvas.GetHwnd(), SW_SHOW);
  CDrawAreaWithText* surface = canvas.GetDrawArea();
  CStrokeFeedback feedback(surface, Folders(), L"feedback.ind", L"feedback.dat");
  canvas.AddListener(&feedback);
  const GlyphCode written[] = {GlyphCode::FromValue(kKey)};
  CLessonEntry::Owned card = CLessonEntry::New(written, {}, "");
  card->WrittenFlags()[0] = 3;
  feedback.SetCard(card.get());
  feedback.SetStrict(strict);
  Write(surface->GetHwnd(), strokes);
  wintest::PumpMessages();
  while (run.KeepRunning()) {
    feedback.JudgeLastStroke();
    UpdateWindow(surface->GetHwnd());
  }
  const COLORREF color = surface->GetStrokeColor(strokes.Count() - 1);
  run.SetLabel(color == RGB(0, 0, 0) ? "judged correct" : "NOT judged correct");
  canvas.RemoveListener(&feedback);
  DestroyWindow(canvas.GetHwnd());
}

}  // namespace

BM_WINBENCH(JudgeStrokeByDirection) { JudgeLastStroke(run, false); }

BM_WINBENCH(JudgeStrokeStrictly) { JudgeLastStroke(run, true); }
