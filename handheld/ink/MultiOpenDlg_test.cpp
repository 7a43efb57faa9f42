// The Open Lessons dialog on an emulated device with main memory and two
// storage cards: what it finds, how it sorts, the folder box, the keys, the
// stylus and what OK and Cancel hand back.
#include "handheld/ink/MultiOpenDlg.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "handheld/app/DialogTestDriver.h"
#include "handheld/res/resource.h"
#include "platform/fileio/DevicePath.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/testsupport/TempDir.h"
#include "platform/wintest/WindowCapture.h"

namespace {

using sessiontest::Command;
using sessiontest::DialogTestDriver;
using sessiontest::PressKey;

// The resource strings from IDS_FILE_TYPES_FIRST to IDS_FILE_TYPES_LAST in order, then one empty
// entry at the end. The buffer starts empty, so an id without a string still adds an entry, and
// the count depends only on the id range plus the trailing entry; the first test expects 15 in
// all.
std::vector<std::wstring> Types() {
  std::vector<std::wstring> types;
  for (UINT id = IDS_FILE_TYPES_FIRST; id <= IDS_FILE_TYPES_LAST; ++id) {
    wchar_t text[64] = L"";
    LoadStringW(GetModuleHandleW(nullptr), id, text, 64);
    types.push_back(text);
  }
  types.push_back(L"");
  return types;
}

// Column 0 holds the name and column 1 the subfolder, or nothing. Names are cut to kNameLength
// (103) characters, so 128 code units are enough here.
std::wstring RowText(HWND list, int row, int column) {
  wchar_t text[128] = L"";
  ListView_GetItemText(list, row, column, text, 128);
  return text;
}

// Each search starts after the previous hit, so the rows come out in ascending order.
std::vector<int> SelectedRows(HWND list) {
  std::vector<int> rows;
  for (int r = ListView_GetNextItem(list, -1, LVNI_SELECTED); r >= 0; r = ListView_GetNextItem(list, r, LVNI_SELECTED))
    rows.push_back(r);
  return rows;
}

// Reads the list's WS_HSCROLL style bit, which is set only while a horizontal scroll bar is shown.
bool HasHorizontalBar(HWND list) { return (GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL) != 0; }

// A letter key as a keyboard gives it (with its scan code, so that the loop
// turns it into a character), pressed and released through the dialog's loop.
void TypeKey(HWND dialog, UINT key) {
  HWND focus = GetFocus();
  const LPARAM scan = LPARAM(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
  // The low bits give a repeat count of 1 and bits 16 to 23 the scan code. Posting rather than
  // sending lets the pump translate the key into a character.
  PostMessageW(focus, WM_KEYDOWN, key, scan | 0x00000001);
  // 0xC0000001 adds the previous-state and transition bits that a key-up carries.
  PostMessageW(focus, WM_KEYUP, key, scan | 0xC0000001);
  sessiontest::PumpDialog(dialog);
}

// A point 10 pixels inside the row's left edge and halfway down it, in list client coordinates, as
// mouse messages expect.
LPARAM RowPoint(HWND list, int row) {
  RECT r{};
  ListView_GetItemRect(list, row, &r, LVIR_BOUNDS);
  return MAKELPARAM(r.left + 10, (r.top + r.bottom) / 2);
}

class MultiOpenDlgTest : public ::testing::Test {
 protected:
  // The emulated device has main memory plus two cards. Kanji/Deep is two levels down, so c.kf is
  // never found. Empty holds no lesson and must stay out of the folder box, and notes.txt must
  // never be listed.
  void SetUp() override {
    fileio::SetDeviceRoot(device_.Root().wstring());
    for (const char* name : {"My Documents/a.kf", "My Documents/B.kf", "My Documents/C.kf", "My Documents/notes.txt",
                             "My Documents/Kanji/b.kf", "My Documents/Kanji/Deep/c.kf", "My Documents/Empty/x.txt",
                             "Storage Card/My Documents/card.kf", "Storage Card/My Documents/Verbs/v.kf",
                             "Storage Card2/My Documents/z.kf"}) {
      // Parent folders must exist before the file can be written.
      std::filesystem::create_directories((device_.Root() / name).parent_path());
      device_.Write(name, "\xB0\xA1 [\xA4\xA2] /a/\r\n");
    }
    // A directory whose name ends in a lesson extension, which must not be listed as a file.
    std::filesystem::create_directories(device_.Root() / "My Documents/folder.kf");
  }
  void TearDown() override { fileio::SetDeviceRoot(L""); }

  // Runs the dialog; `act` drives it and must end it.
  INT_PTR Run(CMultiOpenDlg& dlg, const std::function<void(HWND)>& act) {
    // The driver is built before DoModal and outlives it, so `act` can run while the modal loop is
    // going.
    DialogTestDriver driver(act);
    return dlg.DoModal();
  }
  // A null initial folder with includeSubfolders set: every root folder and its direct subfolders.
  CMultiOpenDlg Make(std::vector<std::wstring> patterns = {L"*.kf"}) {
    return CMultiOpenDlg(nullptr, std::move(patterns), Types(), nullptr, GetModuleHandleW(nullptr), true);
  }

  testsupport::TempDir device_;
};

TEST_F(MultiOpenDlgTest, FindsLessonsOneSubfolderDeepOnEveryCardInCodeUnitOrder) {
  // Main memory comes first, then the cards in name order.
  EXPECT_EQ(CMultiOpenDlg::GetRootFolders(),
            (std::vector<std::wstring>{L"\\My Documents", L"\\Storage Card\\My Documents",
                                       L"\\Storage Card2\\My Documents"}));
  CMultiOpenDlg dlg = Make();
  std::vector<std::wstring> names, folders;
  for (const auto& e : dlg.GetEntries()) {
    names.push_back(e.name);
    folders.push_back(e.folder);
  }
  // Code-unit order puts the upper-case B (0x42) and C before the lower-case a (0x61). The folder
  // plays no part in the order, so Kanji's b.kf lands between a.kf and card.kf.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"B.kf", L"C.kf", L"a.kf", L"b.kf", L"card.kf", L"v.kf", L"z.kf"}));
  EXPECT_EQ(folders, (std::vector<std::wstring>{L"", L"", L"", L"Kanji", L"", L"Verbs", L""}));
  EXPECT_EQ(dlg.GetFullPaths()[3], L"\\My Documents\\Kanji\\b.kf");
  EXPECT_EQ(dlg.GetFullPaths()[5], L"\\Storage Card\\My Documents\\Verbs\\v.kf");
  EXPECT_EQ(dlg.GetFullPaths()[6], L"\\Storage Card2\\My Documents\\z.kf");
  EXPECT_EQ(dlg.GetTypes().size(), 15u);
}

// Lessons of every character set are listed by their extensions, in any
// case, and a folder holding only a Chinese lesson is offered in the box.
TEST_F(MultiOpenDlgTest, EveryPatternsLessonsAreListedAndNothingElse) {
  // d.GB shows that extensions match in any case. h.eucjp, and gb with no extension at all, must
  // be left out. Hanzi holds only a Chinese lesson.
  for (const char* name : {"My Documents/d.GB", "My Documents/e.b5", "My Documents/f.euk", "My Documents/g.jis",
                           "My Documents/h.euc", "My Documents/h.eucjp", "My Documents/gb", "My Documents/Hanzi/i.gb"})
    device_.Write(name, "");
  // A directory with a lesson extension, which must be skipped like folder.kf.
  std::filesystem::create_directories(device_.Root() / "My Documents/j.b5");
  CMultiOpenDlg dlg = Make({L"*.kf", L"*.euc", L"*.jis", L"*.b5", L"*.gb", L"*.euk"});
  std::vector<std::wstring> names;
  for (const auto& e : dlg.GetEntries()) names.push_back(e.name);
  // d.GB sorts after card.kf because 'd' is greater than 'c'. Case matters for the order, though
  // it does not matter for matching.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"B.kf", L"C.kf", L"a.kf", L"b.kf", L"card.kf", L"d.GB", L"e.b5",
                                              L"f.euk", L"g.jis", L"h.euc", L"i.gb", L"v.kf", L"z.kf"}));
  std::vector<std::wstring> boxItems;
  Run(dlg, [&](HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_OPEN_FOLDERS);
    for (int i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
      wchar_t text[64] = L"";
      SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      boxItems.push_back(text);
    }
    // The box is read before the dialog is cancelled, so the test needs only its contents.
    Command(dialog, IDM_CANCEL);
  });
  // Hanzi qualifies through a .gb file alone, so the folder box counts every pattern and not just
  // *.kf.
  EXPECT_NE(std::find(boxItems.begin(), boxItems.end(), L"Hanzi"), boxItems.end());
}

