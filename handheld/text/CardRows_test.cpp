// The card rows on real windows: the "..." button shown exactly when a
// shown row's text does not fit, hiding, the keys and the focus ring, the
// focus frame, and the full text opened from the button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "handheld/app/LessonDeck.h"
#include "handheld/text/CardRowsTestSupport.h"
#include "handheld/text/ComboEditDisplay.h"
#include "handheld/text/ComboJpnDisplay.h"
#include "handheld/text/FontSet.h"

namespace {

using rowtest::ChildRect;
using rowtest::CountColor;
using rowtest::HostKeys;
using rowtest::Repaint;

constexpr COLORREF kBlack = RGB(0, 0, 0);
// The row brush colour; the first meaning test counts it in a capture of the edit to see the row's
// background behind the text.
constexpr COLORREF kPaper = RGB(250, 240, 200);

std::wstring WindowText(HWND hwnd) {
  // GetWindowTextW cuts anything past 2047 characters to fit this buffer with its terminator; the
  // 1023-character test stays below that.
  wchar_t text[2048] = {};
  GetWindowTextW(hwnd, text, 2048);
  return text;
}

// One glyph per raw code value, in order; used where the test needs exact codes, as in the EUC
// check.
GlyphRow Row(std::initializer_list<uint16_t> codes) {
  GlyphRow row;
  for (uint16_t c : codes) row.push_back(GlyphCode::FromValue(c));
  return row;
}
// n glyphs with consecutive codes from 0x2122, so only the length of the row decides whether it
// fits.
GlyphRow Kanji(int n) {
  GlyphRow row;
  for (int i = 0; i < n; ++i) row.push_back(GlyphCode::FromValue(static_cast<uint16_t>(0x2122 + i)));
  return row;
}

// Fixture: a key-recording host, 24- and 16-pixel HBF fonts written to a temporary folder, a solid
// paper brush, and at most one row of each kind, built on demand.
class CardRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font24_ = rowtest::TestFont(dir_, "f24.hbf", 24);
    font16_ = rowtest::TestFont(dir_, "f16.hbf", 16);
    // A fatal failure in SetUp keeps the test body from running, so no row is ever built with a
    // null font.
    ASSERT_TRUE(font24_ && font16_);
    font24_->SetBackgroundMode(TRANSPARENT);
    font16_->SetBackgroundMode(TRANSPARENT);
  }
  // Being declared last, the rows would also be destroyed first; resetting them here makes it
  // explicit that they go before the brush, fonts and host they use.
  void TearDown() override {
    meaning_.reset();
    written_.reset();
  }
  // Replaces any earlier meaning row; the 240 x 24 default at the host's top-left is the size the
  // meaning tests measure against.
  ComboEditDisplay& MakeMeaning(int width = 240, int height = 24) {
    meaning_ = std::make_unique<ComboEditDisplay>(0, 0, width, height, host_.Get(), host_.Instance(),
                                                  font16_.get(), paper_.Get());
    return *meaning_;
  }
  // Replaces any earlier written-form row, placed at y 50 with the 24-pixel font and left
  // alignment; its data folders point at the test's temporary folder.
  ComboJpnDisplay& MakeWritten(int width = 240, int height = 40) {
    written_ = std::make_unique<ComboJpnDisplay>(0, 50, width, height, host_.Get(), host_.Instance(),
                                                 font24_.get(), StrokeFileNames{}, paper_.Get(), TEXT_ALIGN_LEFT,
                                                 8);
    written_->SetDataFolders({dir_.Root().wstring()});
    return *written_;
  }
  // The width of `text` as the screen's default font draws it.
  static int TextWidth(const std::wstring& text) {
    HDC screen = GetDC(nullptr);
    RECT r = {0, 0, 0, 0};
    // DT_CALCRECT measures without drawing; starting from an empty rect, r.right ends up as the
    // single-line width in the screen DC's current font.
    DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    ReleaseDC(nullptr, screen);
    return r.right;
  }
  // The longest prefix of `pattern` repeated that still fits a row of `width`.
  static std::wstring Fitting(int width) {
    std::wstring text;
    while (TextWidth(text + L"x") + 8 < width) text += L"x";
    return text;
  }

  rowtest::KeyHost host_;
  testsupport::TempDir dir_;
  std::unique_ptr<CHBFFont> font24_, font16_;
  // Passed to every row as its background; its colour is what the capture in the first test
  // counts.
  win32::ScopedBrush paper_{CreateSolidBrush(kPaper)};
  std::unique_ptr<ComboEditDisplay> meaning_;
  std::unique_ptr<ComboJpnDisplay> written_;
};

