/*
 * Runs the lesson-set dialog for both programs. WM_INITDIALOG goes to OnInitDialog, which captions
 * and centres the dialog and ticks the recommended set. IDOK, and IDCANCEL when it acts as OK,
 * goes to OnOK, which copies the check boxes into g_cards2install and ends the dialog only when
 * one is ticked. The subtitle's WM_CTLCOLORSTATIC goes to OnCtlColorStatic, whose font and white
 * brush are made on the first call and reused after.
 */
#include "desktop/installer/LessonSetDialog.h"

#include <cwchar>
#include <string>

#include "desktop/installer/resource.h"

// Zero as a global until OnOK or a chooser writes it; OnOK rewrites every entry on each confirm,
// so a refused confirm leaves them all 0.
int g_cards2install[installer::kLessonSetCount];

namespace installer {

namespace {

// Made on first use and kept for the rest of the process: the subtitle is
// repainted for as long as the dialog lives, and the program ends after it.
HFONT hFont = nullptr;
HBRUSH hBrush = nullptr;

constexpr int kSubtitleUnits = 500;

}  // namespace

INT_PTR HandleLessonSetDialogMessage(HWND hwndDlg, UINT message, WPARAM wParam, LPARAM lParam,
                                     CancelCommand cancel) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(hwndDlg, wParam, lParam);
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) return OnOK(hwndDlg, wParam, lParam);
      if (LOWORD(wParam) == IDCANCEL) {
        // Escape and the close box then meet the same none-ticked check, and the dialog ends with
        // IDCANCEL as its result while g_cards2install holds the ticks.
        if (cancel == CancelCommand::kActsAsOK) return OnOK(hwndDlg, wParam, lParam);
        EndDialog(hwndDlg, IDCANCEL);
        return 1;
      }
      return 0;
    case WM_CTLCOLORSTATIC: {
      HWND control = reinterpret_cast<HWND>(lParam);
      if (GetDlgCtrlID(control) != IDC_SUBTITLE) return 0;
      return reinterpret_cast<INT_PTR>(OnCtlColorStatic(hwndDlg, reinterpret_cast<HDC>(wParam), control));
    }
    default:
      return 0;
  }
}

// Rows 0 to 13 count up from IDC_SET_FIRST and later rows from IDC_SET_MORE_FIRST: with
// IDC_SET_FIRST at 1002, row 2 is 1004 and row 14 is IDC_SET_MORE_FIRST itself.
int CheckBoxOfRow(int row) {
  return row < kJapaneseSetCount ? IDC_SET_FIRST + row : IDC_SET_MORE_FIRST + row - kJapaneseSetCount;
}

INT_PTR OnInitDialog(HWND hwndDlg, WPARAM, LPARAM lParam) {
  if (const auto* folder = reinterpret_cast<const std::wstring*>(lParam)) {
    for (int row = 0; row < kLessonSetCount; ++row) {
      const LessonSetRow& set = LessonSetAt(row);
      SetDlgItemTextW(hwndDlg, CheckBoxOfRow(row), SetCaption(set, SetSizeInFolder(set, *folder)).c_str());
    }
  }
  RECT rc{};
  GetWindowRect(hwndDlg, &rc);
  // Half of the width the screen leaves beside the dialog: a 400-pixel dialog on a 1024-pixel
  // full-screen width goes to x = 312.
  const int x = (rc.left - rc.right + GetSystemMetrics(SM_CXFULLSCREEN)) / 2;
  const int y = (rc.top - rc.bottom + GetSystemMetrics(SM_CYFULLSCREEN)) / 2;
  SetWindowPos(hwndDlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  if (HWND recommended = GetDlgItem(hwndDlg, IDC_SET_RECOMMENDED))
    SendMessageW(recommended, BM_SETCHECK, BST_CHECKED, 0);
  return 0;
}

INT_PTR OnOK(HWND hwndDlg, WPARAM wParam, LPARAM) {
  // Row n is taken to be the nth tab stop from IDC_SET_FIRST, so the tab order must visit the
  // check boxes in catalogue order; a null control reads as unticked.
  HWND control = GetDlgItem(hwndDlg, IDC_SET_FIRST);
  bool any = false;
  for (int row = 0; row < kLessonSetCount; ++row) {
    g_cards2install[row] = control && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    any |= g_cards2install[row] != 0;
    control = GetNextDlgTabItem(hwndDlg, control, FALSE);
  }
  if (!any) {
    MessageBoxW(hwndDlg, L"At least one lesson must be selected.", L"Brushmark PPC", MB_ICONWARNING | MB_OK);
    return 1;
  }
  EndDialog(hwndDlg, LOWORD(wParam));
  return 1;
}

HBRUSH OnCtlColorStatic(HWND, HDC hDC, HWND hwndControl) {
  wchar_t text[kSubtitleUnits] = L"";
  GetWindowTextW(hwndControl, text, kSubtitleUnits - 1);
  text[kSubtitleUnits - 1] = L'\0';
  RECT rc{};
  GetWindowRect(hwndControl, &rc);
  // Fitted once, to the subtitle's size and text at its first paint; later changes to either do
  // not refit it.
  if (!hFont) hFont = CreateSubtitleFont(hDC, rc, text);
  // A static control that selects its own font only after asking for its
  // colours (as Wine's does) draws with this one too.
  if (reinterpret_cast<HFONT>(SendMessageW(hwndControl, WM_GETFONT, 0, 0)) != hFont)
    SendMessageW(hwndControl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
  // The static control puts its own font back after painting.
  SelectObject(hDC, hFont);
  if (!hBrush) hBrush = CreateSolidBrush(RGB(255, 255, 255));
  SetBkColor(hDC, RGB(255, 255, 255));
  return hBrush;
}

HFONT CreateSubtitleFont(HDC hDC, const RECT& rcSubtitle, const wchar_t* pszSubtitle) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(hDC, &metrics);
  const LONG length = static_cast<LONG>(wcslen(pszSubtitle));
  LOGFONTW font{};
  // The +3 keeps a margin and keeps empty text from dividing by zero (100 wide and empty gives
  // 33).
  font.lfWidth = (rcSubtitle.right - rcSubtitle.left) / (length + 3);
  font.lfHeight = rcSubtitle.bottom - rcSubtitle.top;
  const LONG H = metrics.tmHeight, A = metrics.tmAveCharWidth;
  // Without metrics the proportions are unknown; the rectangle's own size stands.
  if (H > 0 && A > 0) {
    // The side too large for the DC font's ratio is cut: with metrics 16 and 7, 400 x 30 for 36
    // characters gives width 10 and height 22; 890 x 30 for 9 characters cuts width 74 to 13.
    if (H * font.lfWidth > A * font.lfHeight)
      font.lfWidth = static_cast<LONG>(static_cast<float>(A) / static_cast<float>(H) * font.lfHeight);
    else
      font.lfHeight = static_cast<LONG>(static_cast<float>(H) / static_cast<float>(A) * font.lfWidth);
  }
  font.lfWeight = FW_BOLD;
  font.lfQuality = ANTIALIASED_QUALITY;
  return CreateFontIndirectW(&font);
}

}  // namespace installer