// The card's a.kf is found after the main memory one, but it sorts first. The 150-character name
// is cut in the list and kept whole in its path.
TEST_F(MultiOpenDlgTest, EqualNamesComeInReverseFoundOrderAndLongNamesAreCut) {
  std::string longName(150, 'n');
  device_.Write("My Documents/" + longName + ".kf", "");
  device_.Write("Storage Card/My Documents/a.kf", "");
  CMultiOpenDlg dlg = Make();
  const auto& e = dlg.GetEntries();
  const auto& paths = dlg.GetFullPaths();
  // 9 entries are the fixture's 7 plus the long name and the second a.kf. The long name sits at
  // index 6, since 'n' falls between card.kf and v.kf.
  ASSERT_EQ(e.size(), 9u);
  EXPECT_EQ(e[2].name, L"a.kf");
  EXPECT_EQ(paths[2], L"\\Storage Card\\My Documents\\a.kf");
  EXPECT_EQ(paths[3], L"\\My Documents\\a.kf");
  EXPECT_EQ(e[6].name.size(), CMultiOpenDlg::kNameLength);
  EXPECT_EQ(paths[6], L"\\My Documents\\" + std::wstring(150, L'n') + L".kf");
}

// With no row selected, OK hands back the focused row. The list starts with the focus on row 0, so
// the result is B.kf.
TEST_F(MultiOpenDlgTest, OkWithNothingSelectedReturnsTheFocusedRowAndTheFolderBoxOffersFoldersWithLessons) {
  CMultiOpenDlg dlg = Make();
  std::vector<std::wstring> boxItems, rows;
  // The dialog is expected to cover the whole device screen, mapped to desktop coordinates.
  RECT dialogRect{}, work = pocketpc::DeviceToDesktop(pocketpc::FullScreenDeviceRect());
  HWND focus = nullptr;
  INT_PTR result = Run(dlg, [&](HWND dialog) {
    GetWindowRect(dialog, &dialogRect);
    HWND box = GetDlgItem(dialog, IDC_OPEN_FOLDERS);
    for (int i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
      wchar_t text[64] = L"";
      SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      boxItems.push_back(text);
    }
    HWND list = GetDlgItem(dialog, IDC_OPEN_LIST);
    for (int i = 0; i < ListView_GetItemCount(list); ++i) rows.push_back(RowText(list, i, 0) + L"|" + RowText(list, i, 1));
    focus = GetFocus() == list ? list : nullptr;
    wintest::SaveWindowImage(dialog, L"open-lessons-portrait");
    Command(dialog, IDM_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(EqualRect(&dialogRect, &work));
  EXPECT_NE(focus, nullptr);
  // The first item stands for all folders. Empty has no lessons and Deep is not a direct
  // subfolder, so neither is offered.
  EXPECT_EQ(boxItems, (std::vector<std::wstring>{L"<All Folders>", L"Kanji", L"Verbs"}));
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"B.kf|", L"C.kf|", L"a.kf|", L"b.kf|Kanji", L"card.kf|", L"v.kf|Verbs",
                                             L"z.kf|"}));
  ASSERT_EQ(dlg.GetCount(), 1);
  EXPECT_EQ(dlg.GetPath(0), L"\\My Documents\\B.kf");
  // The full paths behind the box items after the first, in the same order.
  EXPECT_EQ(dlg.GetFolderChoices(),
            (std::vector<std::wstring>{L"\\My Documents\\Kanji", L"\\Storage Card\\My Documents\\Verbs"}));
  dlg.Release();
  // Release empties the result.
  EXPECT_EQ(dlg.GetCount(), 0);
}

