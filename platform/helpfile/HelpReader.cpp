/*
 * Turns a help file's bytes into a HelpDocument. HTML is scanned one character at a time, its tags
 * and entities are decoded, and Reader builds blocks and spans as they arrive; text with no '<' is
 * read as plain paragraphs. Reader keeps at most one open block, a pending space, face counters,
 * the current link, a stack of lists and the ids that are waiting for a block. Empty blocks are
 * dropped and pass their ids on to the next block, or to the last block at the end.
 */
#include "platform/helpfile/HelpReader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/fileio/UtfText.h"
#include "platform/fileio/WideText.h"
#include "platform/helpfile/HtmlEntity.h"

namespace helpfile {

namespace {

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f'; }
bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// The entity at `at` ("&amp;", "&#8212;"): its length, with its character
// appended to `out`; 0, leaving `out` alone, where no entity ends.
size_t AppendEntityAt(const std::wstring& text, size_t at, std::wstring* out) {
  char32_t value = 0;
  const size_t length = HtmlEntityAt(text, at, &value);
  if (length) fileio::AppendWide(*out, value);
  return length;
}

struct Tag {
  std::wstring name;  // lower case
  bool closing = false;
  std::vector<std::pair<std::wstring, std::wstring>> attributes;  // names in lower case, values decoded

