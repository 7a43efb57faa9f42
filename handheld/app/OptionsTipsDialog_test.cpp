// The Options and Tips dialogs driven as a person would: what they show,
// what OK, Cancel and Next do to the settings, and the Tips paper.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "handheld/app/DialogTestDriver.h"
#include "handheld/app/OptionsDialog.h"
#include "handheld/app/TipsDialog.h"
#include "handheld/res/resource.h"
#include "platform/fileio/CoreFile.h"
#include "platform/helpfile/HelpReader.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/wintest/WindowCapture.h"

namespace {

using brushmark::StudySettings;
using sessiontest::Command;
using sessiontest::DialogTestDriver;

// The test executable's own module holds the dialog templates, bitmaps and strings under test.
HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// Reads at most 1023 characters; longer window text is cut.
std::wstring TextOf(HWND hwnd) {
  wchar_t text[1024] = L"";
  GetWindowTextW(hwnd, text, 1024);
  return text;
}

// Tips sit at consecutive string ids from `IDS_TIP_FIRST`, so tip n is `IDS_TIP_FIRST + n`,
// counted from 0.
std::wstring Tip(int n) {
  wchar_t text[400] = L"";
  LoadStringW(Instance(), IDS_TIP_FIRST + n, text, 400);
  return text;
}

// Compares the settings field by field, `tipnum` and the spaced-mode values included.
bool SameSettings(const StudySettings& a, const StudySettings& b) {
  return a.mode == b.mode && a.meaning == b.meaning && a.reading == b.reading && a.kanji == b.kanji &&
         a.random == b.random && a.lgStrokes == b.lgStrokes && a.feedback == b.feedback && a.draw == b.draw &&
         a.tips == b.tips && a.tipnum == b.tipnum && a.strict == b.strict && a.retention == b.retention &&
         a.newPerDay == b.newPerDay;
}

TEST(OptionsDialog, ShowsTheSettingsAndOkTakesEveryBox) {
  StudySettings settings;
  settings.mode = 0x7A;  // Quiz 50
  std::vector<std::wstring> modes;
  int selected = -1;
  std::vector<UINT> checks;
  std::vector<std::wstring> keys;
  // The dialog must cover exactly the device's full screen, mapped to desktop coordinates.
  RECT dialogRect{}, work = pocketpc::DeviceToDesktop(pocketpc::FullScreenDeviceRect());
  // The driver calls this with the open dialog; the values it records are checked only after
  // `RunOptionsDialog` has returned.
  DialogTestDriver driver([&](HWND dialog) {
    GetWindowRect(dialog, &dialogRect);
    HWND list = GetDlgItem(dialog, IDC_OPT_MODE);
    for (int i = 0; i < SendMessageW(list, CB_GETCOUNT, 0, 0); ++i) {
      wchar_t text[32] = L"";
      SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      modes.push_back(text);
    }
    selected = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    // Same order as `kBoxes`, which the expected vector of check states follows.
    for (int id : {IDC_OPT_MEANING, IDC_OPT_READING, IDC_OPT_KANJI, IDC_OPT_RANDOM, IDC_OPT_LGSTROKES,
                   IDC_OPT_FEEDBACK, IDC_OPT_TIPS, IDC_OPT_CANVAS, IDC_OPT_STRICT})
      checks.push_back(IsDlgButtonChecked(dialog, id));
    // When several bars exist, the captions of the last visible one are kept.
    for (HWND bar : pocketpc::MenuBars())
      if (IsWindowVisible(bar)) keys = pocketpc::MenuBarCaptions(bar);
    wintest::SaveWindowImage(dialog, L"options-portrait");
    // Tick Kanji, clear Meaning and Show Canvas, choose Review.
    SendDlgItemMessageW(dialog, IDC_OPT_KANJI, BM_CLICK, 0, 0);
    SendDlgItemMessageW(dialog, IDC_OPT_MEANING, BM_CLICK, 0, 0);
    SendDlgItemMessageW(dialog, IDC_OPT_CANVAS, BM_CLICK, 0, 0);
    // Strict is off by default, so this click turns it on.
    SendDlgItemMessageW(dialog, IDC_OPT_STRICT, BM_CLICK, 0, 0);
    // Item 3 is Review, which `OnOK` stores as 0x7B.
    SendMessageW(list, CB_SETCURSEL, 3, 0);
    Command(dialog, IDM_OK);
  });
  EXPECT_EQ(RunOptionsDialog(nullptr, Instance(), &settings), 1);
  EXPECT_TRUE(EqualRect(&dialogRect, &work));
  EXPECT_EQ(modes, (std::vector<std::wstring>{L"Normal", L"Quiz 25", L"Quiz 50", L"Review", L"Spaced"}));
  EXPECT_EQ(selected, 2);
  // In order Meaning, Reading, Kanji, Random, LgStrokes, Feedback, Tips, Canvas, Strict: default
  // settings leave only Kanji and Strict clear.
  EXPECT_EQ(checks, (std::vector<UINT>{1, 1, 0, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"OK", L"Cancel"}));
  EXPECT_EQ(settings.mode, 0x7B);
  EXPECT_EQ(settings.meaning, 0);
  EXPECT_EQ(settings.kanji, 1);
  EXPECT_EQ(settings.draw, 0);
  EXPECT_EQ(settings.strict, 1);
  EXPECT_EQ(settings.reading, 1);
  // Options never touches the tip number.
  EXPECT_EQ(settings.tipnum, 0);
}

// Spaced is the fifth mode; its retention is chosen from 70% to 97% and its
// new cards a day typed or stepped with the arrows.
TEST(OptionsDialog, SpacedModeWithItsRetentionAndNewCardsADay) {
  StudySettings settings;
  std::wstring shownRetention;
  UINT shownPerDay = 0;
  int retentionItems = 0;
  DialogTestDriver driver([&](HWND dialog) {
    HWND retention = GetDlgItem(dialog, IDC_OPT_RETENTION);
    retentionItems = static_cast<int>(SendMessageW(retention, CB_GETCOUNT, 0, 0));
    wchar_t text[16] = L"";
    SendMessageW(retention, CB_GETLBTEXT, SendMessageW(retention, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(text));
    shownRetention = text;
    shownPerDay = GetDlgItemInt(dialog, IDC_OPT_NEW_PER_DAY, nullptr, FALSE);
    SendDlgItemMessageW(dialog, IDC_OPT_MODE, CB_SETCURSEL, 4, 0);
    // Item 15 is 70 + 15 = 85%.
    SendMessageW(retention, CB_SETCURSEL, 15, 0);  // 85%
    SetDlgItemTextW(dialog, IDC_OPT_NEW_PER_DAY, L"35");
    // The up arrow steps the number, as a stylus tap on it does.
    SendDlgItemMessageW(dialog, IDC_OPT_NEW_SPIN, UDM_SETPOS32, 0, 36);
    Command(dialog, IDM_OK);
  });
  EXPECT_EQ(RunOptionsDialog(nullptr, Instance(), &settings), 1);
  // 97 - 70 + 1 = 28 items.
  EXPECT_EQ(retentionItems, 28);
  EXPECT_EQ(shownRetention, L"90%");
  EXPECT_EQ(shownPerDay, 20u);
  EXPECT_EQ(settings.mode, 0x7C);
  EXPECT_EQ(settings.retention, 85);
  EXPECT_EQ(settings.newPerDay, 36);

  // An empty number keeps the setting.
  DialogTestDriver empty([&](HWND dialog) {
    // `GetDlgItemInt` fails on empty text, so `ReadSpacedControls` keeps the 36 saved before.
    SetDlgItemTextW(dialog, IDC_OPT_NEW_PER_DAY, L"");
    Command(dialog, IDM_OK);
  });
  EXPECT_EQ(RunOptionsDialog(nullptr, Instance(), &settings), 1);
  EXPECT_EQ(settings.newPerDay, 36);
}

// The names in bold in the help's list of options.
std::set<std::wstring> HelpOptionNames() {
  fileio::CoreFile file;
  if (!file.OpenRead(BM_HELP_SOURCE)) return {};
  std::string html(static_cast<size_t>(file.Size()), '\0');
  // Sized to the file first, then shrunk to the bytes actually read.
  html.resize(file.Read(html.data(), html.size()));
  const helpfile::HelpDocument help = helpfile::ReadHelpDocument(html);
  std::set<std::wstring> names;
  const int options = help.FindAnchor(L"options");
  if (options < 0) return names;
  // The list ends at the next level-1 or level-2 heading; only list items in between are searched.
  for (size_t i = static_cast<size_t>(options) + 1; i < help.Blocks().size(); ++i) {
    const helpfile::HelpBlock& block = help.Blocks()[i];
    if (block.kind == helpfile::BlockKind::kHeading1 || block.kind == helpfile::BlockKind::kHeading2) break;
    if (block.kind != helpfile::BlockKind::kListItem) continue;
    for (const helpfile::HelpSpan& span : block.spans)
      if ((span.face & helpfile::kBold) && span.link.empty()) {
        const size_t first = span.text.find_first_not_of(L' '), last = span.text.find_last_not_of(L' ');
        // Names are trimmed of spaces; a span of only spaces is skipped, because
        // `find_first_not_of` gives npos.
        if (first != std::wstring::npos) names.insert(span.text.substr(first, last - first + 1));
      }
  }
  return names;
}

// Every check box of Options is explained in the help's list, and the list
// names nothing that the dialog does not show.
TEST(OptionsDialog, HelpExplainsEveryOptionAndNoOther) {
  const std::set<std::wstring> helpNames = HelpOptionNames();
  ASSERT_FALSE(helpNames.empty()) << "the help's Options list is readable";
  std::set<std::wstring> boxes, labels;
  DialogTestDriver driver([&](HWND dialog) {
    // Walks only the dialog's direct children.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t kind[32] = L"";
      GetClassNameW(child, kind, 32);
      const LONG style = GetWindowLongW(child, GWL_STYLE);
      // Only auto check boxes count as options; static texts are kept apart so the help may also
      // name a labelled control such as the retention list.
      if (lstrcmpiW(kind, L"Button") == 0 && (style & BS_TYPEMASK) == BS_AUTOCHECKBOX)
        boxes.insert(TextOf(child));
      else if (lstrcmpiW(kind, L"Static") == 0)
        labels.insert(TextOf(child));
    }
    Command(dialog, IDM_CANCEL);
  });
  StudySettings settings;
  RunOptionsDialog(nullptr, Instance(), &settings);
  // At least the nine boxes of `kBoxes` must be found.
  ASSERT_GE(boxes.size(), 9u);
  for (const std::wstring& box : boxes) EXPECT_TRUE(helpNames.count(box)) << "the help leaves out the check box " << box;
  for (const std::wstring& name : helpNames)
    EXPECT_TRUE(boxes.count(name) || labels.count(name)) << "the help names an option Options lacks: " << name;
}

TEST(OptionsDialog, CancelChangesNothing) {
  // Both cancel commands are tried, each on fresh default settings.
  for (WORD cancel : {WORD(IDM_CANCEL), WORD(IDCANCEL)}) {
    StudySettings settings;
    const StudySettings before = settings;
    DialogTestDriver driver([&](HWND dialog) {
      SendDlgItemMessageW(dialog, IDC_OPT_RANDOM, BM_CLICK, 0, 0);
      SendDlgItemMessageW(dialog, IDC_OPT_MODE, CB_SETCURSEL, 1, 0);
      if (cancel == IDM_CANCEL) {
        // One pass turns the screen to landscape while open, to show that a relayout does not leak
        // changes past Cancel; it turns back before cancelling.
        pocketpc::SetScreenSize({320, 240});
        SendMessageW(dialog, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        wintest::SaveWindowImage(dialog, L"options-landscape");
        pocketpc::SetScreenSize({240, 320});
      }
      Command(dialog, cancel);
    });
    EXPECT_EQ(RunOptionsDialog(nullptr, Instance(), &settings), 0);
    EXPECT_TRUE(SameSettings(settings, before));
  }
}

TEST(OptionsDialog, NoModeChosenKeepsTheMode) {
  StudySettings settings;
  settings.mode = 0x79;
  DialogTestDriver driver([&](HWND dialog) {
    // A selection of -1 clears the list, so `CB_GETCURSEL` returns -1 at OK.
    SendDlgItemMessageW(dialog, IDC_OPT_MODE, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Command(dialog, IDM_OK);
  });
  EXPECT_EQ(RunOptionsDialog(nullptr, Instance(), &settings), 1);
  EXPECT_EQ(settings.mode, 0x79);
}

// A dialog run again from inside itself (a command that reached the program
// while it was open) edits its own settings, and the outer one still edits
// its own once the inner one has ended.
TEST(OptionsDialog, DialogsRunFromInsideThemselvesEachKeepTheirSettings) {
  const StudySettings defaults;
  StudySettings outerOptions, innerOptions, outerTips, innerTips;
  HWND outer = nullptr;
  // The outer dialog runs the inner one, then takes its own commands through
  // its loop (a fault there ends the runner instead of being swallowed by the
  // driver's timer); the inner one (any other dialog) is answered at once.
  auto nested = [&outer](std::function<void(HWND)> outerTurn, std::function<void(HWND)> innerTurn) {
    return [&outer, outerTurn, innerTurn](HWND dialog) {
      // `outer` is captured by reference, so resetting it to null arms the helper again for the
      // next driver.
      if (!outer) {
        outer = dialog;
        outerTurn(dialog);
      } else if (dialog != outer) {
        innerTurn(dialog);
      }
    };
  };
  {
    DialogTestDriver driver(nested(
        [&](HWND dialog) {
          SendDlgItemMessageW(dialog, IDC_OPT_RANDOM, BM_CLICK, 0, 0);
          // Runs while the outer dialog is still open, so `g_settings` is swapped for the inner
          // run and then restored.
          EXPECT_EQ(RunOptionsDialog(nullptr, Instance(), &innerOptions), 1);
          // Posted, not sent, so the outer dialog's own loop handles OK after the inner run has
          // returned.
          PostMessageW(dialog, WM_COMMAND, IDM_OK, 0);
        },
        [](HWND dialog) {
          SendDlgItemMessageW(dialog, IDC_OPT_KANJI, BM_CLICK, 0, 0);
          Command(dialog, IDM_OK);
        }));
    EXPECT_EQ(RunOptionsDialog(nullptr, Instance(), &outerOptions), 1);
  }
  // Each dialog kept only its own click: Random for the outer, Kanji for the inner.
  EXPECT_NE(outerOptions.random, defaults.random);
  EXPECT_EQ(outerOptions.kanji, defaults.kanji);
  EXPECT_NE(innerOptions.kanji, defaults.kanji);
  EXPECT_EQ(innerOptions.random, defaults.random);

  outer = nullptr;
  DialogTestDriver driver(nested(
      [&](HWND dialog) {
        EXPECT_EQ(RunTipsDialog(nullptr, Instance(), &innerTips), 1);
        // From default tip 0, Next shows tip 1 and OK saves 2; the inner dialog's OK alone moves
        // it from 0 to 1.
        PostMessageW(dialog, WM_COMMAND, IDM_TIPS_NEXT, 0);
        PostMessageW(dialog, WM_COMMAND, IDM_TIPS_OK, 0);
      },
      [](HWND dialog) { Command(dialog, IDM_TIPS_OK); }));
  EXPECT_EQ(RunTipsDialog(nullptr, Instance(), &outerTips), 1);
  EXPECT_EQ(outerTips.tipnum, 2);
  EXPECT_EQ(innerTips.tipnum, 1);
}

// Starting at 6, Next shows 7, then wraps to 0, then 1; OK stores one past the last tip shown, 2.
TEST(TipsDialog, NextCyclesThroughTheEightTipsAndOkMovesOn) {
  StudySettings settings;
  settings.tipnum = 6;
  std::vector<std::wstring> shown;
  std::wstring label;
  std::vector<std::wstring> keys;
  DialogTestDriver driver([&](HWND dialog) {
    HWND text = GetDlgItem(dialog, IDC_TIPS_TEXT);
    shown.push_back(TextOf(text));
    label = TextOf(GetDlgItem(dialog, IDC_TIPS_LABEL));
    for (HWND bar : pocketpc::MenuBars())
      if (IsWindowVisible(bar)) keys = pocketpc::MenuBarCaptions(bar);
    wintest::SaveWindowImage(dialog, L"tips-portrait");
    for (int i = 0; i < 3; ++i) {
      Command(dialog, IDM_TIPS_NEXT);
      shown.push_back(TextOf(text));
    }
    Command(dialog, IDM_TIPS_OK);
  });
  EXPECT_EQ(RunTipsDialog(nullptr, Instance(), &settings), 1);
  EXPECT_EQ(shown, (std::vector<std::wstring>{Tip(6), Tip(7), Tip(0), Tip(1)}));
  // The third text shown is tip 0, whose heading counts from 1.
  EXPECT_EQ(shown[2].substr(0, 8), L"Tip #1/8");
  EXPECT_EQ(label, L"Don't show tips again.");
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"OK", L"Next"}));
  EXPECT_EQ(settings.tipnum, 2);
  EXPECT_EQ(settings.tips, 1);
}

