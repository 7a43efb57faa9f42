#pragma once
// The lesson-set selection dialog that Shelfload (dialog 130) and Tidemark
// (dialog 110) share: its message handlers, the ticked-set flags and the
// subtitle's font.

#include <windows.h>

#include "desktop/installer/LessonSetCatalogue.h"

// One flag per catalogue row, 1 when its check box was ticked as the dialog
// was confirmed. Written by OnOK, read by the hand-off.
extern int g_cards2install[installer::kLessonSetCount];

namespace installer {

// What the dialog's Cancel command (the Escape key, the close box, a Cancel
// button) does: Shelfload lets the user leave, Tidemark requires a set.
enum class CancelCommand { kEndsDialog, kActsAsOK };

// The message handling of DicDialogProc, shared by both programs.
INT_PTR HandleLessonSetDialogMessage(HWND hwndDlg, UINT message, WPARAM wParam, LPARAM lParam,
                                     CancelCommand cancel);

// The check box of a catalogue row.
int CheckBoxOfRow(int row);

// Centres the dialog in the full-screen client area and ticks the
// recommended set. `lParam`, when not 0, points at the folder of the sets'
// lessons (a std::wstring ending in a separator): each check box then shows
// its set's size. Returns 0.
INT_PTR OnInitDialog(HWND hwndDlg, WPARAM wParam, LPARAM lParam);

// Reads the check boxes along the tab order from 1002 into
// g_cards2install; warns and keeps the dialog open when none is ticked,
// else ends it with the command's id. Returns 1.
INT_PTR OnOK(HWND hwndDlg, WPARAM wParam, LPARAM lParam);

// The subtitle's bold fitted font and white background.
HBRUSH OnCtlColorStatic(HWND hwndDlg, HDC hDC, HWND hwndControl);

// A bold antialiased font fitted to `rcSubtitle` for `pszSubtitle`, in the
// proportions of the font selected in `hDC`. The caller owns it.
HFONT CreateSubtitleFont(HDC hDC, const RECT& rcSubtitle, const wchar_t* pszSubtitle);

}  // namespace installer
