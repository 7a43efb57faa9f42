/*
 * A modal dialog that declares only a constructor; the editor runs it with DoModal from its Help
 * menu and system menu.
 */
#pragma once
// Deckwright's about box.

#include "platform/classlib/ModalDialog.h"

class CAboutDlg : public classlib::CModalDialog {
 public:
  explicit CAboutDlg(HWND parent);
};