// Each state reads "focused row:selected count" followed by where the focus is. Up on row 0,
// Right, and Down on the last row each move the focus to the folder box.
TEST_F(MultiOpenDlgTest, KeysMoveTheFocusAndReturnTogglesTheSelection) {
  CMultiOpenDlg dlg = Make();
  std::vector<std::string> seen;
  INT_PTR result = Run(dlg, [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_OPEN_LIST), box = GetDlgItem(dialog, IDC_OPEN_FOLDERS);
    auto state = [&] {
      return std::to_string(ListView_GetNextItem(list, -1, LVNI_FOCUSED)) + ":" +
             std::to_string(SelectedRows(list).size()) + (GetFocus() == box ? "box" : GetFocus() == list ? "list" : "?");
    };
    PressKey(dialog, VK_RETURN);
    seen.push_back(state());  // row 0 selected
    PressKey(dialog, VK_RETURN);
    seen.push_back(state());  // and deselected
    PressKey(dialog, VK_DOWN);
    PressKey(dialog, VK_DOWN);
    PressKey(dialog, VK_RETURN);
    seen.push_back(state());
    // The focus moves up to row 1 while the selection stays on row 2.
    PressKey(dialog, VK_UP);
    seen.push_back(state());
    PressKey(dialog, VK_UP);
    PressKey(dialog, VK_UP);
    seen.push_back(state());  // Up on row 0: the folder box
    SetFocus(list);
    PressKey(dialog, VK_RIGHT);
    seen.push_back(state());
    SetFocus(list);
    // Six presses bring the focus from row 0 to the last row, row 6; the seventh moves it on to
    // the box.
    for (int i = 0; i < 7; ++i) PressKey(dialog, VK_DOWN);
    seen.push_back(state());  // Down on the last row: the folder box
    Command(dialog, IDM_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"0:1list", "0:0list", "2:1list", "1:1list", "0:1box", "0:1box", "6:1box"}));
  ASSERT_EQ(dlg.GetCount(), 1);
  // When a row is selected, OK hands back that selection (row 2, a.kf), not the focused row 6.
  EXPECT_EQ(dlg.GetPath(0), L"\\My Documents\\a.kf");
}