TEST(TipsDialog, TickedBoxStopsTheTipsAndAStrayTipNumberShowsATip) {
  StudySettings settings;
  // 13 is outside 0..7, yet tip 5 is shown (13 mod 8) and OK stores 6.
  settings.tipnum = 13;  // as stored by hand in the registry
  std::wstring shown;
  DialogTestDriver driver([&](HWND dialog) {
    shown = TextOf(GetDlgItem(dialog, IDC_TIPS_TEXT));
    SendDlgItemMessageW(dialog, IDC_TIPS_DONT_SHOW, BM_CLICK, 0, 0);
    Command(dialog, IDM_TIPS_OK);
  });
  EXPECT_EQ(RunTipsDialog(nullptr, Instance(), &settings), 1);
  EXPECT_EQ(shown, Tip(5));
  EXPECT_EQ(settings.tips, 0);
  EXPECT_EQ(settings.tipnum, 6);
}

TEST(TipsDialog, LayoutAndPaperRunOnAcrossTheText) {
  StudySettings settings;
  RECT client{}, text{}, box{}, label{};
  int c = 0;
  wintest::WindowPixels portrait, landscape;
  DialogTestDriver driver([&](HWND dialog) {
    auto rectOf = [&](int id) {
      RECT r{};
      GetWindowRect(GetDlgItem(dialog, id), &r);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
      return r;
    };
    GetClientRect(dialog, &client);
    text = rectOf(IDC_TIPS_TEXT);
    box = rectOf(IDC_TIPS_DONT_SHOW);
    label = rectOf(IDC_TIPS_LABEL);
    // `c` is the check box's height, which the rest of the layout is measured from.
    c = box.bottom - box.top;
    portrait = wintest::CaptureWindow(dialog);
    pocketpc::SetScreenSize({320, 240});
    SendMessageW(dialog, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    // Lets the relayout caused by the setting change run before the repaint and capture.
    sessiontest::PumpDialog(dialog);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    wintest::SaveWindowImage(dialog, L"tips-landscape");
    landscape = wintest::CaptureWindow(dialog);
    pocketpc::SetScreenSize({240, 320});
    // Turned back to portrait so later tests start at 240 x 320.
    SendMessageW(dialog, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    Command(dialog, IDM_TIPS_OK);
  });
  EXPECT_EQ(RunTipsDialog(nullptr, Instance(), &settings), 1);
  EXPECT_GT(c, 8);
  EXPECT_EQ(client.right, 240);
  EXPECT_EQ(text.left, 2);
  EXPECT_EQ(text.right, client.right - 2);
  // The text ends 2 pixels above the box, which ends 2 pixels above the client bottom.
  EXPECT_EQ(text.bottom, client.bottom - c - 4);
  EXPECT_EQ(box.top, client.bottom - c - 2);
  // The label starts 2 pixels past the box, which occupies 2 to c + 2.
  EXPECT_EQ(label.left, c + 4);
  EXPECT_EQ(label.right, client.right - 2);
  EXPECT_EQ(landscape.width, 320);
  // The paper of bitmap 139 (93 x 70, origin at (-3, -3)) shows the same pixel
  // in the dialog's margin and behind the tip text one period further on.
  wintest::WindowPixels paper;
  {
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(Instance(), MAKEINTRESOURCEW(IDB_TIPS_PAPER), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 93);
    EXPECT_EQ(info.bmHeight, 70);
    DeleteObject(bitmap);
  }
  int same = 0, compared = 0;
  // Each of the 2 x 2 corner pixels is compared with the pixel 186 across and 210 down: two and
  // three whole periods of the 93 x 70 tile.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      // Margin pixel (x, y) and the pixel one pattern period to the right and
      // below, inside the text control, away from the tip's letters.
      const COLORREF margin = portrait.At(x, y);
      // At x 186..187, y 210..211 the pixel lies inside the text control, which spans 2 to 238 in
      // the 240-wide client.
      const COLORREF inside = portrait.At(x + 93 * 2, y + 70 * 3);
      ++compared;
      if (margin == inside) ++same;
    }
  }
  EXPECT_EQ(same, compared);
}

}  // namespace
