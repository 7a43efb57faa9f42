/*
 * Builds the modal about box from the IDD_ABOUTBOX dialog resource, owned by parent.
 */
#include "desktop/editor/AboutDlg.h"

#include "desktop/editor/resource.h"

CAboutDlg::CAboutDlg(HWND parent) : CModalDialog(IDD_ABOUTBOX, parent) {}
