/*
 * Lets the user pick several lesson files at once. The constructor searches the root folders for
 * files matching the patterns: the personal folder and that same path on each storage card,
 * optionally one subfolder level down. The results are kept in two parallel vectors, entries_ for
 * display and fullPaths_ for opening, which must stay index-aligned. DoModal passes this object to
 * MultiOpenDlgProc, which stores it on WM_INITDIALOG and then routes messages to the On… methods.
 * The list view is subclassed through MODFileListProc for arrow-key, Enter and stylus-drag
 * selection. OnOK stores the chosen rows in result_, and GetPath maps a row to its full path.
 */
#include "handheld/ink/MultiOpenDlg.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "handheld/app/DialogShell.h"
#include "handheld/res/resource.h"
#include "platform/pocketpc/DebugOutput.h"
#include "platform/pocketpc/DeviceFolders.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/ShellWindows.h"
#include "platform/pocketpc/DeviceDialog.h"
#include "platform/win32/WaitCursor.h"

namespace {

// Ends the dialog when the full-screen shell setup fails, giving a code apart from OK (1) and
// Cancel (0).
constexpr INT_PTR kShellRefused = IDM_CANCEL;  // 40056

bool IsDirectory(const WIN32_FIND_DATAW& data) { return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
bool IsDotName(const wchar_t* name) { return !wcscmp(name, L".") || !wcscmp(name, L".."); }

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
  // An empty folder yields the bare name; Join(L"\\Docs", L"a.kf") gives "\\Docs\\a.kf".
  return folder.empty() ? name : folder + L"\\" + name;
}

// Calls `each` for every match of `pattern` (a device path pattern).
template <class Each>
void ForEachMatch(const std::wstring& pattern, Each&& each) {
  WIN32_FIND_DATAW data{};
  pocketpc::ScopedFindHandle search(pocketpc::FindFirstDeviceFile(pattern, &data));
  // The first match already sits in data from FindFirstDeviceFile, so the do/while hands it to
  // each before asking for the next; no match at all returns without a call.
  if (!search) return;
  do {
    each(data);
  } while (pocketpc::FindNextDeviceFile(search.Get(), &data));
}

// The subfolders of `folder` ("." and ".." left out).
std::vector<std::wstring> Subfolders(const std::wstring& folder) {
  std::vector<std::wstring> out;
  ForEachMatch(Join(folder, L"*"), [&](const WIN32_FIND_DATAW& d) {
    // Only directories are kept. "." and ".." are skipped so callers never re-search the folder
    // itself or its parent.
    if (IsDirectory(d) && !IsDotName(d.cFileName)) out.push_back(d.cFileName);
  });
  return out;
}

// Only ASCII capitals are lowered; every other character must match exactly.
wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

// Whether a found file is a lesson of `pattern` ("*.kf"): a plain file whose
// extension is the pattern's, since a short-name match of "*.euc" may also
// find "x.eucjp".
bool IsLessonOf(const WIN32_FIND_DATAW& data, const std::wstring& pattern) {
  if (IsDirectory(data)) return false;
  const std::wstring name = data.cFileName;
  const size_t dot = name.rfind(L'.'), patternDot = pattern.rfind(L'.');
  // A pattern with no dot accepts any plain file.
  if (patternDot == std::wstring::npos) return true;
  if (dot == std::wstring::npos) return false;
  const std::wstring ext = name.substr(dot), wanted = pattern.substr(patternDot);
  // The four-iterator std::equal also requires equal lengths. "X.KF" against "*.kf" compares ".KF"
  // with ".kf" and matches; "x.eucjp" against "*.euc" fails on length, 6 against 4.
  return std::equal(ext.begin(), ext.end(), wanted.begin(), wanted.end(),
                    [](wchar_t a, wchar_t b) { return Lower(a) == Lower(b); });
}

CMultiOpenDlg* DialogObject(HWND dialog) {
  // The pointer stored on WM_INITDIALOG; earlier messages read zero here.
  return reinterpret_cast<CMultiOpenDlg*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

}  // namespace

CMultiOpenDlg::CMultiOpenDlg(const wchar_t* initialFolder, std::vector<std::wstring> patterns,
                             const std::vector<std::wstring>& types, HWND owner, HINSTANCE instance,
                             bool includeSubfolders)
    : owner_(owner), instance_(instance), patterns_(std::move(patterns)), types_(types) {
  // The roots are gathered even when an initial folder is given, because the folder box and the
  // all-folders choice are built from them.
  roots_ = GetRootFolders();
  if (!initialFolder) {
    // With no initial folder, every root and its subfolders are searched under a wait cursor;
    // otherwise only the given folder is searched.
    FindLessonFiles(roots_, true, true);
  } else {
    FindLessonFiles({initialFolder}, includeSubfolders, false);
  }
}

CMultiOpenDlg::~CMultiOpenDlg() = default;

std::vector<std::wstring> CMultiOpenDlg::GetRootFolders() {
  std::vector<std::wstring> roots;
  std::wstring personal;
  // Without a personal folder there are no roots at all, and storage cards are not searched.
  if (!pocketpc::GetSpecialFolderPath(pocketpc::kFolderPersonal, &personal)) return roots;
  roots.push_back(personal);
  WIN32_FIND_DATAW card{};
  pocketpc::ScopedStorageCardSearch search(pocketpc::FindFirstStorageCard(&card));
  if (!search.Get()) return roots;
  int cards = 0;
  do {
    // A card root is "\\" + card name + personal path; card "Card" with personal "\\Docs" gives
    // "\\Card\\Docs".
    roots.push_back(L"\\" + std::wstring(card.cFileName) + personal);
  } while (++cards < kMaxStorageCards && pocketpc::FindNextStorageCard(search.Get(), &card));
  return roots;
}

void CMultiOpenDlg::AddEntry(const std::wstring& folderPath, const std::wstring& subfolder, const std::wstring& name) {
  // Display text is cut to kNameLength, while the full, uncut path goes into fullPaths_ at the
  // same index.
  entries_.push_back(FileEntry{name.substr(0, kNameLength), subfolder.substr(0, kNameLength)});
  fullPaths_.push_back(Join(folderPath, name));
}

void CMultiOpenDlg::AddLessonsOf(const std::wstring& folderPath, const std::wstring& subfolder) {
  for (const std::wstring& pattern : patterns_) {
    ForEachMatch(Join(folderPath, pattern), [&](const WIN32_FIND_DATAW& d) {
      if (IsLessonOf(d, pattern)) AddEntry(folderPath, subfolder, d.cFileName);
    });
  }
}

bool CMultiOpenDlg::HasLessons(const std::wstring& folderPath) const {
  bool found = false;
  for (const std::wstring& pattern : patterns_) {
    ForEachMatch(Join(folderPath, pattern), [&](const WIN32_FIND_DATAW& d) { found = found || IsLessonOf(d, pattern); });
  }
  return found;
}

void CMultiOpenDlg::FindLessonFiles(const std::vector<std::wstring>& folders, bool includeSubfolders,
                                    bool waitCursor) {
  // The wait cursor is only requested when the caller asks for it.
  win32::WaitCursor cursor(waitCursor);
  entries_.clear();
  fullPaths_.clear();
  // Old result_ rows refer to the previous list, so they are dropped with it.
  result_.clear();
  for (const std::wstring& folder : folders) {
    AddLessonsOf(folder, L"");
    if (!includeSubfolders) continue;
    // Files from a subfolder show that subfolder's name in the Folder column; files directly in a
    // root show an empty one.
    for (const std::wstring& sub : Subfolders(folder)) AddLessonsOf(Join(folder, sub), sub);
  }
  SortFiles();
}

void CMultiOpenDlg::SortFiles() {
  // Selection sort of the greatest to the end: equal names end up in the
  // reverse of their found order.
  for (size_t unsorted = entries_.size(); unsorted > 1; --unsorted) {
    size_t greatest = 0;
    for (size_t i = 1; i < unsorted; ++i) {
      // Names compare by code unit, so case matters. For ["b","a","c"]: the first pass leaves "c"
      // last, the second swaps "b" and "a", giving ["a","b","c"].
      if (entries_[i].name.compare(entries_[greatest].name) > 0) greatest = i;
    }
    std::swap(entries_[greatest], entries_[unsorted - 1]);
    // fullPaths_ is swapped in step so each index still names the same file in both vectors.
    std::swap(fullPaths_[greatest], fullPaths_[unsorted - 1]);
  }
}

std::wstring CMultiOpenDlg::GetPath(int i) const {
  // Out-of-range indices return an empty path, as does a stored row with no matching path.
  if (i < 0 || i >= GetCount()) return L"";
  const int entry = result_[static_cast<size_t>(i)];
  return entry >= 0 && static_cast<size_t>(entry) < fullPaths_.size() ? fullPaths_[static_cast<size_t>(entry)] : L"";
}

void CMultiOpenDlg::Release() {
  entries_.clear();
  fullPaths_.clear();
  folderChoices_.clear();
  result_.clear();
  roots_.clear();
}

INT_PTR CMultiOpenDlg::DoModal() {
  // Clearing first means a cancel or a failed start leaves no rows from an earlier run.
  result_.clear();
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  // This object travels as the lParam of WM_INITDIALOG.
  return pocketpc::DeviceDialogBox(instance_, IDD_OPEN_LESSONS, owner_, MultiOpenDlgProc,
                         reinterpret_cast<LPARAM>(this));
}

BOOL CMultiOpenDlg::OnInitDialog(HWND dialog) {
  dialog_ = dialog;
  // On failure the dialog ends before any control handle is read.
  if (!dialogshell::InitFullScreen(dialog, IDB_BAR_OK_CANCEL, instance_)) {
    EndDialog(dialog, kShellRefused);
    return FALSE;
  }
  title_ = GetDlgItem(dialog, IDC_OPEN_TITLE);
  folderLabel_ = GetDlgItem(dialog, IDC_OPEN_FOLDER_LABEL);
  folderBox_ = GetDlgItem(dialog, IDC_OPEN_FOLDERS);
  fileCaption_ = GetDlgItem(dialog, IDC_OPEN_FILE_CAPTION);
  folderCaption_ = GetDlgItem(dialog, IDC_OPEN_FOLDER_CAPTION);
  list_ = GetDlgItem(dialog, IDC_OPEN_LIST);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT);

