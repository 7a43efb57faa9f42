/*
 * Runs the editor dialog modally while two thread timers drive it: one starts the test script once
 * the dialog is visible and enabled, the other answers each modal window that opens on the same
 * thread from the queue of expected answers. The static timer callbacks reach the running driver
 * through g_driver, so only one Run may be active at a time. Script actions send or post messages
 * and then call Pump, so their effects are dispatched before the next step. Each answered window
 * is recorded in seen_, and one that no answer was queued for is refused and counted.
 */
#include "desktop/editor/EditorDriver.h"

#include <dlgs.h>

#include <utility>

#include "desktop/editor/resource.h"
#include "platform/wintest/WindowCapture.h"

namespace editortest {

namespace {

EditorDriver* g_driver = nullptr;  // the one driver running; tests run one at a time

// Class names longer than 63 characters are cut short, which the short names compared here never
// are.
std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = L"";
  GetClassNameW(hwnd, name, 64);
  return name;
}

std::wstring WindowText(HWND hwnd) {
  int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  // The string is cut to the count actually copied, dropping the terminator slot and any
  // shortfall.
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), length + 1)));
  return text;
}

struct ThreadDialogs {
  HWND editor;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectDialog(HWND hwnd, LPARAM param) {
  auto* dialogs = reinterpret_cast<ThreadDialogs*>(param);
  // Only dialog-class windows count; an owner that a modal window above it has disabled is
  // skipped, so the topmost modal window is the one answered.
  if (hwnd != dialogs->editor && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && ClassOf(hwnd) == L"#32770")
    dialogs->found.push_back(hwnd);
  return TRUE;
}

// Joins the non-empty texts of every Static descendant with newlines, in enumeration order.
BOOL CALLBACK CollectLabel(HWND hwnd, LPARAM param) {
  auto* text = reinterpret_cast<std::wstring*>(param);
  if (ClassOf(hwnd) == L"Static") {
    std::wstring label = WindowText(hwnd);
    if (!label.empty()) *text += (text->empty() ? L"" : L"\n") + label;
  }
  return TRUE;
}

// A window counts as a file dialog exactly when it has one of the common dialog's name boxes,
// combo box or edit.
HWND FileNameBox(HWND dialog) {
  for (int id : {cmb13, edt1}) {
    if (HWND box = GetDlgItem(dialog, id)) return box;
  }
  return nullptr;
}

}  // namespace

void EditorDriver::SaveScreenshot(HWND window, const std::string& name) {
  // The file dialogs move the current folder; screenshots go where the run started.
  wchar_t now[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, now);
  SetCurrentDirectoryW(startFolder_.c_str());
  wintest::SaveWindowImage(window, std::wstring(name.begin(), name.end()));
  // Restoring the folder leaves the open file dialog where it was.
  SetCurrentDirectoryW(now);
}

// Returns the dialog's end code, which is -1 when OnScriptTimer had to end a dialog the script
// left open.
INT_PTR EditorDriver::Run(const std::function<void(EditorDriver&)>& script) {
  wchar_t folder[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, folder);
  startFolder_ = folder;
  g_driver = this;
  script_ = &script;
  // Timers without a window post WM_TIMER to this thread, so any message loop on it dispatches
  // them, including nested modal loops; that is how windows opened in the middle of the script get
  // answered.
  UINT_PTR scriptTimer = SetTimer(nullptr, 0, 10, OnScriptTimer);
  UINT_PTR answerTimer = SetTimer(nullptr, 0, 20, OnAnswerTimer);
  INT_PTR result = dialog_.DoModal();
  KillTimer(nullptr, scriptTimer);
  KillTimer(nullptr, answerTimer);
  g_driver = nullptr;
  SetCurrentDirectoryW(startFolder_.c_str());
  return result;
}

void CALLBACK EditorDriver::OnScriptTimer(HWND, UINT, UINT_PTR id, DWORD) {
  EditorDriver* self = g_driver;
  // script_ is null once the script has started, so a timer message already queued does nothing.
  if (!self || !self->script_) return;
  // The person starts once the dialog is on screen and no question of its start-up is open.
  HWND dialog = self->Dialog();
  if (!dialog || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog)) return;
  // The timer is killed and script_ cleared before the script runs, because the script pumps
  // messages and would otherwise reenter here.
  KillTimer(nullptr, id);
  const auto* script = std::exchange(self->script_, nullptr);
  (*script)(*self);
  // A dialog the script ended is hidden until its loop returns; any other is ended here.
  if (IsWindow(self->Dialog()) && IsWindowVisible(self->Dialog())) ::EndDialog(self->Dialog(), -1);
}

void CALLBACK EditorDriver::OnAnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (g_driver) g_driver->AnswerWaitingWindow();
}