TEST_F(MultiOpenDlgTest, StylusDragSelectsContiguousRowsAndCtrlAddsOthers) {
  CMultiOpenDlg dlg = Make();
  INT_PTR result = Run(dlg, [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_OPEN_LIST);
    // The messages go straight to the list, so its window procedure sees a drag from row 1 to row
    // 3.
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(list, 1));
    SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, RowPoint(list, 2));
    SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, RowPoint(list, 3));
    SendMessageW(list, WM_LBUTTONUP, 0, RowPoint(list, 3));
    sessiontest::PumpDialog(dialog);
    // MK_CONTROL adds row 6 and keeps rows 1 to 3 selected.
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, RowPoint(list, 6));
    SendMessageW(list, WM_LBUTTONUP, MK_CONTROL, RowPoint(list, 6));
    sessiontest::PumpDialog(dialog);
    wintest::SaveWindowImage(dialog, L"open-lessons-selection");
    Command(dialog, IDM_OK);
  });
  EXPECT_EQ(result, 1);
  std::vector<std::wstring> paths;
  for (int i = 0; i < dlg.GetCount(); ++i) paths.push_back(dlg.GetPath(i));
  // The paths come in row order: rows 1, 2, 3 and 6.
  EXPECT_EQ(paths, (std::vector<std::wstring>{L"\\My Documents\\C.kf", L"\\My Documents\\a.kf",
                                              L"\\My Documents\\Kanji\\b.kf", L"\\Storage Card2\\My Documents\\z.kf"}));
}

