// The full-text dialog on real windows: sized to the work area above its
// soft-key bar, the text wrapped in the blitter's words, paging with Up and
// Down, the scroll bar followed, and closing on OK or on losing activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "handheld/app/DialogShell.h"
#include "handheld/text/CardRowsTestSupport.h"
#include "handheld/text/EUCTextDlg.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/pocketpc/ShellWindows.h"

namespace {

using rowtest::CountColor;

std::string Kanji(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    out.push_back(static_cast<char>(0xA1));
    out.push_back(static_cast<char>(0xA2 + i % 90));
  }
  return out;
}

std::string LongMixedMeaning() {
  std::string text;
  for (int i = 0; i < 14; ++i)
    text += "(n) to eat/to drink/to take (medicine)/\xBF\xA9\xA4\xD9/incomprehensibilities ";
  return text;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

struct Seen {
  RECT dialog = {};
  RECT client = {};
  std::vector<std::wstring> keys;
  std::wstring scrollableClass, innerClass;
  int pageBefore = 0, positionAfterUp = -1, positionAfterDown = -1, positionAfterSecondDown = -1;
  int innerTopAfterDown = 1;
  int inkAfterDown = 0;
  LRESULT upResult = -1;
  int maxPosition = 0;
  std::vector<TextWord> words;
};

class FullTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font16_ = rowtest::TestFont(dir_, "f16.hbf", 16);
    ASSERT_TRUE(font16_);
    font16_->SetBackgroundMode(TRANSPARENT);
  }
  // Runs the dialog over the host with `text`; `inside` runs once it is up.
  INT_PTR Run(const std::string& text, std::function<void(CEUCTextDlg&)> inside) {
    return Run(text, std::vector<rowtest::FullTextDriver::Step>{std::move(inside)});
  }
  // Runs `steps` one after another from the dialog's own loop.
  INT_PTR Run(const std::string& text, std::vector<rowtest::FullTextDriver::Step> steps) {
    CEUCTextDlg dlg;
    dlg.SetTitle(L"BMK Full Text");
    dlg.SetFont(font16_.get());
    dlg.SetBackground(paper_.Get());
    dlg.SetText(text.c_str());
    rowtest::FullTextDriver driver(std::move(steps));
    const INT_PTR result = dlg.DoModal(host_.Get(), host_.Instance());
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(dlg.GetScrollable(), nullptr);
    return result;
  }

  rowtest::KeyHost host_;
  testsupport::TempDir dir_;
  std::unique_ptr<CHBFFont> font16_;
  win32::ScopedBrush paper_{CreateSolidBrush(RGB(250, 240, 200))};
};