TEST_F(CardRowsTest, AMeaningThatFitsShowsNoButtonAndOneThatDoesNotNarrowsTheEdit) {
  ComboEditDisplay& row = MakeMeaning();
  const std::wstring fits = Fitting(240);
  row.SetText(fits.c_str());
  wintest::PumpMessages();
  EXPECT_TRUE(row.Fits());
  EXPECT_FALSE(IsWindowVisible(row.GetMoreButton()));
  // Without the button the edit spans the whole 240-pixel row.
  EXPECT_EQ(ChildRect(row.GetEdit()).right, 240);
  EXPECT_EQ(WindowText(row.GetEdit()), fits);
  Repaint(host_.Get());
  wintest::SaveWindowImage(row.GetHwnd(), L"rows-meaning-fits");

  const std::wstring longer = fits + L"xxx";
  row.SetText(longer.c_str());
  wintest::PumpMessages();
  EXPECT_FALSE(row.Fits());
  ASSERT_TRUE(IsWindowVisible(row.GetMoreButton()));
  const int bw = row.GetButtonWidth(), gap = row.GetGap();
  // Same formulas as MoreButtonWidth and MoreButtonGap on the live base unit: with a unit of 8, bw
  // is 24 and gap 1, so the edit ends at 215.
  EXPECT_EQ(bw, 3 * LOWORD(GetDialogBaseUnits()));
  EXPECT_EQ(gap, std::max(1, int(LOWORD(GetDialogBaseUnits())) / 6));
  EXPECT_EQ(ChildRect(row.GetEdit()).right, 240 - bw - gap);
  const RECT button = ChildRect(row.GetMoreButton());
  EXPECT_EQ(button.left, 240 - bw);
  EXPECT_EQ(button.right, 240);
  EXPECT_EQ(button.bottom - button.top, 24);
  EXPECT_EQ(WindowText(row.GetMoreButton()), L"...");
  // The button's ID 1040 is the one the written-form test sends in its BN_CLICKED command.
  EXPECT_EQ(GetDlgCtrlID(row.GetMoreButton()), 1040);
  EXPECT_EQ(GetDlgCtrlID(row.GetEdit()), 1000);
  Repaint(host_.Get());
  wintest::SaveWindowImage(row.GetHwnd(), L"rows-meaning-too-long");

  // The edit paints its text itself on the row's background.
  const wintest::WindowPixels pixels = wintest::CaptureWindow(row.GetEdit());
  // Paper must cover over half of the edit's pixels, and more than 20 black pixels must come from
  // the drawn text.
  EXPECT_GT(CountColor(pixels, kPaper, 0, 0, pixels.width, pixels.height), pixels.width * pixels.height / 2);
  EXPECT_GT(CountColor(pixels, kBlack, 0, 0, pixels.width, pixels.height), 20);

  // A text longer than 1023 characters is kept to 1023.
  row.SetText(std::wstring(1500, L'y').c_str());
  // Both the stored copy and the edit's own text are held to 1023 characters.
  EXPECT_EQ(row.GetText().size(), 1023u);
  EXPECT_EQ(WindowText(row.GetEdit()).size(), 1023u);
}

TEST_F(CardRowsTest, AHiddenMeaningKeepsItsTextAndItsButtonComesBack) {
  ComboEditDisplay& row = MakeMeaning();
  const std::wstring longer = Fitting(240) + L"xxxx";
  row.SetText(longer.c_str());
  ASSERT_TRUE(IsWindowVisible(row.GetMoreButton()));
  // Hiding empties the edit and gives it the whole row, yet the text is kept and comes back when
  // the row is shown.
  row.SetShown(FALSE);
  EXPECT_FALSE(row.IsShown());
  EXPECT_FALSE(IsWindowVisible(row.GetMoreButton()));
  EXPECT_EQ(WindowText(row.GetEdit()), L"");
  EXPECT_EQ(ChildRect(row.GetEdit()).right, 240);
  EXPECT_EQ(row.TakeFocus(), FALSE);
  Repaint(host_.Get());
  wintest::SaveWindowImage(row.GetHwnd(), L"rows-meaning-hidden");
  row.SetShown(TRUE);
  EXPECT_TRUE(IsWindowVisible(row.GetMoreButton()));
  EXPECT_EQ(WindowText(row.GetEdit()), longer);

  // The next card's meaning arrives while the row is hidden: shown, the
  // row judges that meaning, not the one before.
  row.SetShown(FALSE);
  // Each pair checks that showing recomputes the fit from the current text, both ways: a short
  // text hides the button, a long one brings it back.
  row.SetText(L"short");
  row.SetShown(TRUE);
  EXPECT_FALSE(IsWindowVisible(row.GetMoreButton()));
  row.SetShown(FALSE);
  row.SetText(longer.c_str());
  row.SetShown(TRUE);
  EXPECT_TRUE(IsWindowVisible(row.GetMoreButton()));
}