TEST_F(MultiOpenDlgTest, AFolderChoiceListsThatFolderAloneAndAllFoldersComeBack) {
  CMultiOpenDlg dlg = Make();
  std::vector<int> counts;
  std::wstring onlyRow;
  INT_PTR result = Run(dlg, [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_OPEN_LIST), box = GetDlgItem(dialog, IDC_OPEN_FOLDERS);
    auto choose = [&](int item) {
      // CB_SETCURSEL sends no notification, so the CBN_SELCHANGE that the dialog acts on is sent
      // by hand.
      SendMessageW(box, CB_SETCURSEL, item, 0);
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_OPEN_FOLDERS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
      counts.push_back(ListView_GetItemCount(list));
    };
    choose(2);
    onlyRow = RowText(list, 0, 0) + L"|" + RowText(list, 0, 1);
    wintest::SaveWindowImage(dialog, L"open-lessons-verbs-folder");
    choose(0);
    choose(2);
    Command(dialog, IDM_OK);
  });
  EXPECT_EQ(result, 1);
  // Item 2 is Verbs, with one lesson. Item 0 restores all 7, and choosing Verbs again lists its
  // single lesson once more.
  EXPECT_EQ(counts, (std::vector<int>{1, 7, 1}));
  // With a single folder listed, the folder column is left empty.
  EXPECT_EQ(onlyRow, L"v.kf|");
  ASSERT_EQ(dlg.GetCount(), 1);
  // Nothing was selected, so OK hands back the focused row, the only one.
  EXPECT_EQ(dlg.GetPath(0), L"\\Storage Card\\My Documents\\Verbs\\v.kf");
}

