// The help file's HTML subset read into blocks, faces, links and anchors.
#include "platform/helpfile/HelpReader.h"

#include <gtest/gtest.h>

#include <string>

namespace helpfile {
namespace {

// One line per block: its anchors, kind, depth and marker, then its text
// with *bold*, /italic/, [text->id] links and | for a line break.
std::wstring Describe(const HelpDocument& document) {
  // Indexed by the kind's integer value, so this relies on the enum order h1, h2, h3, p, li, pre.
  static const wchar_t* const kKinds[] = {L"h1", L"h2", L"h3", L"p", L"li", L"pre"};
  std::wstring out;
  for (const HelpBlock& block : document.Blocks()) {
    for (const std::wstring& id : block.anchors) out += L"@" + id + L" ";
    out += kKinds[static_cast<int>(block.kind)];
    // Depth is printed only when nonzero. An outer list item reads "li1", a paragraph continuing
    // it "p1", and top-level blocks show the bare kind.
    if (block.depth) out += std::to_wstring(block.depth);
    if (!block.marker.empty()) out += L" " + block.marker;
    out += L" ";
    for (const HelpSpan& span : block.spans) {
      // A span holding just "\n" is a line break and shows as "|".
      std::wstring text = span.text == L"\n" ? L"|" : span.text;
      if (span.face & kItalic) text = L"/" + text + L"/";
      if (span.face & kBold) text = L"*" + text + L"*";
      // The link wraps the already-marked text, giving "[*x*->id]" for a bold link.
      if (!span.link.empty()) text = L"[" + text + L"->" + span.link + L"]";
      out += text;
    }
    out += L"\n";
  }
  return out;
}

// Whitespace runs collapse, so "Tap   a\n character." reads "Tap a character.". An ol with
// start="3" numbers its items 3. and 4. A nested ul gets bullets at depth 2, and a second p inside
// an item becomes p1.
TEST(HelpReader, ReadsTheStructureOfTheSubset) {
  const struct {
    const char* html;
    const wchar_t* blocks;
  } cases[] = {
      {"<html><head><title>Help</title><style>p { x }</style></head><body><h1>Help</h1>"
       "<p>Tap   a\n character.</p></body></html>",
       L"h1 Help\np Tap a character.\n"},
      {"<p>Press <b>Show</b>, then <em>Right</em> or <a href=\"#wrong\">Wrong</a>.<strong><i>!</i></strong></p>",
       L"p Press *Show*, then /Right /or [Wrong->wrong].*/!/*\n"},
      {"<p>Right &amp; Wrong &lt;keys&gt; &mdash; &#x6F22;&#23383; &unknown; &#xD800;&#0;</p>",
       L"p Right & Wrong <keys> \u2014 \u6F22\u5B57 &unknown; \uFFFD\uFFFD\n"},
      {"<ol start=\"3\"><li>one<ul><li>inner</li></ul></li><li><p>two</p><p>more</p></li></ol><p>after</p>",
       L"li1 3. one\nli2 \u2022 inner\nli1 4. two\np1 more\np after\n"},
      {"<h2 id=\"modes\">Study modes</h2><h4>Small</h4><p><a name=\"weights\"></a>Weights</p><div id=\"end\"></div>",
       L"@modes h2 Study modes\nh3 Small\n@weights @end p Weights\n"},
      {"<pre>\n\xE6\xBC\xA2 [x]\n\t/kanji/</pre>", L"pre \u6F22 [x]|    /kanji/\n"},
      {"<p>line one<br>\n line two <br></p>text <a href=\"other.htm\">out</a>", L"p line one|line two\np text out\n"},
      {"Brushmark\r\n\r\nTap a card.\nThen write.\n", L"p Brushmark\np Tap a card.|Then write.\n"},
      {"<p>cut <b", L"p cut\n"},
      {"<p>a < b</p><!-- <p>gone</p> --><!DOCTYPE x><?xml x?><p>y</p>", L"p a < b\np y\n"},
      {"<p><a href='#a>b' title=x>z</a> <a href=#c>d</a></p>", L"p [z->a>b] [d->c]\n"},
      {"<ul><li></li><li id=\"x\"> </li></ul><p>next</p>", L"@x p next\n"},
  };
  // The input HTML is printed with any mismatch so the failing case can be found.
  for (const auto& c : cases) EXPECT_EQ(Describe(ReadHelpDocument(c.html)), c.blocks) << c.html;
}

// The title is trimmed and its inner spaces collapsed, so "\n Brushmark  Help " becomes "Brushmark
// Help". Because the h1 repeats it, PageStart is 1 and PlainText leaves the heading out. The
// remaining blocks are joined with "\r\n", and the list item keeps its bullet.
TEST(HelpReader, TitleShowsOnceAndThePageTextFollowsTheBlocks) {
  const HelpDocument repeated = ReadHelpDocument(
      "<title>\n Brushmark  Help </title><h1>Brushmark Help</h1><p>Tap.</p><ul><li>one</li></ul>");
  EXPECT_EQ(repeated.Title(), L"Brushmark Help");
  EXPECT_EQ(repeated.PageStart(), 1u);
  EXPECT_EQ(repeated.PlainText(), L"Tap.\r\n\u2022 one");

  const HelpDocument other = ReadHelpDocument("<title>Help</title><h1>Brushmark</h1>");
  // A title that differs from the h1 keeps the heading on the page, so the page starts at block 0.
  EXPECT_EQ(other.PageStart(), 0u);
  EXPECT_EQ(other.PlainText(), L"Brushmark");
  EXPECT_EQ(ReadHelpDocument("<h1>Brushmark help</h1>").PlainText(), L"Brushmark help") << "no title, no caption";
}

TEST(HelpReader, AnchorsAreFoundById) {
  const HelpDocument document =
      ReadHelpDocument("<h1 id=\"top\">T</h1><p>a</p><h2><a name=\"modes\">Modes</a></h2><p id=\"end\">z</p>");
  // FindAnchor returns the index of the block that carries the id.
  EXPECT_EQ(document.FindAnchor(L"top"), 0);
  // A name on an a inside the h2 anchors the h2 itself, which is block 2.
  EXPECT_EQ(document.FindAnchor(L"modes"), 2);
  EXPECT_EQ(document.FindAnchor(L"end"), 3);
  EXPECT_EQ(document.FindAnchor(L"missing"), -1);
  // Both an empty id and an unknown id give -1.
  EXPECT_EQ(document.FindAnchor(L""), -1);
}

}  // namespace
}  // namespace helpfile