TEST_F(CardRowsTest, TheMeaningPassesTheRingKeysOnAndCannotBeEdited) {
  ComboEditDisplay& row = MakeMeaning();
  row.SetText(L"to eat");
  SetFocus(row.GetEdit());
  // VK_LEFT is sent last and must not reach the host; only Tab, Up and Down are passed on.
  for (WPARAM key : {WPARAM(VK_TAB), WPARAM(VK_UP), WPARAM(VK_DOWN), WPARAM(VK_LEFT)})
    SendMessageW(row.GetEdit(), WM_KEYDOWN, key, 1);
  EXPECT_EQ(HostKeys(), (std::vector<int>{VK_TAB, VK_UP, VK_DOWN}));
  // Typing, pasting or deleting leaves the card's answer alone.
  SendMessageW(row.GetEdit(), WM_CHAR, 'x', 1);
  // Select-all plus Delete, and WM_CLEAR, would each remove the text of an ordinary edit.
  SendMessageW(row.GetEdit(), EM_SETSEL, 0, -1);
  SendMessageW(row.GetEdit(), WM_KEYDOWN, VK_DELETE, 1);
  SendMessageW(row.GetEdit(), WM_CLEAR, 0, 0);
  EXPECT_EQ(WindowText(row.GetEdit()), L"to eat");
  EXPECT_TRUE(GetWindowLongW(row.GetEdit(), GWL_STYLE) & ES_READONLY);
}