  RECT client{};
  GetClientRect(dialog, &client);
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  column.fmt = LVCFMT_LEFT;
  column.cx = 2 * client.right / 3;
  column.pszText = const_cast<wchar_t*>(L"File");
  ListView_InsertColumn(list_, 0, &column);
  column.cx = client.right / 3;
  column.pszText = const_cast<wchar_t*>(L"Folder");
  ListView_InsertColumn(list_, 1, &column);

  Layout();
  FillFolderBox();
  // The user data must be in place before the procedure is swapped, because MODFileListProc reads
  // it on its first message. The old procedure is kept for CallList and for restoring on
  // WM_DESTROY.
  SetWindowLongPtrW(list_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  listProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MODFileListProc)));
  FillList();
  SetFocus(list_);
  // Returning FALSE stops the dialog manager from moving the focus off the list.
  return FALSE;  // the focus is set
}

void CMultiOpenDlg::Layout() {
  RECT client{};
  GetClientRect(dialog_, &client);
  // Recorded so WM_WINDOWPOSCHANGED only re-lays out when the client size really changes.
  laidOut_ = SIZE{client.right, client.bottom};
  const int w = client.right, h = client.bottom;
  const int a = HIWORD(pocketpc::DeviceDialogBaseUnits());
  const int e = static_cast<int>(a * 1.5);
  const int m = pocketpc::SystemMetric(SM_CYDLGFRAME);
  const int W = w + 1;
  // Rows stack as title (a high), folder row (e), captions (a + m), then the list. With a = 13 and
  // m = 3, e = 19 (19.5 cut) and y0 = 26 + 4 + 19 + 3 = 52.
  const int y0 = 2 * a + 4 + e + m;
  MoveWindow(title_, 0, 2, W, a, TRUE);
  MoveWindow(folderLabel_, 0, a + 4, W / 4 - 1, e, TRUE);
  // A drop-down combo box's height covers its open list, so it reaches almost to the bottom; the
  // height is clamped at zero.
  MoveWindow(folderBox_, W / 4 + 1, a + 4, 3 * W / 4 - 2, std::max(h - e - 2, 0), TRUE);
  MoveWindow(fileCaption_, 0, a + 4 + e, 2 * W / 3 + 1, a + m, TRUE);
  // The captions split at 2W/3, matching the list columns below them.
  MoveWindow(folderCaption_, 2 * W / 3, a + 4 + e, W - 2 * W / 3 - 1, a + m, TRUE);
  MoveWindow(list_, 0, y0, W, std::max(h - y0, 0), TRUE);
  SizeColumns();
}

