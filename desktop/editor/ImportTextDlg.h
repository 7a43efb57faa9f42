#pragma once
// The choices of Import Text: which columns of the deck hold the written
// form, the reading (none for a two-column deck) and the meaning, whether
// its first line names the columns, and whether lines that cannot be
// imported are left out (and listed afterwards) rather than refusing it.

#include "desktop/editor/DeckImport.h"
#include "platform/classlib/ModalDialog.h"

class CImportTextDlg : public classlib::CModalDialog {
 public:
  explicit CImportTextDlg(HWND parent);
  const ImportOptions& Options() const { return options_; }

 protected:
  BOOL OnInitDialog() override;
  // Takes the choices; columns that are no numbers keep the dialog open.
  void OnOK() override;

 private:
  // The column typed in a box: 0 when it is empty, -1 when it is no column.
  int ColumnIn(int id) const;

  ImportOptions options_;
};
