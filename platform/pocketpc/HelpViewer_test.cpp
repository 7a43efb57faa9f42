// The help viewer: its start on a missing file, one viewer at a time, the
// title once, and a page that scrolls with keys, the scroll bar and stylus
// drags and follows a tapped link.
#include "platform/pocketpc/HelpViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fileio/DevicePath.h"
#include "platform/helpfile/HelpLayout.h"
#include "platform/pocketpc/DeviceScreen.h"
#include "platform/pocketpc/HelpFonts.h"
#include "platform/pocketpc/HelpPage.h"
#include "platform/pocketpc/MenuBar.h"
#include "platform/testsupport/TempDir.h"
#include "platform/wintest/TestWindows.h"
#include "platform/wintest/WindowCapture.h"

namespace {

TEST(HelpViewer, MissingHelpFileIsReported) {
  testsupport::TempDir device;
  fileio::SetDeviceRoot(device.Root().wstring());
  EXPECT_FALSE(pocketpc::StartHelpViewer(L"\\Windows\\brushmark.htc"));
  fileio::SetDeviceRoot(L"");
}

std::vector<HWND> OpenViewers() {
  std::vector<HWND> viewers;
  for (HWND w : pocketpc::DeviceWindows()) {
    wchar_t name[32] = L"";
    if (GetClassNameW(w, name, 32) && std::wstring(name) == L"PocketPCHelpViewer") viewers.push_back(w);
  }
  return viewers;
}

std::wstring WindowText(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Every Help command while the viewer is open brings that viewer to the
// front instead of starting another; Escape or the Close button closes it,
// and the next one opens anew.
TEST(HelpViewer, AnotherHelpCommandBringsTheOpenViewerToTheFront) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Write("brushmark.htc", "<p>Tap a character.</p>");
  ASSERT_TRUE(pocketpc::StartHelpViewer(path));
  wintest::PumpMessages();
  const std::vector<HWND> first = OpenViewers();
  ASSERT_EQ(first.size(), 1u);

  HWND other = pocketpc::CreateDeviceWindow(0, L"STATIC", L"Other", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, GetModuleHandleW(nullptr), nullptr);
  pocketpc::BringDeviceWindowToFront(other);
  ASSERT_EQ(pocketpc::DeviceWindows().front(), other);
  ShowWindow(first[0], SW_HIDE);
  ASSERT_TRUE(pocketpc::StartHelpViewer(path));
  wintest::PumpMessages();
  EXPECT_EQ(OpenViewers(), first) << "no second viewer";
  EXPECT_EQ(pocketpc::DeviceWindows().front(), first[0]);
  EXPECT_TRUE(IsWindowVisible(first[0]));
  HWND page = GetDlgItem(first[0], pocketpc::kHelpViewerPage);
  EXPECT_EQ(GetFocus(), page);
  EXPECT_EQ(WindowText(page), L"Tap a character.");
  DestroyWindow(other);

  PostMessageW(page, WM_KEYDOWN, VK_ESCAPE, 0);
  wintest::PumpMessages();
  EXPECT_TRUE(OpenViewers().empty()) << "Escape closes the viewer";

  ASSERT_TRUE(pocketpc::StartHelpViewer(path));
  const std::vector<HWND> again = OpenViewers();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_NE(again[0], first[0]);
  HWND close = FindWindowExW(again[0], nullptr, L"BUTTON", L"Close");
  ASSERT_NE(close, nullptr);
  PostMessageW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(close, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  wintest::PumpMessages();
  EXPECT_TRUE(OpenViewers().empty()) << "so does its Close button";
  for (HWND w : OpenViewers()) DestroyWindow(w);
}

// The viewer covers the soft keys of the program behind it with a bar of its
// own, without keys, and takes it away when it closes.
TEST(HelpViewer, ViewerHasABarWithoutKeysWhileItIsOpen) {
  testsupport::TempDir dir;
  const size_t before = pocketpc::MenuBars().size();
  ASSERT_TRUE(pocketpc::StartHelpViewer(dir.Write("brushmark.htc", "<p>Tap a character.</p>")));
  wintest::PumpMessages();
  const std::vector<HWND> bars = pocketpc::MenuBars();
  ASSERT_EQ(bars.size(), before + 1);
  EXPECT_TRUE(IsWindowVisible(bars.back()));
  EXPECT_TRUE(pocketpc::MenuBarCaptions(bars.back()).empty());
  PostMessageW(GetDlgItem(OpenViewers().at(0), pocketpc::kHelpViewerPage), WM_KEYDOWN, VK_ESCAPE, 0);
  wintest::PumpMessages();
  EXPECT_TRUE(OpenViewers().empty());
  EXPECT_EQ(pocketpc::MenuBars().size(), before);
}

// A viewer on a help file of a first link, `before` paragraphs, the heading
// the link leads to and `after` paragraphs more.
class OpenViewer {
 public:
  OpenViewer(int before, int after) {
    std::string html = "<html><head><title>Brushmark Help</title></head><body><h1>Brushmark Help</h1>"
                       "<p><a href=\"#end\">To the end</a></p>";
    for (int i = 0; i < before + after; ++i) {
      if (i == before) html += "<h2 id=\"end\">The end</h2>";
      html += "<p>Paragraph " + std::to_string(i) + " of the help, long enough to wrap on the handheld.</p>";
    }
    path_ = dir_.Write("brushmark.htc", html + "</body></html>");
    EXPECT_TRUE(pocketpc::StartHelpViewer(path_));
    wintest::PumpMessages();
    viewer_ = pocketpc::FindDeviceWindow(L"PocketPCHelpViewer");
    page_ = GetDlgItem(viewer_, pocketpc::kHelpViewerPage);
  }
  ~OpenViewer() { DestroyWindow(viewer_); }

  HWND Viewer() const { return viewer_; }
  HWND Page() const { return page_; }
  // The help file, and a change to it.
  const std::wstring& Path() const { return path_; }
  void Rewrite(const std::string& html) { dir_.Write("brushmark.htc", html); }

  int Position() const {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    GetScrollInfo(page_, SB_VERT, &info);
    return info.nPos;
  }
  int ClientHeight() const {
    RECT client{};
    GetClientRect(page_, &client);
    return client.bottom;
  }

  // The page as the viewer lays it out at its width.
  int AnchorTop(const std::wstring& id) { return Layout().AnchorTop(id); }
  int LineStep() { return Layout().LineStep(); }
  int LargestPosition() { return Layout().Height() - ClientHeight(); }

  void Post(UINT message, WPARAM wParam, int x = 0, int y = 0) {
    PostMessageW(page_, message, wParam, MAKELPARAM(x, y));
    wintest::PumpMessages();
  }
  void Tap(int x, int y) {
    Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    Post(WM_LBUTTONUP, 0, x, y);
  }

 private:
  helpfile::HelpLayout& Layout() {
    RECT client{};
    GetClientRect(page_, &client);
    layout_ = std::make_unique<helpfile::HelpLayout>(pocketpc::HelpPage::From(page_)->Document(), fonts_,
                                                     client.right);
    return *layout_;
  }

  testsupport::TempDir dir_;
  std::wstring path_;
  HWND viewer_ = nullptr;
  HWND page_ = nullptr;
  pocketpc::HelpFonts fonts_{pocketpc::ScreenScale()};
  std::unique_ptr<helpfile::HelpLayout> layout_;
};

TEST(HelpViewer, TheTitleShowsOnceInTheNavigationBar) {
  OpenViewer open(2, 0);
  ASSERT_NE(open.Page(), nullptr);
  EXPECT_EQ(WindowText(open.Viewer()), L"Brushmark Help");
  EXPECT_EQ(WindowText(pocketpc::GetScreenHost()), L"Brushmark Help") << "the host's title is the bar's";
  const std::wstring page = WindowText(open.Page());
  EXPECT_EQ(page.find(L"Brushmark Help"), std::wstring::npos) << "not on the page as well";
  EXPECT_EQ(page.find(L"To the end\r\nParagraph 0"), 0u) << "the page starts with the first paragraph";
}

TEST(HelpViewer, KeysAndTheScrollBarScrollThePage) {
  OpenViewer open(60, 0);
  ASSERT_EQ(GetFocus(), open.Page()) << "keys go to the page";
  const int line = open.LineStep();
  const int page = open.ClientHeight() - line;
  const int last = open.LargestPosition();
  ASSERT_GT(last, 3 * page);
  const struct {
    UINT message;
    WPARAM key;
    int position;
  } steps[] = {
      {WM_KEYDOWN, VK_UP, 0},           {WM_KEYDOWN, VK_NEXT, page},    {WM_KEYDOWN, VK_DOWN, page + line},
      {WM_KEYDOWN, VK_UP, page},        {WM_KEYDOWN, VK_END, last},     {WM_KEYDOWN, VK_DOWN, last},
      {WM_KEYDOWN, VK_PRIOR, last - page}, {WM_KEYDOWN, VK_HOME, 0},    {WM_VSCROLL, SB_PAGEDOWN, page},
      {WM_VSCROLL, SB_LINEDOWN, page + line}, {WM_VSCROLL, SB_TOP, 0},
  };
  const wintest::WindowPixels top = wintest::CaptureWindow(open.Page());
  for (const auto& step : steps) {
    open.Post(step.message, step.key);
    EXPECT_EQ(open.Position(), step.position) << step.message << " " << step.key;
    if (step.key == VK_NEXT) {
      EXPECT_NE(wintest::CaptureWindow(open.Page()).pixels, top.pixels) << "drawn anew";
    }
  }
}

// Help asked for again keeps the reader's place in the file shown; a file
// that has changed since is shown anew from its top.
TEST(HelpViewer, HelpAskedAgainKeepsThePlaceUnlessTheFileChanged) {
  OpenViewer open(60, 0);
  open.Post(WM_KEYDOWN, VK_NEXT);
  const int place = open.Position();
  ASSERT_GT(place, 0);
  ASSERT_TRUE(pocketpc::StartHelpViewer(open.Path()));
  wintest::PumpMessages();
  EXPECT_EQ(open.Position(), place) << "the same file";
  EXPECT_EQ(WindowText(open.Viewer()), L"Brushmark Help");

  open.Rewrite("<p>Tap a character.</p>");
  ASSERT_TRUE(pocketpc::StartHelpViewer(open.Path()));
  wintest::PumpMessages();
  EXPECT_EQ(open.Position(), 0) << "a changed file";
  EXPECT_EQ(WindowText(open.Page()), L"Tap a character.");
  EXPECT_EQ(WindowText(open.Viewer()), L"Help") << "a file without a title";
}

TEST(HelpViewer, ATappedLinkLeadsToItsPlaceAndADragMovesThePage) {
  OpenViewer open(30, 30);
  const int target = open.AnchorTop(L"end");
  ASSERT_GT(target, open.ClientHeight()) << "the place lies beyond the first screen";

  // The link is the first line, drawn in its own colour.
  const wintest::WindowPixels shown = wintest::CaptureWindow(open.Page());
  bool linkColour = false;
  for (int y = 0; y < open.LineStep() * 2; ++y)
    for (int x = 0; x < shown.width; ++x) linkColour = linkColour || shown.At(x, y) == RGB(0, 0, 204);
  EXPECT_TRUE(linkColour);

  open.Tap(open.LineStep() * 3, open.LineStep());
  EXPECT_EQ(open.Position(), target);

  open.Post(WM_KEYDOWN, VK_HOME);
  open.Tap(open.LineStep() * 3, open.LineStep() * 4);
  EXPECT_EQ(open.Position(), 0) << "a tap on plain text stays";

  // The page follows the stylus: up by 100 pixels from the top, and up by
  // 50 from the link, which a drag does not follow.
  const int x = open.LineStep() * 3;
  open.Post(WM_LBUTTONDOWN, MK_LBUTTON, x, open.LineStep() + 120);
  for (int y = 110; y >= 20; y -= 10) open.Post(WM_MOUSEMOVE, MK_LBUTTON, x, open.LineStep() + y);
  open.Post(WM_LBUTTONUP, 0, x, open.LineStep() + 20);
  EXPECT_EQ(open.Position(), 100);
  open.Post(WM_KEYDOWN, VK_HOME);
  open.Post(WM_LBUTTONDOWN, MK_LBUTTON, x, open.LineStep());
  open.Post(WM_MOUSEMOVE, MK_LBUTTON, x, open.LineStep() - 50);
  open.Post(WM_LBUTTONUP, 0, x, open.LineStep() - 50);
  EXPECT_EQ(open.Position(), 50);
}

}  // namespace
