#pragma once
// A help file as the viewer shows it: its title and a run of blocks
// (headings, paragraphs, list items, preformatted lines), each a run of
// spans of text that may be bold, italic or a link to a place in the same
// file. HelpReader makes one from the file's HTML; HelpLayout sets it on a
// page of a given width.

#include <string>
#include <vector>

namespace helpfile {

// Face bits of a span.
constexpr unsigned kBold = 1, kItalic = 2;

struct HelpSpan {
  std::wstring text;  // a single L"\n" is a line break
  unsigned face = 0;  // kBold | kItalic
  std::wstring link;  // the id a link leads to in the same file; empty for plain text

  bool operator==(const HelpSpan&) const = default;
};

enum class BlockKind { kHeading1, kHeading2, kHeading3, kParagraph, kListItem, kPreformatted };

struct HelpBlock {
  BlockKind kind = BlockKind::kParagraph;
  int depth = 0;        // list nesting: 1 for an item of an outermost list; its later paragraphs too
  std::wstring marker;  // a list item's bullet or number ("3.")
  std::vector<HelpSpan> spans;
  std::vector<std::wstring> anchors;  // the ids (id= or name=) that lead here

  bool operator==(const HelpBlock&) const = default;
};

class HelpDocument {
 public:
  HelpDocument() = default;
  HelpDocument(std::wstring title, std::vector<HelpBlock> blocks);

  // The <title>; empty when the file has none.
  const std::wstring& Title() const { return title_; }
  const std::vector<HelpBlock>& Blocks() const { return blocks_; }

  // The first block the page shows: 1 when block 0 is a first-level heading
  // that only repeats the title (the viewer shows the title in its caption,
  // so once is enough), else 0.
  size_t PageStart() const;

  // The block an in-file link leads to, or -1 when no block has that id.
  int FindAnchor(const std::wstring& id) const;

  // The page as plain text: one line per block and per line break, lists
  // with their markers.
  std::wstring PlainText() const;

  // A block's text with its line breaks as spaces.
  static std::wstring BlockText(const HelpBlock& block);

  bool operator==(const HelpDocument&) const = default;

 private:
  std::wstring title_;
  std::vector<HelpBlock> blocks_;
};

}  // namespace helpfile
