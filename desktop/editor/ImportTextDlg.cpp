/*
 * Collects the Import Text choices into ImportOptions when OK is pressed. OnInitDialog sets the
 * defaults, and OnOK reads the three column boxes through ColumnIn, keeping the dialog open with a
 * message when they do not name usable columns.
 */
#include "desktop/editor/ImportTextDlg.h"

#include <string>

#include "desktop/editor/resource.h"
#include "platform/classlib/MessageBoxes.h"

namespace {

constexpr int kMostColumn = 64;

}  // namespace

CImportTextDlg::CImportTextDlg(HWND parent) : CModalDialog(IDD_IMPORT_TEXT, parent) {}

BOOL CImportTextDlg::OnInitDialog() {
  const BOOL result = CModalDialog::OnInitDialog();
  // The header row starts out as found by detection.
  CheckRadioButton(m_hWnd, IDC_IMPORT_HEADER_FIND, IDC_IMPORT_HEADER_NONE, IDC_IMPORT_HEADER_FIND);
  for (int id : {IDC_IMPORT_WRITTEN, IDC_IMPORT_READING, IDC_IMPORT_MEANING})
    SendDlgItemMessageW(m_hWnd, id, EM_LIMITTEXT, 2, 0);
  return result;
}

// Only decimal digits are accepted: "07" gives 7, while "0", "65" or "a" give -1.
int CImportTextDlg::ColumnIn(int id) const {
  wchar_t text[8] = L"";
  GetDlgItemTextW(m_hWnd, id, text, 8);
  const std::wstring typed = text;
  if (typed.empty()) return 0;
  int column = 0;
  for (wchar_t c : typed) {
    if (c < L'0' || c > L'9') return -1;
    column = column * 10 + (c - L'0');
  }
  return column >= 1 && column <= kMostColumn ? column : -1;
}

void CImportTextDlg::OnOK() {
  const int written = ColumnIn(IDC_IMPORT_WRITTEN), reading = ColumnIn(IDC_IMPORT_READING),
            meaning = ColumnIn(IDC_IMPORT_MEANING);
  // Options are reset, so nothing is carried over from an earlier OK that failed validation.
  options_ = ImportOptions();
  // No column typed: the deck's own names choose, else the first three.
  options_.columnsGiven = written != 0 || reading != 0 || meaning != 0;
  if (options_.columnsGiven) {
    // The reading may be empty (0), but the written form and the meaning must both be real
    // columns.
    if (written <= 0 || meaning <= 0 || reading < 0) {
      classlib::ShowMessage(m_hWnd,
                            L"Type the column of the written form and of the meaning, numbers from 1 to 64; "
                            L"leave the reading empty when the deck has none.",
                            L"Import Text", MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    options_.columns = ImportColumns{written, reading, meaning};
  }
  // When neither First nor None is checked, the header is detected.
  options_.header = IsDlgButtonChecked(m_hWnd, IDC_IMPORT_HEADER_FIRST) ? HeaderRow::kYes
                    : IsDlgButtonChecked(m_hWnd, IDC_IMPORT_HEADER_NONE) ? HeaderRow::kNo
                                                                          : HeaderRow::kDetect;
  options_.skipBad = IsDlgButtonChecked(m_hWnd, IDC_IMPORT_SKIP_BAD) == BST_CHECKED;
  EndDialog(IDOK);
}
