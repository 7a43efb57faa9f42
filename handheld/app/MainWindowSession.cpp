// CBrushmark's lesson opening, session commands, Options and Tips: the
// session model decides, the main window's windows show it.
#include <vector>

#include "handheld/app/DataFolders.h"
#include "handheld/app/MainWindow.h"
#include "handheld/app/OptionsDialog.h"
#include "handheld/app/Program.h"
#include "handheld/app/StrokeSetStrings.h"
#include "handheld/app/TipsDialog.h"
#include "handheld/ink/ClearableDrawArea.h"
#include "handheld/ink/MultiOpenDlg.h"
#include "handheld/res/resource.h"
#include "handheld/text/ComboJpnDisplay.h"
#include "platform/win32/WaitCursor.h"

using brushmark::LoadResString;

namespace {

// The pattern of every lesson character set of the file types ("*.kf",
// "*.euc", "*.jis", "*.b5", "*.gb", "*.euk"), without the last pair's "*.*".
std::vector<std::wstring> LessonPatterns() {
  std::vector<std::wstring> patterns;
  for (UINT id = IDS_FILE_PATTERN_KF; id < IDS_FILE_TYPES_LAST - 1; id += 2) patterns.push_back(LoadResString(id));
  return patterns;
}

}  // namespace

// Turns the settings' nonzero integer flags into the session's booleans. It is called before every
// open and after the Options dialog, so the session never reads stale settings.
void CBrushmark::SyncSessionOptions() {
  SessionOptions options;
  options.random = m_settings.random != 0;
  options.meaning = m_settings.meaning != 0;
  options.reading = m_settings.reading != 0;
  options.kanji = m_settings.kanji != 0;
  options.buttonDevice = m_buttonDevice;
  options.retention = m_settings.retention;
  options.newPerDay = m_settings.newPerDay;
  m_session->SetOptions(options);
  m_session->StoreMode(m_settings.mode);
  m_session->SetStrokeData(brushmark::LoadStrokeDataNames());
}

void CBrushmark::OpenLesson(const std::wstring& path) {
  SyncSessionOptions();
  m_session->Open({path});
}

// The Open command collects every path the dialog returns. The paths are copied out before
// `Release`, so the dialog object can go before any lesson opens.
void CBrushmark::OpenLessons() {
  std::vector<std::wstring> types;
  for (UINT id = IDS_FILE_TYPES_FIRST; id <= IDS_FILE_TYPES_LAST; ++id) types.push_back(LoadResString(id));
  types.push_back(L"");
  CMultiOpenDlg dialog(nullptr, LessonPatterns(), types, m_parent, m_instance, true);
  const INT_PTR result = dialog.DoModal();
  std::vector<std::wstring> paths;
  if (result == 1) {
    for (int i = 0; i < dialog.GetCount(); ++i) paths.push_back(dialog.GetPath(i));
  }
  dialog.Release();
  // One path goes through `OpenLesson`. Several paths open as one deck named by `IDS_MULTI`, under
  // a wait cursor. No paths (a cancelled dialog) opens nothing, but focus still returns.
  if (paths.size() == 1) {
    OpenLesson(paths[0]);
  } else if (!paths.empty()) {
    SyncSessionOptions();
    bool opened = false;
    {
      win32::WaitCursor wait;
      opened = m_session->Open(paths, LoadResString(IDS_MULTI));
    }
    if (opened && m_buttonDevice) ShowWindow(m_hwnd, SW_SHOW);
  }
  // Gives the keys back to the key-forwarding button, which passes them to `OnKeyDown`.
  if (m_keyForwarder) SetFocus(m_keyForwarder);
}

void CBrushmark::ShowOptions() {
  // The old mode and canvas setting are kept, because the dialog edits `m_settings` in place.
  const int mode = m_settings.mode;
  const int draw = m_settings.draw;
  if (RunOptionsDialog(m_hwnd, m_instance, &m_settings) != 1) {
    if (m_keyForwarder) SetFocus(m_keyForwarder);
    return;
  }
  SyncSessionOptions();
  if (m_settings.mode != mode) SetMode(m_settings.mode);
  // When the canvas setting changed, the canvas is first shown. `LayOut` then hides it again if
  // the layout asks for `Hide`, or places it otherwise.
  if (m_settings.draw != draw) {
    m_canvas->Show(TRUE);
    LayOut();
  } else {
    Redraw();
  }
  m_session->OptionsChanged();
  if (m_readingRow) m_readingRow->SetLargeStrokes(m_settings.lgStrokes);
  if (m_kanjiRow) m_kanjiRow->SetLargeStrokes(m_settings.lgStrokes);
  // The settings are saved at once, not only when the window is destroyed.
  brushmark::SaveSettings(m_settings);
  if (m_keyForwarder) SetFocus(m_keyForwarder);
}

void CBrushmark::ShowTipsIfEnabled() {
  // With tips off there is no dialog and no save.
  if (!m_settings.tips) return;
  RunTipsDialog(m_hwnd, m_instance, &m_settings);
  brushmark::SaveSettings(m_settings);
  if (m_keyForwarder) SetFocus(m_keyForwarder);
}

// Keeps the stored setting and the session's mode together.
void CBrushmark::SetMode(int mode) {
  m_settings.mode = mode;
  m_session->SetMode(mode);
}