TEST_F(FullTextTest, ALongMixedMeaningFillsTheWorkAreaAndPagesDownAndUp) {
  Seen seen;
  const INT_PTR result = Run(LongMixedMeaning(), [&](CEUCTextDlg& dlg) {
    HWND dialog = dlg.GetDialog();
    GetWindowRect(dialog, &seen.dialog);
    GetClientRect(dialog, &seen.client);
    seen.keys = pocketpc::MenuBarCaptions(dlg.GetMenuBar());
    CEUCWndScrollable* scrollable = dlg.GetScrollable();
    HWND sw = scrollable->GetHwnd();
    seen.scrollableClass = ClassOf(sw);
    seen.innerClass = ClassOf(scrollable->GetTextWindow().GetHwnd());
    const auto& words = scrollable->GetTextWindow().GetBlitter().Words().Words();
    seen.words.assign(words.begin(), words.end());
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(sw, SB_VERT, &info);
    seen.pageBefore = static_cast<int>(info.nPage);
    seen.maxPosition = info.nMax;
    wintest::SaveWindowImage(dialog, L"fulltext-long-meaning-top");
    // Up at the top moves nothing and is handled.
    seen.upResult = SendMessageW(sw, WM_KEYDOWN, VK_UP, 1);
    seen.positionAfterUp = scrollable->GetScrollPosition();
    SendMessageW(sw, WM_KEYDOWN, VK_DOWN, 1);
    seen.positionAfterDown = scrollable->GetScrollPosition();
    seen.innerTopAfterDown = rowtest::ChildRect(scrollable->GetTextWindow().GetHwnd()).top;
    rowtest::Repaint(dialog);
    wintest::SaveWindowImage(dialog, L"fulltext-long-meaning-paged-down");
    // The text that came into view is drawn.
    const wintest::WindowPixels shown = wintest::CaptureWindow(sw);
    seen.inkAfterDown = CountColor(shown, RGB(0, 0, 0), 0, 0, shown.width - 20, shown.height);
    SendMessageW(sw, WM_KEYDOWN, VK_DOWN, 1);
    seen.positionAfterSecondDown = scrollable->GetScrollPosition();
    PostMessageW(dialog, WM_COMMAND, 40055, 0);
  });
  EXPECT_EQ(result, 40055);
  // Full screen above the soft-key bar, which carries "OK" and a blank key.
  RECT area;
  ASSERT_TRUE(GetDialogWorkArea(nullptr, &area));
  EXPECT_EQ(seen.dialog.left, area.left);
  EXPECT_EQ(seen.dialog.top, area.top);
  EXPECT_EQ(seen.dialog.right, area.right);
  EXPECT_EQ(seen.dialog.bottom, area.bottom);
  EXPECT_EQ(seen.keys, (std::vector<std::wstring>{L"OK", L""}));
  EXPECT_EQ(seen.scrollableClass, L"EUCWNDSCROLLABLE");
  EXPECT_EQ(seen.innerClass, L"EUCTextWindow");
  // The text is taller than the view; a page is the view's height.
  EXPECT_EQ(seen.pageBefore, seen.client.bottom);
  ASSERT_GT(seen.maxPosition, seen.pageBefore);
  EXPECT_EQ(seen.upResult, 0);
  EXPECT_EQ(seen.positionAfterUp, 0);
  // Down moves a page, and no further than the last page.
  const int last = seen.maxPosition - seen.pageBefore + 1;
  EXPECT_EQ(seen.positionAfterDown, std::min(seen.pageBefore, last));
  EXPECT_EQ(seen.innerTopAfterDown, -seen.positionAfterDown);
  EXPECT_GT(seen.inkAfterDown, 1000);
  EXPECT_EQ(seen.positionAfterSecondDown, std::min(2 * seen.pageBefore, last));
  // Every word lies inside the text width, except none: no word is wider.
  const int width = seen.client.right - GetSystemMetrics(SM_CXVSCROLL);
  for (const TextWord& w : seen.words) EXPECT_LE(w.x + w.width, width) << w.x;
}

// A person's key goes to the focused window through the dialog's own loop,
// where the dialog manager sees it first: Down and Up must reach the view.
TEST_F(FullTextTest, UpAndDownPressedInTheDialogPageTheText) {
  HWND view = nullptr;
  HWND focusBefore = nullptr, focusAfter = nullptr;
  int page = 0, lastPosition = 0, afterDown = -1, afterUp = -1;
  auto press = [](UINT key) {
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 0x00000001);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
  };
  const INT_PTR result = Run(LongMixedMeaning(), {
      [&](CEUCTextDlg& dlg) {
        view = dlg.GetScrollable()->GetHwnd();
        focusBefore = GetFocus();
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_PAGE | SIF_RANGE;
        GetScrollInfo(view, SB_VERT, &info);
        page = static_cast<int>(info.nPage);
        // Down moves a page, or to the end where less than a page is left.
        lastPosition = info.nMax - static_cast<int>(info.nPage) + 1;
        press(VK_DOWN);
      },
      [&](CEUCTextDlg& dlg) {
        afterDown = dlg.GetScrollable()->GetScrollPosition();
        press(VK_UP);
      },
      [&](CEUCTextDlg& dlg) {
        afterUp = dlg.GetScrollable()->GetScrollPosition();
        focusAfter = GetFocus();
        PostMessageW(dlg.GetDialog(), WM_COMMAND, 40055, 0);
      },
  });
  EXPECT_EQ(result, 40055);
  EXPECT_EQ(focusBefore, view);
  ASSERT_GT(page, 0);
  ASSERT_GT(lastPosition, 0) << "the text is longer than a page";
  EXPECT_EQ(afterDown, std::min(page, lastPosition));
  EXPECT_EQ(afterUp, 0);
  EXPECT_EQ(focusAfter, view) << "the keys leave the focus on the view";
}