void CMultiOpenDlg::SizeColumns() {
  RECT client{};
  GetClientRect(list_, &client);
  const int width = client.right;
  ListView_SetColumnWidth(list_, 0, 2 * width / 3);
  // The second column takes the remainder so both together fill the client width exactly; width
  // 239 gives 159 and 80.
  ListView_SetColumnWidth(list_, 1, width - 2 * width / 3);
}

void CMultiOpenDlg::FillFolderBox() {
  folderChoices_.clear();
  SendMessageW(folderBox_, CB_RESETCONTENT, 0, 0);
  const std::wstring all = dialogshell::LoadText(instance_, IDS_ALL_FOLDERS);
  SendMessageW(folderBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(all.c_str()));
  for (const std::wstring& root : roots_) {
    for (const std::wstring& sub : Subfolders(root)) {
      const std::wstring path = Join(root, sub);
      // Only subfolders that hold a lesson are offered. folderChoices_[k] is combo item k + 1,
      // because item 0 is the all-folders entry.
      if (!HasLessons(path)) continue;
      SendMessageW(folderBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sub.c_str()));
      folderChoices_.push_back(path);
    }
  }
  SendMessageW(folderBox_, CB_SETCURSEL, 0, 0);
}

void CMultiOpenDlg::FillList() {
  // Redraw is off during the bulk insert and back on afterwards. Entry i is inserted at row i,
  // which is what OnOK and GetPath rely on.
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list_);
  for (size_t i = 0; i < entries_.size(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(entries_[i].name.c_str());
    const int row = ListView_InsertItem(list_, &item);
    ListView_SetItemText(list_, row, 1, const_cast<wchar_t*>(entries_[i].folder.c_str()));
  }
  // Row 0 is focused but not selected, so keys have a row to act on.
  if (!entries_.empty()) ListView_SetItemState(list_, 0, LVIS_FOCUSED, LVIS_FOCUSED);
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  // A list longer than the window has gained a vertical scroll bar.
  SizeColumns();
  InvalidateRect(list_, nullptr, TRUE);
}

