/*
 * Holds a help file's title and blocks and derives views of them: the first block shown, the block
 * an anchor id names, a block's text, and the page as plain text. PlainText starts at PageStart,
 * so a first heading that repeats the title is left out.
 */
#include "platform/helpfile/HelpDocument.h"

#include <utility>

namespace helpfile {

HelpDocument::HelpDocument(std::wstring title, std::vector<HelpBlock> blocks)
    : title_(std::move(title)), blocks_(std::move(blocks)) {}

size_t HelpDocument::PageStart() const {
  if (title_.empty() || blocks_.empty()) return 0;
  const HelpBlock& first = blocks_.front();
  // BlockText turns line breaks into spaces before comparing, so a heading broken over two lines
  // still matches a one-line title.
  return first.kind == BlockKind::kHeading1 && BlockText(first) == title_ ? 1 : 0;
}

int HelpDocument::FindAnchor(const std::wstring& id) const {
  if (id.empty()) return -1;
  for (size_t i = 0; i < blocks_.size(); ++i)
    for (const std::wstring& anchor : blocks_[i].anchors)
      if (anchor == id) return static_cast<int>(i);
  return -1;
}

std::wstring HelpDocument::BlockText(const HelpBlock& block) {
  std::wstring text;
  for (const HelpSpan& span : block.spans) text += span.text == L"\n" ? L" " : span.text;
  return text;
}

std::wstring HelpDocument::PlainText() const {
  std::wstring text;
  for (size_t i = PageStart(); i < blocks_.size(); ++i) {
    const HelpBlock& block = blocks_[i];
    if (!text.empty()) text += L"\r\n";
    if (!block.marker.empty()) text += block.marker + L" ";
    for (const HelpSpan& span : block.spans) text += span.text == L"\n" ? L"\r\n" : span.text;
  }
  return text;
}

}  // namespace helpfile