TEST_F(FullTextTest, FortyKanjiWrapBetweenKanji) {
  std::vector<TextWord> words;
  int width = 0;
  Run(Kanji(40), [&](CEUCTextDlg& dlg) {
    const auto& laid = dlg.GetScrollable()->GetTextWindow().GetBlitter().Words().Words();
    words.assign(laid.begin(), laid.end());
    RECT inner;
    GetClientRect(dlg.GetScrollable()->GetTextWindow().GetHwnd(), &inner);
    width = inner.right;
    const wintest::WindowPixels p = wintest::CaptureWindow(dlg.GetScrollable()->GetTextWindow().GetHwnd());
    // Solid test glyphs: black cells.
    EXPECT_GT(CountColor(p, RGB(0, 0, 0), 0, 0, p.width, p.height), 30 * 16 * 16);
    wintest::SaveWindowImage(dlg.GetDialog(), L"fulltext-forty-kanji");
    PostMessageW(dlg.GetDialog(), WM_COMMAND, 40055, 0);
  });
  ASSERT_EQ(words.size(), 40u);
  const int perLine = words[0].y == words[1].y ? [&] {
    int n = 1;
    while (n < 40 && words[n].y == words[0].y) ++n;
    return n;
  }() : 1;
  EXPECT_GT(perLine, 5);
  EXPECT_LT(perLine, 40);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(words[i].kind, TEXT_WORD_GLYPHS);
    EXPECT_EQ(words[i].x, words[0].x + 16 * (i % perLine)) << i;
    EXPECT_LE(words[i].x + 16, width);
  }
}