void CMultiOpenDlg::OnFolderChange() {
  const LRESULT choice = SendMessageW(folderBox_, CB_GETCURSEL, 0, 0);
  SendMessageW(dialog_, WM_SETREDRAW, FALSE, 0);
  // Item 0, no selection (CB_ERR) or an index past the choices all search every root with
  // subfolders. Otherwise only the chosen folder is searched, without subfolders.
  if (choice <= 0 || static_cast<size_t>(choice) > folderChoices_.size()) {
    FindLessonFiles(roots_, true, true);
  } else {
    FindLessonFiles({folderChoices_[static_cast<size_t>(choice - 1)]}, false, false);
  }
  FillList();
  SendMessageW(dialog_, WM_SETREDRAW, TRUE, 0);
  // The dialog's redraw was off during the search, so the whole dialog and its children are
  // repainted once.
  RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CMultiOpenDlg::OnOK() {
  result_.clear();
  for (int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(list_, row, LVNI_SELECTED)) {
    // Rows are collected in list order, each selected row once.
    result_.push_back(row);
  }
  // With nothing selected, the focused row is taken instead, so OK on a merely highlighted row
  // still chooses it.
  if (result_.empty() && !entries_.empty()) {
    const int focused = FocusedRow();
    if (focused >= 0) result_.push_back(focused);
  }
  // The dialog ends with 1 even when result_ is empty.
  EndDialog(dialog_, 1);
}

void CMultiOpenDlg::OnSettingChange(WPARAM code) {
  // If any bit of 0xE0 is set and the input panel is up, the dialog may be shortened and the
  // work-area refit is skipped. It refits when such a bit is set but the panel is down or
  // unreadable, or when only a kWorkAreaChanges bit is set.
  if (code & 0xE0) {
    pocketpc::InputPanelInfo panel;
    if (pocketpc::GetInputPanelInfo(&panel) && panel.up) {
      RECT r{};
      GetWindowRect(dialog_, &r);
      if (r.bottom > panel.visibleDesktop.bottom + 1) {
        // A visible bottom of 239 with a top of 26 gives 214; a top of 200 would give 40, which is
        // raised to 100.
        const int height = std::max<int>(panel.visibleDesktop.bottom + 1 - r.top, 100);
        SetWindowPos(dialog_, nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER);
      }
      return;
    }
  } else if (!(code & pocketpc::kWorkAreaChanges)) {
    return;
  }
  pocketpc::DebugOutput(L"SettingWindowPos start\n");
  FitDialogToWorkArea(dialog_);
  pocketpc::DebugOutput(L"SettingWindowPos end\n");
}

// -1 when no row has the focus.
int CMultiOpenDlg::FocusedRow() const { return ListView_GetNextItem(list_, -1, LVNI_FOCUSED); }

void CMultiOpenDlg::FocusRow(int row) {
  // Only the focus moves; the selection is left unchanged.
  ListView_SetItemState(list_, row, LVIS_FOCUSED, LVIS_FOCUSED);
  ListView_EnsureVisible(list_, row, FALSE);
}

LRESULT CMultiOpenDlg::CallList(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(listProc_, list_, message, wParam, lParam);
}

LRESULT CMultiOpenDlg::OnListKeyDown(WPARAM key, LPARAM lParam) {
  const int focused = FocusedRow();
  switch (key) {
    case VK_UP:
      // With no focused row, the list's own handling runs.
      if (focused < 0) return CallList(WM_KEYDOWN, key, lParam);
      // Up from the first row or Down from the last moves the focus out to the folder box.
      if (focused == 0) {
        SetFocus(folderBox_);
      } else {
        FocusRow(focused - 1);
      }
      return 0;
    case VK_DOWN:
      if (focused < 0) return CallList(WM_KEYDOWN, key, lParam);
      if (focused + 1 < ListView_GetItemCount(list_)) {
        FocusRow(focused + 1);
      } else {
        SetFocus(folderBox_);
      }
      return 0;
    case VK_LEFT:
    case VK_RIGHT: SetFocus(folderBox_); return 0;
    // The press is swallowed; OnListKeyUp acts on the release.
    case VK_RETURN: return 0;  // acts when it is released
    default: return CallList(WM_KEYDOWN, key, lParam);
  }
}

LRESULT CMultiOpenDlg::OnListKeyUp(WPARAM key, LPARAM lParam) {
  if (key != VK_RETURN) return CallList(WM_KEYUP, key, lParam);
  const int focused = FocusedRow();
  if (focused >= 0) {
    const UINT selected = ListView_GetItemState(list_, focused, LVIS_SELECTED) & LVIS_SELECTED;
    // Enter toggles the focused row's selection: an unselected row becomes selected, and a
    // selected one is cleared.
    ListView_SetItemState(list_, focused, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
  }
  return 0;
}

// A stylus drag from one row to another selects the rows between them, as
// the handheld's list does; a tap and a Ctrl tap are the list's own.
LRESULT CMultiOpenDlg::OnListMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  LVHITTESTINFO hit{};
  // Coordinates are read as signed shorts, so a pointer above or left of the list gives negative
  // values rather than large ones.
  hit.pt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  const int row = ListView_HitTest(list_, &hit);
  switch (message) {
    case WM_LBUTTONDOWN:
      // A Ctrl tap clears the anchor so a following move does not range-select.
      dragAnchor_ = (wParam & MK_CONTROL) ? -1 : row;
      return CallList(message, wParam, lParam);
    case WM_MOUSEMOVE:
      if (!(wParam & MK_LBUTTON) || dragAnchor_ < 0) return CallList(message, wParam, lParam);
      if (row >= 0) {
        // Anchor 2 with the pointer on row 5 selects rows 2 to 5 and clears the rest, focusing row
        // 5; dragging back to row 0 selects rows 0 to 2.
        const int first = std::min(dragAnchor_, row), last = std::max(dragAnchor_, row);
        const int count = ListView_GetItemCount(list_);
        for (int i = 0; i < count; ++i) {
          ListView_SetItemState(list_, i, (i >= first && i <= last) ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
        FocusRow(row);
      }
      // Drag moves are not passed to the list, so its own drag handling never runs.
      return 0;
    // Only the three mouse messages reach this method, so the default case is the button release.
    default:  // WM_LBUTTONUP
      dragAnchor_ = -1;
      return CallList(message, wParam, lParam);
  }
}

LRESULT CALLBACK MODFileListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  pocketpc::DebugOutput(L"MODFileListProc:\t");
  auto* self = reinterpret_cast<CMultiOpenDlg*>(GetWindowLongPtrW(list, GWLP_USERDATA));
  // Messages before the user data is set, or after WM_DESTROY clears listProc_, go to
  // DefWindowProcW.
  if (!self || !self->listProc_) return DefWindowProcW(list, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN: return self->OnListKeyDown(wParam, lParam);
    case WM_KEYUP: return self->OnListKeyUp(wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return self->OnListMouse(message, wParam, lParam);
    default: return self->CallList(message, wParam, lParam);
  }
}

INT_PTR CALLBACK MultiOpenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  pocketpc::DebugOutput(L"MultiOpenDlgProc\t");
  CMultiOpenDlg* self = DialogObject(dialog);
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<CMultiOpenDlg*>(lParam);
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    return self ? self->OnInitDialog(dialog) : FALSE;
  }
  // Messages before WM_INITDIALOG, or after WM_DESTROY clears list_, are ignored.
  if (!self || !self->list_) return FALSE;
  switch (message) {
    case WM_WINDOWPOSCHANGED: {
      RECT client{};
      GetClientRect(dialog, &client);
      if (client.right != self->laidOut_.cx || client.bottom != self->laidOut_.cy) self->Layout();
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_OPEN_FOLDERS:
          // Other folder-box notifications are still reported as handled.
          if (HIWORD(wParam) == CBN_SELCHANGE) self->OnFolderChange();
          return TRUE;
        case IDM_OK: self->OnOK(); return TRUE;
        case IDM_CANCEL:
        // Both cancel ids clear the result and end the dialog with 0.
        case IDCANCEL:
          self->result_.clear();
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    case WM_PAINT: dialogshell::KeepFocusInside(dialog, self->list_); return FALSE;
    case WM_SETTINGCHANGE: self->OnSettingChange(wParam); return TRUE;
    case WM_CTLCOLORSTATIC: {
      const HWND control = reinterpret_cast<HWND>(lParam);
      // Only the two captions get the button-face background; returning the brush paints their
      // background, while FALSE leaves the other statics to the default.
      if (control != self->fileCaption_ && control != self->folderCaption_) return FALSE;
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DESTROY:
      // The dialog gets WM_DESTROY before its children, so the list still exists when its old
      // procedure is put back. Clearing list_ makes later messages be ignored.
      SetWindowLongPtrW(self->list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(self->listProc_));
      self->listProc_ = nullptr;
      self->list_ = nullptr;
      self->dialog_ = nullptr;
      return FALSE;
    default: return FALSE;
  }
}