  std::wstring Attribute(const wchar_t* wanted) const {
    for (const auto& [name, value] : attributes)
      if (name == wanted) return value;
    return std::wstring();
  }
};

// An '&' that starts an entity is replaced by its character and skipped as a whole; any other '&'
// stays as it is.
std::wstring DecodeEntities(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t length = text[i] == L'&' ? AppendEntityAt(text, i, &out) : 0;
    if (length) {
      i += length - 1;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Reads the tag that starts at `begin` (the '<') and ends at `end` (the '>').
Tag ReadTag(const std::wstring& s, size_t begin, size_t end) {
  Tag tag;
  size_t i = begin + 1;
  if (s[i] == L'/') {
    tag.closing = true;
    ++i;
  }
  while (i < end && (IsLetter(s[i]) || IsDigit(s[i]))) tag.name.push_back(Lower(s[i++]));
  // Each pass reads one attribute after skipping spaces and slashes. An attribute without '=' gets
  // an empty value, and one without a name is dropped.
  while (i < end) {
    while (i < end && (IsSpace(s[i]) || s[i] == L'/')) ++i;
    std::wstring name;
    while (i < end && !IsSpace(s[i]) && s[i] != L'=' && s[i] != L'/') name.push_back(Lower(s[i++]));
    while (i < end && IsSpace(s[i])) ++i;
    std::wstring value;
    if (i < end && s[i] == L'=') {
      ++i;
      while (i < end && IsSpace(s[i])) ++i;
      if (i < end && (s[i] == L'"' || s[i] == L'\'')) {
        const wchar_t quote = s[i++];
        // A quoted value runs to the matching quote, or to the tag's end when no quote comes
        // first.
        const size_t close = std::min(s.find(quote, i), end);
        value = s.substr(i, close - i);
        i = close + 1;
      } else {
        while (i < end && !IsSpace(s[i])) value.push_back(s[i++]);
      }
    }
    if (!name.empty()) tag.attributes.emplace_back(std::move(name), DecodeEntities(value));
  }
  return tag;
}

// Where a tag that starts at `begin` ends: its '>' outside quoted values;
// npos when the file ends first.
size_t TagEnd(const std::wstring& s, size_t begin) {
  wchar_t quote = 0;
  bool inName = true;
  // A quote counts only after the tag name and right after '='. So in <a title="x>y"> the first
  // '>' is passed over and the second one ends the tag.
  for (size_t i = begin + 1; i < s.size(); ++i) {
    const wchar_t c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == L'>') {
      return i;
    } else if (IsSpace(c)) {
      inName = false;
    } else if ((c == L'"' || c == L'\'') && !inName && s[i - 1] == L'=') {
      quote = c;
    }
  }
  return std::wstring::npos;
}

// h1 and h2 keep their level and h3 to h6 all give 3 (h5 gives 3); any other name gives 0.
int HeadingLevel(const std::wstring& name) {
  return name.size() == 2 && name[0] == L'h' && name[1] >= L'1' && name[1] <= L'6' ? std::min(name[1] - L'0', 3)
                                                                                      : 0;
}

class Reader {
 public:
  HelpDocument Read(const std::wstring& s);
  HelpDocument ReadPlain(const std::wstring& s);

 private:
  // One tag: its effect on the blocks and on the face of the text after it.
  void OnTag(const Tag& tag);
  void OnBlockTag(const Tag& tag);
  void OnText(wchar_t c);
  void StartBlock(BlockKind kind, int depth, std::wstring marker = std::wstring());
  void StartParagraph();
  void EndBlock();
  void AddAnchor(const std::wstring& id, bool blockTag);
  void AddLineBreak();
  void Append(const std::wstring& text);
  HelpDocument Finish();

  struct List {
    bool ordered;
    int next;
  };

  std::wstring title_;
  std::vector<HelpBlock> blocks_;
  bool open_ = false;   // blocks_.back() takes the text that follows
  bool space_ = false;  // white space waits to be written before the next text
  // These are counters, not flags, so nested b or i tags need as many closes. OnTag stops them at
  // zero on a stray close.
  int bold_ = 0, italic_ = 0;
  std::wstring link_;
  int hidden_ = 0;  // inside head, script or style
  bool inTitle_ = false;
  bool pre_ = false;
  std::vector<List> lists_;
  std::vector<std::wstring> pendingAnchors_;  // for the next block
};

HelpDocument Reader::Read(const std::wstring& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const wchar_t c = s[i];
    // Declarations and comments are skipped. For a comment, end + 2 plus the loop's ++i lands just
    // past "-->". A comment that never closes ends reading.
    if (c == L'<' && i + 1 < s.size() && s[i + 1] == L'!') {
      const bool comment = s.compare(i, 4, L"<!--") == 0;
      const size_t end = comment ? s.find(L"-->", i + 4) : s.find(L'>', i);
      if (end == std::wstring::npos) break;
      i = comment ? end + 2 : end;
    } else if (c == L'<' && i + 1 < s.size() && (IsLetter(s[i + 1]) || s[i + 1] == L'/' || s[i + 1] == L'?')) {
      const size_t end = TagEnd(s, i);
      if (end == std::wstring::npos) break;  // a file cut inside a tag
      if (s[i + 1] != L'?') OnTag(ReadTag(s, i, end));
      i = end;
    } else if (c == L'&') {
      std::wstring decoded;
      const size_t length = AppendEntityAt(s, i, &decoded);
      for (wchar_t d : decoded) OnText(d);
      if (length) i += length - 1;
      else OnText(c);
    } else {
      OnText(c);
    }
  }
  return Finish();
}

HelpDocument Reader::ReadPlain(const std::wstring& s) {
  size_t start = 0;
  // Using <= reads the empty line after a trailing newline, and that line ends the last block. For
  // example, "a\nb\n\nc" gives a paragraph of a and b on two lines, then a paragraph of c.
  while (start <= s.size()) {
    size_t end = s.find(L'\n', start);
    if (end == std::wstring::npos) end = s.size();
    std::wstring line = s.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    start = end + 1;
    if (std::all_of(line.begin(), line.end(), IsSpace)) {
      EndBlock();
      continue;
    }
    if (open_) AddLineBreak();
    else StartParagraph();
    Append(line);
  }
  return Finish();
}

HelpDocument Reader::Finish() {
  EndBlock();
  // Ids still waiting at the end, from empty blocks or late tags, go on the last block.
  if (!blocks_.empty())
    for (std::wstring& id : pendingAnchors_) blocks_.back().anchors.push_back(std::move(id));
  std::wstring title;
  bool space = false;
  // Runs of white space become one space, and leading and trailing ones are dropped: "  A  B "
  // gives "A B".
  for (wchar_t c : title_) {
    if (IsSpace(c)) {
      space = !title.empty();
      continue;
    }
    if (space) title.push_back(L' ');
    space = false;
    title.push_back(c);
  }
  return HelpDocument(std::move(title), std::move(blocks_));
}

void Reader::OnTag(const Tag& tag) {
  const std::wstring& name = tag.name;
  if (name == L"title") {
    inTitle_ = !tag.closing;
  } else if (name == L"head" || name == L"script" || name == L"style") {
    hidden_ = std::max(0, hidden_ + (tag.closing ? -1 : 1));
  } else if (name == L"b" || name == L"strong") {
    bold_ = std::max(0, bold_ + (tag.closing ? -1 : 1));
  } else if (name == L"i" || name == L"em") {
    italic_ = std::max(0, italic_ + (tag.closing ? -1 : 1));
  } else if (name == L"br") {
    if (!hidden_) AddLineBreak();
  } else if (name == L"a") {
    link_.clear();
    const std::wstring href = tag.Attribute(L"href");
    // Any <a> or </a> first clears link_, so links never nest. Only an in-file href with something
    // after '#' sets it.
    if (!tag.closing && href.size() > 1 && href[0] == L'#') link_ = href.substr(1);
  } else {
    OnBlockTag(tag);
    return;
  }
  // An inline tag's id goes on the open block, where its text is; <a name=...> also names an
  // anchor.
  if (!tag.closing) {
    AddAnchor(tag.Attribute(L"id"), false);
    if (name == L"a") AddAnchor(tag.Attribute(L"name"), false);
  }
}

void Reader::OnBlockTag(const Tag& tag) {
  const std::wstring& name = tag.name;
  const int level = HeadingLevel(name);
  const bool block = level || name == L"p" || name == L"div" || name == L"li" || name == L"pre" || name == L"ul" ||
                     name == L"ol" || name == L"hr" || name == L"blockquote" || name == L"body";
  // Tags not listed here, such as span, only give their id to the open block.
  if (!block) {
    if (!tag.closing) AddAnchor(tag.Attribute(L"id"), false);
    return;
  }
  if (tag.closing) {
    EndBlock();
    if (name == L"pre") pre_ = false;
    if ((name == L"ul" || name == L"ol") && !lists_.empty()) lists_.pop_back();
    return;
  }
  // A <p> right inside an <li> that has no text yet keeps the item's block. So in "<li><p>x" the x
  // keeps its marker instead of going into an unmarked paragraph.
  const bool keepsItem = name == L"p" && open_ && blocks_.back().kind == BlockKind::kListItem &&
                         blocks_.back().spans.empty();
  if (!keepsItem) EndBlock();
  // A block tag's id waits for the next block started, even when this tag starts none, as with ul
  // or div.
  AddAnchor(tag.Attribute(L"id"), true);
  // Depth counts the open lists. Headings ignore it, and an item gets a depth of at least 1 even
  // outside any list.
  const int depth = static_cast<int>(lists_.size());
  if (level) {
    StartBlock(static_cast<BlockKind>(static_cast<int>(BlockKind::kHeading1) + level - 1), 0);
  } else if (name == L"ul" || name == L"ol") {
    const std::wstring start = tag.Attribute(L"start");
    int first = 1;
    // Only a start of at most five digits is used, so stoi can neither throw nor overflow;
    // otherwise numbering starts at 1.
    if (!start.empty() && start.size() < 6 && std::all_of(start.begin(), start.end(), IsDigit))
      first = std::stoi(start);
    lists_.push_back({name == L"ol", first});
  } else if (name == L"li") {
    std::wstring marker = L"\u2022";
    if (!lists_.empty() && lists_.back().ordered) marker = std::to_wstring(lists_.back().next++) + L".";
    StartBlock(BlockKind::kListItem, std::max(depth, 1), std::move(marker));
  } else if (name == L"pre") {
    StartBlock(BlockKind::kPreformatted, depth);
    pre_ = true;
  } else if (name == L"p" && !keepsItem) {
    StartParagraph();
  }
}

void Reader::OnText(wchar_t c) {
  // Title text is taken before hidden_ is checked, so a title inside head still counts.
  if (inTitle_) {
    title_.push_back(c);
    return;
  }
  if (hidden_) return;
  // Inside pre each character is kept: carriage returns are dropped, newlines become line breaks
  // and a tab becomes four spaces.
  if (pre_) {
    if (c == L'\r') return;
    if (!open_) StartBlock(BlockKind::kPreformatted, static_cast<int>(lists_.size()));
    if (c == L'\n') {
      // The line break right after <pre> is not part of the text.
      if (!blocks_.back().spans.empty()) AddLineBreak();
      return;
    }
    Append(c == L'\t' ? std::wstring(4, L' ') : std::wstring(1, c));
    return;
  }
  // Outside pre, any run of white space becomes one pending space, which Append writes only before
  // later text.
  if (IsSpace(c)) {
    space_ = true;
    return;
  }
  if (!open_) StartParagraph();
  Append(std::wstring(1, c));
}

void Reader::StartBlock(BlockKind kind, int depth, std::wstring marker) {
  EndBlock();
  HelpBlock block;
  block.kind = kind;
  block.depth = depth;
  block.marker = std::move(marker);
  // The new block takes the waiting ids; clear leaves the moved-from vector surely empty.
  block.anchors = std::move(pendingAnchors_);
  pendingAnchors_.clear();
  blocks_.push_back(std::move(block));
  open_ = true;
  space_ = false;
}

void Reader::StartParagraph() { StartBlock(BlockKind::kParagraph, static_cast<int>(lists_.size())); }

void Reader::EndBlock() {
  if (!open_) return;
  open_ = false;
  space_ = false;
  // Trailing line breaks are trimmed, and a block left with no spans is removed.
  HelpBlock& block = blocks_.back();
  while (!block.spans.empty() && block.spans.back().text == L"\n") block.spans.pop_back();
  if (!block.spans.empty()) return;
  // A block without text leaves no trace but its anchors, for the next one.
  for (std::wstring& id : block.anchors) pendingAnchors_.push_back(std::move(id));
  blocks_.pop_back();
}

void Reader::AddAnchor(const std::wstring& id, bool blockTag) {
  if (id.empty()) return;
  // Ids from inline tags go on the open block. Other ids, or any id with no block open, wait for
  // the next block.
  if (open_ && !blockTag) blocks_.back().anchors.push_back(id);
  else pendingAnchors_.push_back(id);
}

void Reader::AddLineBreak() {
  // A <br> outside any block opens a paragraph so the break is kept. Clearing space_ drops white
  // space just before the break.
  if (!open_) StartParagraph();
  blocks_.back().spans.push_back(HelpSpan{L"\n", 0, std::wstring()});
  space_ = false;
}

// Adds text in the current face; white space waiting before it goes on the
// text before (unless that is a link), so that no link starts or ends with
// an underlined space.
void Reader::Append(const std::wstring& text) {
  std::vector<HelpSpan>& spans = blocks_.back().spans;
  // For example, "a <b>bo</b> c" gives the spans "a ", bold "bo " and "c": a space takes the face
  // of the text before it. After a link that has ended, the space becomes a plain span of its own.
  if (space_ && !spans.empty() && spans.back().text != L"\n") {
    if (spans.back().link.empty() || spans.back().link == link_) spans.back().text.push_back(L' ');
    else spans.push_back(HelpSpan{L" ", 0, std::wstring()});
  }
  space_ = false;
  const unsigned face = (bold_ ? kBold : 0) | (italic_ ? kItalic : 0);
  // A new span starts after a line break or when the face or link changes; otherwise the text
  // joins the last span.
  if (spans.empty() || spans.back().text == L"\n" || spans.back().face != face || spans.back().link != link_)
    spans.push_back(HelpSpan{std::wstring(), face, link_});
  spans.back().text += text;
}

}  // namespace

HelpDocument ReadHelpDocument(const std::string& utf8) {
  std::wstring source = fileio::Utf8ToWide(utf8);
  // A leading byte order mark is removed. Input without any '<' is read as plain text, with one
  // paragraph per run of non-blank lines.
  if (!source.empty() && source[0] == 0xFEFF) source.erase(0, 1);
  Reader reader;
  return source.find(L'<') == std::wstring::npos ? reader.ReadPlain(source) : reader.Read(source);
}

}  // namespace helpfile
