// Lines of a help page: wrapping, space between blocks, list markers, links
// and the places anchors lead to, measured with fixed-width fonts.
#include "platform/helpfile/HelpLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/helpfile/HelpReader.h"

namespace helpfile {
namespace {

// Body text: 10 pixels a character (20 for a wide one), lines 10 high with
// an ascent of 8; headings half as large again.
class FixedMeasure : public HelpMeasure {
 public:
  int TextWidth(int font, const std::wstring& text) override {
    int width = 0;
    for (wchar_t c : text) width += (c >= 0x2E80 ? 20 : 10) * Scale(font) / 2;
    return width;
  }
  int Ascent(int font) override { return 8 * Scale(font) / 2; }
  int LineHeight(int font) override { return 10 * Scale(font) / 2; }

 private:
  static int Scale(int font) { return RoleOf(font) == FontRole::kBody || RoleOf(font) == FontRole::kCode ? 2 : 3; }
};

// One string per line: its top, then each run but spaces as x:text.
std::vector<std::wstring> Lines(const HelpLayout& layout) {
  std::vector<std::wstring> lines;
  for (const LaidLine& line : layout.Lines()) {
    std::wstring text = std::to_wstring(line.top);
    for (const LaidRun& run : line.runs)
      if (run.text.find_first_not_of(L' ') != std::wstring::npos) text += L" " + std::to_wstring(run.x) + L":" + run.text;
    lines.push_back(text);
  }
  return lines;
}

TEST(HelpLayout, WrapsWordsAndSpacesBlocks) {
  // Width 85: margins of 5, so 75 pixels (7 characters) to a line.
  const struct {
    const char* html;
    std::vector<std::wstring> lines;
  } cases[] = {
      {"<p>aaa bbb ccc</p>", {L"5 5:aaa 45:bbb", L"15 5:ccc"}},
      {"<p>abcdefghijkl m</p>", {L"5 5:abcdefg", L"15 5:hijkl 65:m"}},
      {"<p>\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97</p>", {L"5 5:\u6F22 25:\u5B57 45:\u6F22", L"15 5:\u5B57"}},
      {"<p>aa</p><p>bb<br>cc</p>", {L"5 5:aa", L"20 5:bb", L"30 5:cc"}},
      {"<p>a <b>bo</b> c</p>", {L"5 5:a 25:bo 55:c"}},
      {"<ul><li>one two</li><li>three</li></ul>", {L"5 7:\u2022 20:one", L"15 20:two", L"27 7:\u2022 20:three"}},
      {"<pre>  ab cd</pre>", {L"5 25:ab 55:cd"}},
      {"<h2>Head</h2><p>x</p>", {L"5 5:Head", L"23 5:x"}},
  };
  for (const auto& c : cases) {
    const HelpDocument document = ReadHelpDocument(c.html);
    FixedMeasure measure;
    const HelpLayout layout(document, measure, 85);
    EXPECT_EQ(Lines(layout), c.lines) << c.html;
    EXPECT_EQ(layout.Height(), layout.Lines().back().top + layout.Lines().back().height + 5) << c.html;
  }
}

TEST(HelpLayout, LinksAreFoundUnderThePointAndLeadToTheirAnchors) {
  const HelpDocument document = ReadHelpDocument(
      "<title>T</title><h1>T</h1><p>see <a href=\"#modes\">modes</a> or <a href=\"#gone\">x</a></p>"
      "<p>a</p><p>b</p><h2 id=\"modes\">Modes</h2><p>text</p>");
  FixedMeasure measure;
  const HelpLayout layout(document, measure, 200);
  EXPECT_EQ(Lines(layout).front(), L"5 5:see 45:modes 105:or 135:x") << "the title's heading is left out";
  const LaidRun* link = layout.LinkAt(50, 8);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->link, L"modes");
  EXPECT_EQ(FaceOf(link->font), kUnderline);
  EXPECT_EQ(layout.LinkAt(30, 8), nullptr) << "plain text";
  EXPECT_EQ(layout.LinkAt(50, 16), nullptr) << "below the line";
  EXPECT_EQ(layout.AnchorTop(L"modes"), 55 - 5) << "its heading a margin below the window's top";
  EXPECT_EQ(layout.AnchorTop(L"gone"), -1);
  EXPECT_EQ(layout.FirstLineBelow(0), 0u);
  EXPECT_EQ(layout.FirstLineBelow(15), 1u);
  EXPECT_EQ(layout.FirstLineBelow(10000), layout.Lines().size());
}

}  // namespace
}  // namespace helpfile