TEST_F(CardRowsTest, TheFocusFrameIsDrawnOnlyWhileTheButtonHasTheFocus) {
  ComboEditDisplay& row = MakeMeaning(240, 30);
  row.SetText((Fitting(240) + L"xxxx").c_str());
  ASSERT_TRUE(row.TakeFocus());
  EXPECT_EQ(GetFocus(), row.GetMoreButton());
  wintest::PumpMessages();
  RECT r;
  GetClientRect(row.GetMoreButton(), &r);
  // The frame is looked for in the window-text system colour.
  const COLORREF frame = GetSysColor(COLOR_WINDOWTEXT);
  auto framePixels = [&] {
    const wintest::WindowPixels p = wintest::CaptureWindow(row.GetMoreButton());
    // The left edge of the frame, below the top line and above the bottom one.
    return CountColor(p, frame, 0, 3, 2, r.bottom - 3);
  };
  // With a 30-pixel button, rows 3 to 26 of columns 0 and 1 give 48 pixels; at least 46 must
  // match, allowing two misses.
  EXPECT_GE(framePixels(), 2 * (r.bottom - 6) - 2);
  Repaint(host_.Get());
  wintest::SaveWindowImage(row.GetHwnd(), L"rows-meaning-button-focused");
  // Moving the focus to the host must erase the frame completely.
  SetFocus(host_.Get());
  wintest::PumpMessages();
  EXPECT_EQ(framePixels(), 0);
  // Focus to the row itself goes on to its button.
  SetFocus(row.GetHwnd());
  EXPECT_EQ(GetFocus(), row.GetMoreButton());
  // The ring keys on the button go on to the main window.
  SendMessageW(row.GetMoreButton(), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(HostKeys(), (std::vector<int>{VK_DOWN}));
}

TEST_F(CardRowsTest, EnterOnTheButtonOpensTheMeaningAndTheFocusComesBack) {
  ComboEditDisplay& row = MakeMeaning();
  // The non-ASCII character checks that the dialog receives the text converted to the ANSI code
  // page; the suffix makes the row too long, so the button exists.
  const std::wstring meaning = Fitting(240) + L" caf\u00e9 and tea";
  row.SetText(meaning.c_str());
  ASSERT_TRUE(row.TakeFocus());
  std::string shown;
  std::wstring title;
  HWND owner = nullptr;
  // The step reads what the dialog shows and then posts the command that ends it; the checks below
  // rely on the SendMessage returning only after that modal loop exits.
  rowtest::FullTextDriver driver([&](CEUCTextDlg& dlg) {
    shown = dlg.GetText();
    title = dlg.GetTitle();
    owner = GetWindow(dlg.GetDialog(), GW_OWNER);
    PostMessageW(dlg.GetDialog(), WM_COMMAND, 40055, 0);
  });
  SendMessageW(row.GetMoreButton(), WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(driver.Ran());
  // The meaning in the ANSI code page.
  char expected[2048] = {};
  // With -1 the terminator is converted too, so expected compares as a C string against what the
  // dialog showed.
  WideCharToMultiByte(CP_ACP, 0, meaning.c_str(), -1, expected, sizeof expected, nullptr, nullptr);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(title, L"BMK Full Text");
  // The host window owns the dialog; once it is closed, the focus is back on the button and no
  // dialog is current.
  EXPECT_EQ(owner, host_.Get());
  EXPECT_EQ(GetFocus(), row.GetMoreButton());
  EXPECT_EQ(CEUCTextDlg::Current(), nullptr);
}

TEST_F(CardRowsTest, AWrittenFormThatDoesNotFitGetsTheButtonAndTheDisplayNarrows) {
  ComboJpnDisplay& row = MakeWritten();
  HWND display = row.GetDisplay()->GetHwnd();
  EXPECT_EQ(GetParent(display), row.GetHwnd());
  // Both the display and the button are tab stops, the path Tab takes through the row.
  EXPECT_TRUE(GetWindowLongW(display, GWL_STYLE) & WS_TABSTOP);
  EXPECT_TRUE(GetWindowLongW(row.GetMoreButton(), GWL_STYLE) & WS_TABSTOP);
  // Three glyphs fit the 240-pixel row, and the flags reach the display unchanged.
  row.SetTextAndFlags(Kanji(3), {3, 1, 0});
  EXPECT_TRUE(row.Fits());
  EXPECT_FALSE(IsWindowVisible(row.GetMoreButton()));
  EXPECT_EQ(ChildRect(display).right, 240);
  EXPECT_EQ(row.GetDisplay()->GetFlags(), (std::vector<StrokeDataFlags>{3, 1, 0}));
  Repaint(host_.Get());
  wintest::SaveWindowImage(row.GetHwnd(), L"rows-written-fits");

  // Twelve glyphs do not fit at 240, so the display narrows by the button plus the gap, as the
  // edit does.
  row.SetTextAndFlags(Kanji(12), std::vector<StrokeDataFlags>(12, 3));
  EXPECT_FALSE(row.Fits());
  EXPECT_TRUE(IsWindowVisible(row.GetMoreButton()));
  EXPECT_EQ(ChildRect(display).right, 240 - row.GetButtonWidth() - row.GetGap());
  EXPECT_EQ(ChildRect(row.GetMoreButton()).left, 240 - row.GetButtonWidth());
  Repaint(host_.Get());
  wintest::SaveWindowImage(row.GetHwnd(), L"rows-written-too-long");

  // Hidden: the button goes, the text stays; shown again, it comes back.
  row.SetShown(FALSE);
  EXPECT_FALSE(row.GetDisplay()->IsShown());
  EXPECT_FALSE(IsWindowVisible(row.GetMoreButton()));
  EXPECT_EQ(row.GetDisplay()->GetText().size(), 12u);
  Repaint(host_.Get());
  wintest::SaveWindowImage(row.GetHwnd(), L"rows-written-hidden");
  row.SetShown(TRUE);
  EXPECT_TRUE(IsWindowVisible(row.GetMoreButton()));
  EXPECT_TRUE(row.GetDisplay()->IsShown());

  // The smaller font of another character set: 12 x 16 + 11 x 2 = 214 fits.
  row.SetFont(font16_.get());
  // Changing the font judges the fit again at once, without new text.
  EXPECT_TRUE(row.Fits());
  EXPECT_FALSE(IsWindowVisible(row.GetMoreButton()));
  EXPECT_EQ(ChildRect(display).right, 240);
}

TEST_F(CardRowsTest, AnEnglishReadingIsJudgedByTheTextItShows) {
  ComboJpnDisplay& row = MakeWritten();
  GlyphRow english;
  // Each character goes into a GlyphCode whose first field is zero.
  for (char c : std::string("taberu")) english.push_back(GlyphCode{0, static_cast<uint8_t>(c)});
  row.SetTextAndFlags(english, std::vector<StrokeDataFlags>(english.size(), 3));
  // Six 24-pixel cells would be 159 pixels; the platform draws far less.
  EXPECT_TRUE(row.Fits());
  EXPECT_FALSE(IsWindowVisible(row.GetMoreButton()));
}

TEST_F(CardRowsTest, AWrittenFormScrolledLeftIsJudgedWithItsOffset) {
  // 12 glyphs of 24 pixels: 321 pixels natural.
  ComboJpnDisplay& row = MakeWritten(300, 40);
  row.SetTextAndFlags(Kanji(12), std::vector<StrokeDataFlags>(12, 3));
  ASSERT_FALSE(row.Fits());
  // Drag the row all the way left, then widen it to 320: 321 - 55 + 4 < 320.
  HWND display = row.GetDisplay()->GetHwnd();
  // A drag from x 200 to 60 in steps of 10 scrolls the display left; the test expects it to stop
  // at the display's minimum offset.
  SendMessageW(display, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 10));
  for (int x = 200; x >= 60; x -= 10) SendMessageW(display, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 10));
  SendMessageW(display, WM_LBUTTONUP, 0, MAKELPARAM(60, 10));
  const int offset = row.GetDisplay()->GetScrollOffset();
  ASSERT_LT(offset, -20);
  EXPECT_EQ(offset, row.GetDisplay()->GetMinScrollOffset());
  // Widening must judge the fit again with the offset counted: with 321 natural, 321 + offset + 4
  // < 320 needs an offset below -5.
  MoveWindow(row.GetHwnd(), 0, 50, 320, 40, TRUE);
  EXPECT_TRUE(row.Fits()) << "offset " << offset;
  EXPECT_FALSE(IsWindowVisible(row.GetMoreButton()));
  // The same row unscrolled at 320 does not fit: 321 + 4 >= 320.
  ComboJpnDisplay& fresh = MakeWritten(320, 40);
  fresh.SetTextAndFlags(Kanji(12), std::vector<StrokeDataFlags>(12, 3));
  EXPECT_FALSE(fresh.Fits());
}

