// The help viewer's text and its start on a missing file.
#include "platform/pocketpc/HelpViewer.h"

#include <gtest/gtest.h>

#include "platform/fileio/DevicePath.h"
#include "platform/testsupport/TempDir.h"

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

}  // namespace
