// The help viewer's text, its start on a missing file, and one viewer at a
// time.
#include "platform/pocketpc/HelpViewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fileio/DevicePath.h"
#include "platform/testsupport/TempDir.h"
#include "platform/wintest/TestWindows.h"

namespace {

TEST(HelpViewer, HtmlBecomesReadableText) {
  const struct {
    const char* html;
    const wchar_t* text;
  } cases[] = {
      {"plain text\nstays", L"plain text\nstays"},
      {"<html><body><h1>Brushmark</h1><p>Tap   a\n character.</p></body></html>",
       L"Brushmark\r\nTap a character."},
      {"<p>Right &amp; Wrong &lt;keys&gt;</p><br>&unknown; end", L"Right & Wrong <keys>\r\n&unknown; end"},
      {"<ul><li>one</li><li>two</li></ul>", L"one\r\ntwo"},
      {"cut <b", L"cut"},
  };
  for (const auto& c : cases) EXPECT_EQ(pocketpc::HelpText(c.html), c.text) << c.html;
}

TEST(HelpViewer, MissingHelpFileIsReported) {
  testsupport::TempDir device;
  fileio::SetDeviceRoot(device.Root().wstring());
  EXPECT_FALSE(pocketpc::StartHelpViewer(L"\\Windows\\brushmark.htc"));
  fileio::SetDeviceRoot(L"");
}

std::vector<HWND> OpenViewers() {
  std::vector<HWND> viewers;
  for (HWND w = FindWindowExW(nullptr, nullptr, L"PocketPCHelpViewer", nullptr); w;
       w = FindWindowExW(nullptr, w, L"PocketPCHelpViewer", nullptr))
    viewers.push_back(w);
  return viewers;
}

// Every Help command while the viewer is open brings that viewer to the
// front instead of starting another; once closed, the next one opens anew.
TEST(HelpViewer, AnotherHelpCommandBringsTheOpenViewerToTheFront) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Write("brushmark.htc", "<p>Tap a character.</p>");
  ASSERT_TRUE(pocketpc::StartHelpViewer(path));
  wintest::PumpMessages();
  const std::vector<HWND> first = OpenViewers();
  ASSERT_EQ(first.size(), 1u);

  wintest::TestHostWindow other(100, 100);
  SetForegroundWindow(other.Get());
  SetActiveWindow(other.Get());
  ShowWindow(first[0], SW_MINIMIZE);
  ASSERT_TRUE(pocketpc::StartHelpViewer(path));
  wintest::PumpMessages();
  EXPECT_EQ(OpenViewers(), first) << "no second viewer";
  EXPECT_EQ(GetActiveWindow(), first[0]);
  EXPECT_FALSE(IsIconic(first[0]));
  wchar_t text[64] = L"";
  GetWindowTextW(GetWindow(first[0], GW_CHILD), text, 64);
  EXPECT_STREQ(text, L"Tap a character.");

  DestroyWindow(first[0]);
  ASSERT_TRUE(pocketpc::StartHelpViewer(path));
  const std::vector<HWND> again = OpenViewers();
  EXPECT_EQ(again.size(), 1u);
  for (HWND w : again) DestroyWindow(w);
}

}  // namespace