TEST_F(FullTextTest, TheScrollBarMovesTheText) {
  std::vector<int> positions;
  std::vector<int> tops;
  // A thousand kanji: many pages.
  Run(Kanji(1000), [&](CEUCTextDlg& dlg) {
    CEUCWndScrollable* s = dlg.GetScrollable();
    HWND sw = s->GetHwnd();
    HWND inner = s->GetTextWindow().GetHwnd();
    auto note = [&] {
      positions.push_back(s->GetScrollPosition());
      tops.push_back(rowtest::ChildRect(inner).top);
    };
    SendMessageW(sw, WM_VSCROLL, SB_PAGEDOWN, 0);
    note();
    SendMessageW(sw, WM_VSCROLL, SB_LINEDOWN, 0);
    note();
    SendMessageW(sw, WM_VSCROLL, SB_LINEUP, 0);
    note();
    SendMessageW(sw, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
    note();
    SendMessageW(sw, WM_VSCROLL, SB_BOTTOM, 0);
    note();
    rowtest::Repaint(dlg.GetDialog());
    wintest::SaveWindowImage(dlg.GetDialog(), L"fulltext-long-meaning-bottom");
    s->ScrollToTop();
    note();
    PostMessageW(dlg.GetDialog(), WM_COMMAND, 40055, 0);
  });
  ASSERT_EQ(positions.size(), 6u);
  EXPECT_GT(positions[0], 0);
  EXPECT_GT(positions[1], positions[0]);
  EXPECT_EQ(positions[2], positions[0]);
  EXPECT_EQ(positions[3], 100);
  EXPECT_GT(positions[4], positions[3]);
  EXPECT_EQ(positions[5], 0);
  for (size_t i = 0; i < positions.size(); ++i) EXPECT_EQ(tops[i], -positions[i]) << i;
}

TEST_F(FullTextTest, LosingTheActivationClosesItButClosingByOkClosesOnce) {
  std::unique_ptr<wintest::TestHostWindow> other;
  const INT_PTR result = Run("to eat", [&](CEUCTextDlg& dlg) {
    EXPECT_EQ(GetActiveWindow(), dlg.GetDialog());
    // Another program's window comes to the front.
    other = std::make_unique<wintest::TestHostWindow>(100, 100);
    SetActiveWindow(other->Get());
  });
  EXPECT_EQ(result, IDCANCEL);
  // OK sets the closing flag first, so the loss of activation that the
  // ending brings does not end the dialog a second time.
  const INT_PTR ok = Run("to eat", [&](CEUCTextDlg& dlg) {
    SendMessageW(dlg.GetDialog(), WM_COMMAND, 40055, 0);
    EXPECT_TRUE(CEUCTextDlg::IsClosing());
  });
  EXPECT_EQ(ok, 40055);
}

TEST_F(FullTextTest, ASettingsChangeFitsTheDialogToTheWorkArea) {
  RECT after = {};
  Run("to eat", [&](CEUCTextDlg& dlg) {
    HWND dialog = dlg.GetDialog();
    MoveWindow(dialog, 5, 5, 50, 50, TRUE);
    SendMessageW(dialog, WM_SETTINGCHANGE, pocketpc::kWorkAreaChanges, 0);
    GetWindowRect(dialog, &after);
    PostMessageW(dialog, WM_COMMAND, 40055, 0);
  });
  RECT area;
  ASSERT_TRUE(GetDialogWorkArea(nullptr, &area));
  const RECT work = pocketpc::GetWorkArea();
  EXPECT_EQ(area.bottom, work.bottom - pocketpc::SystemMetric(SM_CYMENU) - pocketpc::SystemMetric(SM_CYDLGFRAME));
  EXPECT_EQ(after.left, area.left);
  EXPECT_EQ(after.top, area.top);
  EXPECT_EQ(after.right, area.right);
  EXPECT_EQ(after.bottom, area.bottom);
}

TEST_F(FullTextTest, ANarrowerDialogWrapsTheTextAgain) {
  int width = 0;
  std::vector<TextWord> words;
  Run(LongMixedMeaning(), [&](CEUCTextDlg& dlg) {
    HWND dialog = dlg.GetDialog();
    RECT r;
    GetWindowRect(dialog, &r);
    MoveWindow(dialog, r.left, r.top, 160, r.bottom - r.top, TRUE);
    wintest::PumpMessages();
    RECT inner;
    GetClientRect(dlg.GetScrollable()->GetTextWindow().GetHwnd(), &inner);
    width = inner.right;
    const auto& laid = dlg.GetScrollable()->GetTextWindow().GetBlitter().Words().Words();
    words.assign(laid.begin(), laid.end());
    rowtest::Repaint(dialog);
    wintest::SaveWindowImage(dialog, L"fulltext-narrowed");
    PostMessageW(dialog, WM_COMMAND, 40055, 0);
  });
  ASSERT_FALSE(words.empty());
  EXPECT_LT(width, 160);
  // Only a word wider than a whole line may run past the edge.
  for (const TextWord& w : words) {
    if (w.width < width - 8) {
      EXPECT_LE(w.x + w.width, width) << w.x << " " << w.width;
    }
  }
}

TEST_F(FullTextTest, TheTitleIsKeptTo349Characters) {
  CEUCTextDlg dlg;
  EXPECT_STREQ(dlg.GetTitle(), L"Text");
  EXPECT_EQ(CEUCTextDlg::Current(), &dlg);
  const std::wstring longTitle(500, L't');
  dlg.SetTitle(longTitle.c_str());
  EXPECT_EQ(std::wstring(dlg.GetTitle()).size(), 349u);
}

}  // namespace