TEST_F(CardRowsTest, TabMovesThroughTheDisplayAndTheButtonBeforeLeavingTheRow) {
  ComboJpnDisplay& row = MakeWritten();
  row.SetTextAndFlags(Kanji(12), std::vector<StrokeDataFlags>(12, 3));
  HWND display = row.GetDisplay()->GetHwnd();
  // Entering forward puts the focus on the display, the first of the row's two stops.
  ASSERT_TRUE(row.TakeFocus(TRUE));
  EXPECT_EQ(GetFocus(), display);
  // Tab on the display: to the button.
  SendMessageW(display, WM_KEYDOWN, VK_TAB, 1);
  EXPECT_EQ(GetFocus(), row.GetMoreButton());
  // That Tab stayed inside the row, so the host saw no key.
  EXPECT_TRUE(HostKeys().empty());
  wintest::PumpMessages();
  Repaint(host_.Get());
  wintest::SaveWindowImage(row.GetHwnd(), L"rows-written-button-focused");
  // Another Tab leaves the row through the main window's ring.
  SendMessageW(row.GetMoreButton(), WM_KEYDOWN, VK_TAB, 1);
  EXPECT_EQ(HostKeys(), (std::vector<int>{VK_TAB}));
  // The host only records the key, so the focus stays on the button.
  EXPECT_EQ(GetFocus(), row.GetMoreButton());
  // Up (backward) from the button: the display; again: out of the row.
  SendMessageW(row.GetMoreButton(), WM_KEYDOWN, VK_UP, 1);
  EXPECT_EQ(GetFocus(), display);
  SendMessageW(display, WM_KEYDOWN, VK_UP, 1);
  EXPECT_EQ(HostKeys(), (std::vector<int>{VK_TAB, VK_UP}));
  // Shift+Tab counts as backward.
  BYTE keys[256] = {};
  // Shift is set in this thread's keyboard state only, and cleared again right after so that later
  // keys are not taken as shifted.
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(display, WM_KEYDOWN, VK_TAB, 1);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(HostKeys(), (std::vector<int>{VK_TAB, VK_UP, VK_TAB}));
  // Entering backward starts at the button; forward at the display.
  row.TakeFocus(FALSE);
  EXPECT_EQ(GetFocus(), row.GetMoreButton());
  // Without the button, Down on the display leaves the row.
  row.SetTextAndFlags(Kanji(2), {3, 3});
  row.TakeFocus(FALSE);
  EXPECT_EQ(GetFocus(), display);
  SendMessageW(display, WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(HostKeys(), (std::vector<int>{VK_TAB, VK_UP, VK_TAB, VK_DOWN}));
}

TEST_F(CardRowsTest, TheWrittenFormOpensAsEucBytesAndAnEmptyRowOpensNothing) {
  ComboJpnDisplay& row = MakeWritten();
  row.SetTextAndFlags(Row({0x3021, 0x0041, 0x2422}), {3, 3, 3});
  // EucText gives 7 bytes ending in two zero bytes; the dialog's text, checked below, holds the
  // first five without them.
  EXPECT_EQ(row.EucText(), std::string("\xB0\xA1" "A" "\xA4\xA2\0\0", 7));
  std::string shown;
  CGlyphFont* font = nullptr;
  rowtest::FullTextDriver driver([&](CEUCTextDlg& dlg) {
    shown = dlg.GetText();
    // The dialog draws with the row's own font object, the same pointer as font24_.
    font = dlg.GetScrollable()->GetTextWindow().GetBlitter().GetFont();
    PostMessageW(dlg.GetDialog(), WM_COMMAND, 40055, 0);
  });
  // A BN_CLICKED command to the row carrying ID 1040 and the button's handle, as the button would
  // send on a click.
  SendMessageW(row.GetHwnd(), WM_COMMAND, MAKEWPARAM(1040, BN_CLICKED), reinterpret_cast<LPARAM>(row.GetMoreButton()));
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(shown, "\xB0\xA1" "A" "\xA4\xA2");
  EXPECT_EQ(font, font24_.get());
  EXPECT_EQ(GetFocus(), row.GetMoreButton());

  row.SetTextAndFlags(GlyphRow{}, {});
  // This second driver takes over the shared Self pointer from the first, and its timer ticks with
  // no dialog up, so its step never runs.
  rowtest::FullTextDriver never([&](CEUCTextDlg& dlg) { PostMessageW(dlg.GetDialog(), WM_COMMAND, 40055, 0); });
  row.OpenFullText();
  // An empty row opens no dialog at all.
  EXPECT_FALSE(never.Ran());
}

// A real card of the lessons that come with the product, in the real fonts.
TEST_F(CardRowsTest, RealCardsOfTheGradeOneLessons) {
  const char* env = std::getenv("BM_DATA_DIR");
  // The test skips rather than fails when the data folder, its fonts or the lesson are missing.
  if (!env || !*env) GTEST_SKIP() << "BM_DATA_DIR is not set";
  const std::wstring folder = fileio::Utf8ToWide(env);
  std::unique_ptr<CHBFFont> kanji = FindFont(L"kanji24.hbf", {folder});
  std::unique_ptr<CHBFFont> small = FindFont(L"JIS16.hbf", {folder});
  if (!kanji || !small) GTEST_SKIP() << "no fonts in " << env;
  kanji->SetBackgroundMode(TRANSPARENT);
  small->SetBackgroundMode(TRANSPARENT);
  CLessonDeck words(folder + L"\\words-grade1.kf", 0);
  if (words.GetCount() == 0) GTEST_SKIP() << "no lessons in " << env;
  // The longest meaning of the word lesson.
  CLessonEntry* longest = words.GetEntry(0);
  for (int i = 1; i < words.GetCount(); ++i)
    if (words.GetEntry(i)->Meaning().size() > longest->Meaning().size()) longest = words.GetEntry(i);

  rowtest::KeyHost screen(240, 200);
  // The paper bitmap resource of the running module if it loads, otherwise the solid paper colour.
  win32::ScopedBitmap paperBitmap(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(117)));
  win32::ScopedBrush paper(paperBitmap ? CreatePatternBrush(paperBitmap.Get()) : CreateSolidBrush(kPaper));
  // Rows stacked as on a card: meaning at y 0 and 22 high, reading at 24, written form at 66 and
  // 60 high, all 240 wide on a 240-wide host.
  ComboEditDisplay meaning(0, 0, 240, 22, screen.Get(), screen.Instance(), small.get(), paper.Get());
  ComboJpnDisplay reading(0, 24, 240, 40, screen.Get(), screen.Instance(), kanji.get(), StrokeFileNames{},
                          paper.Get(), TEXT_ALIGN_LEFT, 8);
  ComboJpnDisplay written(0, 66, 240, 60, screen.Get(), screen.Instance(), kanji.get(), StrokeFileNames{},
                          paper.Get(), TEXT_ALIGN_LEFT, 8);
  meaning.SetText(longest->Meaning().c_str());
  reading.SetTextAndFlags(GlyphRow(longest->Reading().begin(), longest->Reading().end()),
                          std::vector<StrokeDataFlags>(longest->Reading().size(), 3));
  written.SetTextAndFlags(GlyphRow(longest->Written().begin(), longest->Written().end()),
                          std::vector<StrokeDataFlags>(longest->Written().size(), 3));
  // The longest meaning of the lesson is expected to overflow its 240-pixel row.
  EXPECT_FALSE(meaning.Fits());
  EXPECT_TRUE(IsWindowVisible(meaning.GetMoreButton()));
  Repaint(screen.Get());
  wintest::SaveWindowImage(screen.Get(), L"rows-real-longest-meaning-card");

  int paged = -1;
  rowtest::FullTextDriver driver([&](CEUCTextDlg& dlg) {
    Repaint(dlg.GetDialog());
    wintest::SaveWindowImage(dlg.GetDialog(), L"rows-real-longest-meaning-full-text");
    // One Down in the scrollable text is expected to move its scroll position above 0.
    SendMessageW(dlg.GetScrollable()->GetHwnd(), WM_KEYDOWN, VK_DOWN, 1);
    paged = dlg.GetScrollable()->GetScrollPosition();
    Repaint(dlg.GetDialog());
    wintest::SaveWindowImage(dlg.GetDialog(), L"rows-real-longest-meaning-paged-down");
    PostMessageW(dlg.GetDialog(), WM_COMMAND, 40055, 0);
  });
  // TakeFocus puts the focus on the button, which then receives Enter.
  meaning.TakeFocus();
  SendMessageW(meaning.GetMoreButton(), WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(driver.Ran());
  EXPECT_GT(paged, 0);
  EXPECT_EQ(GetFocus(), meaning.GetMoreButton());

  // Forty kanji of the grade-one lesson on the written-form row, opened whole.
  CLessonDeck grade1(folder + L"\\grade1.kf", 0);
  GlyphRow forty;
  // Gathers written glyphs entry by entry until there are 40, cutting the last entry's row
  // part-way if needed.
  for (int i = 0; i < grade1.GetCount() && forty.size() < 40; ++i)
    for (const GlyphCode& c : grade1.GetEntry(i)->Written())
      if (forty.size() < 40) forty.push_back(c);
  ASSERT_EQ(forty.size(), 40u);
  written.SetTextAndFlags(forty, std::vector<StrokeDataFlags>(40, 3));
  EXPECT_FALSE(written.Fits());
  Repaint(screen.Get());
  wintest::SaveWindowImage(screen.Get(), L"rows-real-forty-kanji-card");
  std::vector<TextWord> laidOut;
  rowtest::FullTextDriver kanjiDriver([&](CEUCTextDlg& dlg) {
    // Copied out inside the step, while the dialog and its layout still exist.
    const auto& laid = dlg.GetScrollable()->GetTextWindow().GetBlitter().Words().Words();
    laidOut.assign(laid.begin(), laid.end());
    Repaint(dlg.GetDialog());
    wintest::SaveWindowImage(dlg.GetDialog(), L"rows-real-forty-kanji-full-text");
    PostMessageW(dlg.GetDialog(), WM_COMMAND, 40055, 0);
  });
  written.OpenFullText();
  EXPECT_TRUE(kanjiDriver.Ran());
  ASSERT_EQ(laidOut.size(), 40u);
  // 24-pixel glyphs side by side, wrapped onto several lines.
  EXPECT_EQ(laidOut[1].x - laidOut[0].x, 24);
  EXPECT_GT(laidOut[39].y, laidOut[0].y);
}

}  // namespace
