#include "handheld/app/SessionScreen.h"

#include <vector>

#include "handheld/app/MainWindow.h"
#include "handheld/app/Program.h"
#include "handheld/app/StatusArea.h"
#include "handheld/app/ZelMessageBox.h"
#include "handheld/ink/BMPTextWindow.h"
#include "handheld/ink/ClearableDrawArea.h"
#include "handheld/ink/PictureLayout.h"
#include "handheld/res/resource.h"

using brushmark::LoadResString;

namespace {

constexpr COLORREF kScoreColour = RGB(192, 0, 0);

void ShowButton(HWND button, bool shown) {
  if (!button) return;
  EnableWindow(button, shown);
  ShowWindow(button, shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

void CSessionScreen::DeckOpened(CharsetKind kind, const std::wstring& title) {
  // Without a font for the lesson the program cannot show it; the font set
  // has said so, and the program ends.
  if (!main_.LoadFontSet(kind)) {
    PostQuitMessage(0);
    return;
  }
  if (CStatusArea* status = main_.GetStatusArea()) status->SetStatusText(L"");
  SetWindowTextW(main_.GetParentWindow(), (LoadResString(IDS_CAPTION_PREFIX) + L" - " + title).c_str());
  if (main_.GetStartMenu()) EnableMenuItem(main_.GetStartMenu(), IDM_RESTART, MF_BYCOMMAND | MF_ENABLED);
  if (CClearableDrawArea* canvas = main_.GetCanvas()) {
    canvas->GetDrawArea()->SetText(nullptr);
    canvas->Redraw();
  }
}

void CSessionScreen::OpenFailed(const std::wstring& path) {
  const std::wstring format = LoadResString(IDS_LESSON_UNREADABLE);
  const size_t at = format.find(L"%s");
  const std::wstring text =
      at == std::wstring::npos ? format + L" " + path : format.substr(0, at) + path + format.substr(at + 2);
  brushmark::ZelMessageBox(main_.GetHwnd(), text, LoadResString(IDS_ERROR_CAPTION), 0);
  FocusKeyButton();
}

// While the program ends the main window is already hidden or gone: the
// message then stands alone.
HWND CSessionScreen::OwnerForMessages() const {
  return IsWindowVisible(main_.GetHwnd()) ? main_.GetHwnd() : nullptr;
}

// The learner hears of answers that did not reach the card, once per
// failed save, and chooses to try again or to keep studying with them held.
bool CSessionScreen::SaveFailed(const std::vector<std::wstring>& paths) {
  std::wstring names;
  for (const std::wstring& path : paths) names += L"\n" + path;
  const std::wstring text = L"The answers of this session could not be saved to:" + names +
                            L"\n\nRetry saves them again; Cancel keeps them in the open lesson.";
  const int answer = brushmark::ZelMessageBox(OwnerForMessages(), text, LoadResString(IDS_ERROR_CAPTION), MB_RETRYCANCEL);
  FocusKeyButton();
  return answer == IDM_RETRY;
}

void CSessionScreen::FillRows(const CLessonEntry& card) { main_.FillRows(card); }

void CSessionScreen::SetRowsShown(bool meaning, bool reading, bool kanji) {
  main_.SetRowsShown(meaning, reading, kanji);
}

void CSessionScreen::ShowKeys(SessionKeys keys) {
  if (main_.IsButtonDevice()) {
    ShowButton(main_.GetButton(CBrushmark::kShowButton), keys == SessionKeys::kShow);
    ShowButton(main_.GetButton(CBrushmark::kRightButton), keys == SessionKeys::kRightWrong);
    ShowButton(main_.GetButton(CBrushmark::kWrongButton), keys == SessionKeys::kRightWrong);
    ShowButton(main_.GetButton(CBrushmark::kRestartButton), keys == SessionKeys::kRestart);
    return;
  }
  switch (keys) {
    case SessionKeys::kShow: main_.SwitchMenuBar(main_.GetMenuBar(CBrushmark::kBar142)); break;
    case SessionKeys::kRightWrong: main_.SwitchMenuBar(main_.GetMenuBar(CBrushmark::kBar141)); break;
    case SessionKeys::kRestart: main_.SwitchMenuBar(main_.GetMenuBar(CBrushmark::kBar143)); break;
  }
}

void CSessionScreen::ClearCanvas() {
  if (CClearableDrawArea* canvas = main_.GetCanvas()) canvas->GetDrawArea()->Clear();
}

void CSessionScreen::ShowResultPicture(const std::wstring& text, int picture) {
  CBMPTextWindow* window = main_.GetPictureWindow();
  if (!window) return;
  window->SetBitmap(static_cast<WORD>(picture));
  window->SetTextColor(kScoreColour);
  window->SetText(text.c_str(), 0.5f, 0.025f, kAnchorCenterX);
  main_.RaisePicture();
  InvalidateRect(window->GetHwnd(), nullptr, TRUE);
}

void CSessionScreen::HidePicture() {
  if (CBMPTextWindow* window = main_.GetPictureWindow()) ShowWindow(window->GetHwnd(), SW_HIDE);
}

void CSessionScreen::SetProgress(int right, int wrong, int total) {
  CStatusArea* status = main_.GetStatusArea();
  if (!status) return;
  status->m_right = right;
  status->m_wrong = wrong;
  status->m_total = total;
}

void CSessionScreen::RedrawCard() {
  main_.SetCurrentCard(main_.GetSession().GetCard());
  // Everything that changed is marked for painting and painted in one pass,
  // so a new card costs one paint of each window.
  main_.RedrawRows();
  if (CClearableDrawArea* canvas = main_.GetCanvas()) InvalidateRect(canvas->GetDrawArea()->GetHwnd(), nullptr, TRUE);
  if (CStatusArea* status = main_.GetStatusArea()) InvalidateRect(status->GetHwnd(), nullptr, TRUE);
  RedrawWindow(main_.GetHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CSessionScreen::FocusKeyButton() {
  if (main_.GetKeyForwarder()) SetFocus(main_.GetKeyForwarder());
}

bool CSessionScreen::TakeRowFocus(SessionRow row, bool forward) { return main_.TakeRowFocus(row, forward); }