void EditorDriver::AnswerWaitingWindow() {
  // Handles of destroyed windows are dropped, since a new window may reuse a handle value and
  // would otherwise be skipped.
  for (auto it = handled_.begin(); it != handled_.end();) it = IsWindow(*it) ? std::next(it) : handled_.erase(it);
  ThreadDialogs dialogs{Dialog(), {}};
  EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
  // At most one window is answered per tick, and each window only once, even while it stays open
  // processing its posted click.
  for (HWND window : dialogs.found) {
    if (handled_.count(window)) continue;
    handled_.insert(window);
    AnswerWindow(window);
    return;
  }
}

void EditorDriver::AnswerWindow(HWND window) {
  SeenWindow seen;
  seen.caption = WindowText(window);
  EnumChildWindows(window, CollectLabel, reinterpret_cast<LPARAM>(&seen.text));
  HWND nameBox = FileNameBox(window);
  seen.fileDialog = nameBox != nullptr;
  seen_.push_back(seen);
  if (answers_.empty()) {
    // Nothing was expected: refuse it so the test goes on and fails.
    ++unexpected_;
    // The No or Cancel post is followed by a Cancel post, for windows that have no No button.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(seen.fileDialog ? IDCANCEL : IDNO, BN_CLICKED), 0);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return;
  }
  // Answers are used first in, first out.
  Answer answer = answers_.front();
  answers_.erase(answers_.begin());
  // The first screenshot shows the window as it appeared, before anything is typed or clicked.
  if (!answer.screenshot.empty()) SaveScreenshot(window, answer.screenshot);
  if (nameBox && !answer.fileName.empty()) SetWindowTextW(nameBox, answer.fileName.c_str());
  for (const auto& [id, text] : answer.typed) SetDlgItemTextW(window, id, text.c_str());
  for (int id : answer.clicked) SendMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0);
  // The "-chosen" image is taken only when something was changed, after a forced repaint so the
  // capture shows the changes.
  if (!answer.screenshot.empty() && (!answer.typed.empty() || !answer.clicked.empty())) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreenshot(window, answer.screenshot + "-chosen");
  }
  // The closing button is posted, so the window ends from its own modal loop after this callback
  // returns.
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(answer.button, BN_CLICKED), 0);
}

void EditorDriver::Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is discarded rather than dispatched.
    if (msg.message == WM_QUIT) continue;
    // IsDialogMessageW gives Tab, Enter and Escape the dialog's own handling.
    if (IsWindow(Dialog()) && IsDialogMessageW(Dialog(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void EditorDriver::Type(int id, const std::wstring& text) {
  HWND box = Item(id);
  SetFocus(box);
  SendMessageW(box, EM_SETSEL, 0, -1);
  // Typing over the whole selection replaces it; for empty text a backspace deletes the selection
  // instead.
  if (text.empty()) {
    SendMessageW(box, WM_CHAR, VK_BACK, 0);
  }
  for (wchar_t c : text) SendMessageW(box, WM_CHAR, c, 1);
  Pump();
}

void EditorDriver::PressKey(UINT key) {
  HWND target = GetFocus();
  // Keys are posted, not sent, so Pump routes them through IsDialogMessageW; with nothing focused
  // they go to the dialog.
  PostMessageW(target ? target : Dialog(), WM_KEYDOWN, key, 1);
  PostMessageW(target ? target : Dialog(), WM_KEYUP, key, 0xC0000001);
  Pump();
}

void EditorDriver::Click(int id) {
  SendMessageW(Item(id), BM_CLICK, 0, 0);
  Pump();
}

void EditorDriver::Menu(int command) {
  SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
  Pump();
}

void EditorDriver::ChooseLine(int index) {
  HWND list = Item(IDC_LIST_ITEMS);
  // Scrolling the line to the top first keeps its rectangle inside the list, so the click at its
  // centre lands on it.
  SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
  RECT line{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&line));
  LPARAM point = MAKELPARAM((line.left + line.right) / 2, (line.top + line.bottom) / 2);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessageW(list, WM_LBUTTONUP, 0, point);
  Pump();
}

std::wstring EditorDriver::Text(int id) const { return WindowText(Item(id)); }

std::wstring EditorDriver::Caption() const { return WindowText(Dialog()); }

std::vector<std::wstring> EditorDriver::ListLines() const {
  HWND list = Item(IDC_LIST_ITEMS);
  std::vector<std::wstring> lines;
  int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    lines.push_back(text);
  }
  return lines;
}

int EditorDriver::SelectedLine() const {
  // LB_GETCURSEL gives -1 when no line is selected.
  return static_cast<int>(SendMessageW(Item(IDC_LIST_ITEMS), LB_GETCURSEL, 0, 0));
}

// Gives 0 when nothing has focus.
int EditorDriver::FocusedId() const { return GetDlgCtrlID(GetFocus()); }

}  // namespace editortest
