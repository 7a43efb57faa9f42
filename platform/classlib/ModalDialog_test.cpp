/*
 * Runs a real dialog from a test template and drives it with a script inside its modal loop. The
 * tests check which handlers the message table reached and in what order, what the bound controls
 * held, and what DoModal returned. The first test covers a command, two notifications and a plain
 * message. The second checks that Escape and the close box both end the dialog through OnCancel.
 */
#include "platform/classlib/ModalDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/ClasslibTestIds.h"
#include "platform/classlib/EditBox.h"
#include "platform/classlib/ListBoxCtl.h"

namespace classlib {
namespace {

// Records which handlers the message table reached, then acts like a person.
class CTestDialog : public CModalDialog {
 public:
  CTestDialog() : CModalDialog(IDD_TEST) {}

  std::vector<std::string> calls;
  std::wstring textSeen;
  // -2 shows that OnSelChange never ran, because -1 is LB_ERR and 0 and up are indices.
  int selectionSeen = -2;
  CEditBox edit;
  CListBoxCtl list;
  std::function<void(CTestDialog&)> script;

 protected:
  void BindControls() override {
    Bind(IDC_TEST_EDIT, edit);
    Bind(IDC_TEST_LIST, list);
  }
  BOOL OnInitDialog() override {
    CModalDialog::OnInitDialog();
    list.AddString(L"one");
    list.AddString(L"two");
    // Posting WM_APP makes the script run once the modal loop is pumping, after initialisation has
    // finished.
    PostMessageW(m_hWnd, WM_APP, 0, 0);
    return TRUE;
  }
  std::span<const MessageEntry> GetMessageTable() const override {
    static const MessageEntry table[] = {
        OnCommand(IDC_TEST_GO, &CTestDialog::OnGo),
        OnNotify(IDC_TEST_LIST, LBN_SELCHANGE, &CTestDialog::OnSelChange),
        OnNotify(IDC_TEST_EDIT, EN_CHANGE, &CTestDialog::OnChange),
        OnMessage(WM_APP, &CTestDialog::OnScript),
    };
    return table;
  }
  void OnCancel() override {
    calls.push_back("cancel");
    CModalDialog::OnCancel();
  }

 private:
  void OnGo() {
    calls.push_back("go");
    textSeen = edit.GetText(3);
    EndDialog(42);
  }
  void OnSelChange() {
    calls.push_back("sel");
    selectionSeen = list.GetCurSel();
  }
  void OnChange() { calls.push_back("change"); }
  INT_PTR OnScript(WPARAM, LPARAM) {
    script(*this);
    return TRUE;
  }
};

TEST(ModalDialog, MessageTableReachesHandlersAndBoundControls) {
  CTestDialog dialog;
  dialog.script = [](CTestDialog& d) {
    // Setting the edit text makes the control send EN_CHANGE, which is why "change" comes before
    // "sel" in the expected calls.
    d.edit.SetText(L"abcdef");
    HWND list = d.list.GetSafeHwnd();
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the notification is sent by hand with the list's
    // handle as lParam.
    d.list.SetCurSel(1);
    SendMessageW(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_TEST_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(d.list.GetText(1), L"two");
    EXPECT_EQ(d.list.GetCount(), 2);
    // A sent message is handled before SendMessageW returns, so OnGo runs here and its
    // EndDialog(42) becomes DoModal's result.
    SendMessageW(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_TEST_GO, BN_CLICKED), 0);
  };
  EXPECT_EQ(dialog.DoModal(), 42);
  EXPECT_EQ(dialog.calls, (std::vector<std::string>{"change", "sel", "go"}));
  EXPECT_EQ(dialog.textSeen, L"abc");
  EXPECT_EQ(dialog.selectionSeen, 1);
  // The handle was cleared at WM_NCDESTROY, so the object no longer refers to its destroyed
  // window.
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST(ModalDialog, EscapeAndTheCloseBoxEndThroughOnCancel) {
  for (bool closeBox : {false, true}) {
    CTestDialog dialog;
    dialog.script = [closeBox](CTestDialog& d) {
      if (closeBox) {
        // The table has no IDCANCEL entry, so both paths reach the fallback in DialogProc and the
        // calls show only "cancel".
        PostMessageW(d.GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
      } else {
        PostMessageW(d.edit.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
      }
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"cancel"}));
  }
}

}  // namespace
}  // namespace classlib