TEST_F(MultiOpenDlgTest, CancelHandsBackNothing) {
  // Both the dialog's own Cancel command and the standard IDCANCEL are checked.
  for (WORD command : {WORD(IDM_CANCEL), WORD(IDCANCEL)}) {
    CMultiOpenDlg dlg = Make();
    INT_PTR result = Run(dlg, [&](HWND dialog) {
      // A row is selected first, to show that Cancel drops it.
      PressKey(dialog, VK_RETURN);
      Command(dialog, command);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dlg.GetCount(), 0);
  }
}

TEST_F(MultiOpenDlgTest, EmptyDeviceGivesAnEmptyListAndNoResult) {
  // The device root points at a folder that does not exist, so no root folder yields a file.
  fileio::SetDeviceRoot((device_.Root() / "nothing").wstring());
  CMultiOpenDlg dlg = Make();
  EXPECT_TRUE(dlg.GetEntries().empty());
  // OK still returns 1, but there is no row to fall back on, so the count is 0.
  INT_PTR result = Run(dlg, [&](HWND dialog) { Command(dialog, IDM_OK); });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(dlg.GetCount(), 0);
}

TEST_F(MultiOpenDlgTest, LayoutFollowsTheScreenWhenItTurns) {
  CMultiOpenDlg dlg = Make();
  struct Seen {
    RECT client, box, list, fileCaption, listClient;
    int column0, column1;
    bool horizontalBar;
  };
  std::vector<Seen> seen;
  INT_PTR result = Run(dlg, [&](HWND dialog) {
    auto look = [&] {
      Seen s{};
      GetClientRect(dialog, &s.client);
      auto rectOf = [&](int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        return r;
      };
      s.box = rectOf(IDC_OPEN_FOLDERS);
      s.list = rectOf(IDC_OPEN_LIST);
      s.fileCaption = rectOf(IDC_OPEN_FILE_CAPTION);
      s.column0 = ListView_GetColumnWidth(GetDlgItem(dialog, IDC_OPEN_LIST), 0);
      s.column1 = ListView_GetColumnWidth(GetDlgItem(dialog, IDC_OPEN_LIST), 1);
      GetClientRect(GetDlgItem(dialog, IDC_OPEN_LIST), &s.listClient);
      s.horizontalBar = HasHorizontalBar(GetDlgItem(dialog, IDC_OPEN_LIST));
      seen.push_back(s);
    };
    look();
    pocketpc::SetScreenSize({320, 240});
    SendMessageW(dialog, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    sessiontest::PumpDialog(dialog);
    look();
    wintest::SaveWindowImage(dialog, L"open-lessons-landscape");
    // The emulated screen is put back in portrait before the dialog ends.
    pocketpc::SetScreenSize({240, 320});
    SendMessageW(dialog, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    Command(dialog, IDM_CANCEL);
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(seen.size(), 2u);
  // a is the dialog base unit height, e is one and a half times a, and m is the dialog frame
  // height.
  const int a = HIWORD(GetDialogBaseUnits()), e = a * 3 / 2, m = pocketpc::SystemMetric(SM_CYDLGFRAME);
  EXPECT_EQ(seen[0].client.right, 240);
  EXPECT_EQ(seen[1].client.right, 320);
  for (const Seen& s : seen) {
    // W is the client width plus 1. In portrait W is 241: the box's left edge is 241/4+1 = 61 and
    // the caption's right edge is 482/3+1 = 161. In landscape W is 321, giving 81 and 215.
    const int W = s.client.right + 1, y0 = 2 * a + 4 + e + m;
    EXPECT_EQ(s.box.left, W / 4 + 1);
    EXPECT_EQ(s.box.top, a + 4);
    EXPECT_EQ(s.fileCaption.right, 2 * W / 3 + 1);
    EXPECT_EQ(s.list.top, y0);
    // The list reaches one pixel past the client's right edge.
    EXPECT_EQ(s.list.right, W);
    EXPECT_EQ(s.list.bottom, s.client.bottom);
    // The columns fill the list inside its border, no wider.
    EXPECT_EQ(s.column0, 2 * s.listClient.right / 3);
    EXPECT_EQ(s.column0 + s.column1, s.listClient.right);
    EXPECT_LT(s.listClient.right, W);
    EXPECT_FALSE(s.horizontalBar);
  }
}

// A list longer than the window gets a vertical scroll bar; the columns then
// fit beside it, still with no horizontal one.
TEST_F(MultiOpenDlgTest, ALongListHasNoHorizontalScrollBar) {
  // 40 more lessons make the list taller than the window.
  for (int i = 0; i < 40; ++i) device_.Write("My Documents/lesson" + std::to_string(i) + ".kf", "");
  CMultiOpenDlg dlg = Make();
  RECT listRect{}, listClient{};
  int column0 = 0, column1 = 0;
  bool vertical = false, horizontal = true;
  Run(dlg, [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_OPEN_LIST);
    GetWindowRect(list, &listRect);
    GetClientRect(list, &listClient);
    column0 = ListView_GetColumnWidth(list, 0);
    column1 = ListView_GetColumnWidth(list, 1);
    vertical = (GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) != 0;
    horizontal = HasHorizontalBar(list);
    wintest::SaveWindowImage(dialog, L"open-lessons-long-list");
    Command(dialog, IDM_CANCEL);
  });
  EXPECT_TRUE(vertical);
  EXPECT_FALSE(horizontal);
  EXPECT_EQ(column0 + column1, listClient.right);
  // The list's client width is less than its window width minus the scroll bar's width, so the
  // vertical bar takes room from the client area and the columns fit beside it.
  EXPECT_LT(listClient.right, listRect.right - listRect.left - GetSystemMetrics(SM_CXVSCROLL) + 1);
}

// A typed letter moves the focus to the next name that starts with it (the
// list's own search), and the dialog's keys keep their rules afterwards.
TEST_F(MultiOpenDlgTest, ATypedLetterFindsTheNextNameStartingWithIt) {
  CMultiOpenDlg dlg = Make();
  std::vector<int> focused;
  bool listKeptFocus = false;
  INT_PTR result = Run(dlg, [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_OPEN_LIST);
    auto focusedRow = [&] { return ListView_GetNextItem(list, -1, LVNI_FOCUSED); };
    focused.push_back(focusedRow());
    // The key is posted with its scan code, so the list gets a character and runs its own search
    // from row 0.
    TypeKey(dialog, 'V');
    // Row 5 is v.kf, reached from the 'V' key even though the name is lower case.
    focused.push_back(focusedRow());  // v.kf
    listKeptFocus = GetFocus() == list;
    PressKey(dialog, VK_UP);
    focused.push_back(focusedRow());  // card.kf
    // Return selects row 4, card.kf, which shows the dialog's keys still work after the search.
    PressKey(dialog, VK_RETURN);
    Command(dialog, IDM_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(focused, (std::vector<int>{0, 5, 4}));
  EXPECT_TRUE(listKeptFocus);
  std::vector<std::wstring> paths;
  for (int i = 0; i < dlg.GetCount(); ++i) paths.push_back(dlg.GetPath(i));
  // Only membership is checked here, not the exact result.
  EXPECT_NE(std::find(paths.begin(), paths.end(), L"\\Storage Card\\My Documents\\card.kf"), paths.end())
      << "Return still selects the focused row";
}

}  // namespace
