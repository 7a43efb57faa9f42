#include "platform/helpfile/HelpLayout.h"

#include <algorithm>

namespace helpfile {

namespace {

// Characters of the East Asian scripts, each a word of its own: a line may
// break between any two of them.
bool IsWide(wchar_t c) { return c >= 0x2E80 && c != 0xFEFF && !(c >= 0xDC00 && c <= 0xDFFF); }
bool IsHighSurrogate(wchar_t c) { return sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF; }

FontRole RoleOfBlock(BlockKind kind) {
  switch (kind) {
    case BlockKind::kHeading1:
      return FontRole::kHeading1;
    case BlockKind::kHeading2:
      return FontRole::kHeading2;
    case BlockKind::kHeading3:
      return FontRole::kHeading3;
    case BlockKind::kPreformatted:
      return FontRole::kCode;
    default:
      return FontRole::kBody;
  }
}

bool IsHeading(BlockKind kind) {
  return kind == BlockKind::kHeading1 || kind == BlockKind::kHeading2 || kind == BlockKind::kHeading3;
}

// The space above a block, in lines of body text of height `h`.
int GapBefore(const HelpBlock& previous, const HelpBlock& block, int h) {
  if (IsHeading(block.kind)) return block.kind == BlockKind::kHeading3 ? h * 3 / 4 : h;
  if (IsHeading(previous.kind)) return h / 3;
  if (block.kind == BlockKind::kListItem || (previous.kind == BlockKind::kListItem && block.depth > 0)) return h / 4;
  return h / 2;
}

}  // namespace

// Fills the lines of one block after another.
class HelpLayout::Builder {
 public:
  Builder(HelpLayout& layout, HelpMeasure& measure)
      : layout_(layout), measure_(measure), h_(measure.LineHeight(FontNumber(FontRole::kBody, 0))) {}

  int BodyLineHeight() const { return h_; }
  int Margin() const { return h_ / 2; }

  void Run();

 private:
  struct Space {
    std::wstring text;
    int width = 0;
    int font = 0;
    std::wstring link;
  };

  void LayBlock(const HelpBlock& block);
  void LaySpan(const HelpSpan& span, FontRole role, bool keepSpaces);
  void PlaceSpace(const std::wstring& text, int font, const std::wstring& link, bool keep);
  void PlaceWord(const std::wstring& word, int font, const std::wstring& link);
  void AddToLine(const std::wstring& text, int width, int font, const std::wstring& link);
  void StartLine();
  void EndLine();

  HelpLayout& layout_;
  HelpMeasure& measure_;
  const int h_;
  int y_ = 0;
  int left_ = 0, right_ = 0;
  LaidLine line_;
  bool lineOpen_ = false;
  int x_ = 0;
  Space pending_;          // white space that goes before the next word on this line
  bool lineStart_ = true;  // nothing but kept spaces on the line yet
};

void HelpLayout::Builder::Run() {
  const HelpDocument& document = layout_.document_;
  const std::vector<HelpBlock>& blocks = document.Blocks();
  layout_.blockTops_.assign(blocks.size(), 0);
  y_ = Margin();
  for (size_t i = document.PageStart(); i < blocks.size(); ++i) {
    if (i > document.PageStart()) y_ += GapBefore(blocks[i - 1], blocks[i], h_);
    layout_.blockTops_[i] = y_;
    LayBlock(blocks[i]);
  }
  layout_.height_ = y_ + Margin();
}

void HelpLayout::Builder::LayBlock(const HelpBlock& block) {
  const FontRole role = RoleOfBlock(block.kind);
  const int indentStep = h_ * 3 / 2;
  left_ = Margin() + block.depth * indentStep;
  right_ = std::max(left_ + h_, layout_.width_ - Margin());
  StartLine();
  if (!block.marker.empty()) {
    const int font = FontNumber(FontRole::kBody, 0);
    const int width = measure_.TextWidth(font, block.marker);
    line_.runs.push_back(LaidRun{left_ - h_ / 3 - width, 0, width, 0, font, block.marker, std::wstring()});
  }
  for (const HelpSpan& span : block.spans) {
    if (span.text == L"\n") {
      EndLine();
      StartLine();
    } else {
      LaySpan(span, role, block.kind == BlockKind::kPreformatted);
    }
  }
  EndLine();
}

// Splits a span into white space, words and single wide characters.
void HelpLayout::Builder::LaySpan(const HelpSpan& span, FontRole role, bool keepSpaces) {
  const unsigned face = span.face | (span.link.empty() ? 0 : kUnderline);
  const int font = FontNumber(role, face);
  const std::wstring& text = span.text;
  for (size_t i = 0; i < text.size();) {
    size_t end = i + 1;
    if (text[i] == L' ') {
      while (end < text.size() && text[end] == L' ') ++end;
      PlaceSpace(text.substr(i, end - i), font, span.link, keepSpaces);
    } else {
      if (IsHighSurrogate(text[i]) && end < text.size()) ++end;
      if (!IsWide(text[i]))
        while (end < text.size() && text[end] != L' ' && !IsWide(text[end])) ++end;
      PlaceWord(text.substr(i, end - i), font, span.link);
    }
    i = end;
  }
}

void HelpLayout::Builder::PlaceSpace(const std::wstring& text, int font, const std::wstring& link, bool keep) {
  const int width = measure_.TextWidth(font, text);
  if (lineStart_ && keep) {
    AddToLine(text, width, font, link);  // the indentation of a preformatted line
    return;
  }
  if (lineStart_) return;
  pending_.text += text;
  pending_.width += width;
  pending_.font = font;
  pending_.link = link;
}

void HelpLayout::Builder::PlaceWord(const std::wstring& word, int font, const std::wstring& link) {
  const int width = measure_.TextWidth(font, word);
  if (!lineStart_ && x_ + pending_.width + width > right_) {
    EndLine();
    StartLine();
  }
  if (!lineStart_ || x_ + width <= right_) {
    if (!pending_.text.empty()) {
      const Space space = pending_;
      AddToLine(space.text, space.width, space.font, space.link);
    }
    AddToLine(word, width, font, link);
    lineStart_ = false;
    return;
  }
  // A word wider than the whole line is broken where the line ends.
  size_t taken = 1;
  while (taken < word.size() && x_ + measure_.TextWidth(font, word.substr(0, taken + 1)) <= right_) ++taken;
  if (IsHighSurrogate(word[taken - 1]) && taken < word.size()) ++taken;
  AddToLine(word.substr(0, taken), measure_.TextWidth(font, word.substr(0, taken)), font, link);
  lineStart_ = false;
  if (taken < word.size()) PlaceWord(word.substr(taken), font, link);
}

// Adds a word or a space at the end of the line. Each is a run of its own,
// drawn where it was measured: a font's widths of pieces need not add up to
// the width of the whole, and the space between words stays even.
void HelpLayout::Builder::AddToLine(const std::wstring& text, int width, int font, const std::wstring& link) {
  pending_ = Space();
  line_.runs.push_back(LaidRun{x_, 0, width, 0, font, text, link});
  x_ += width;
}

void HelpLayout::Builder::StartLine() {
  line_ = LaidLine();
  x_ = left_;
  pending_ = Space();
  lineStart_ = true;
}

// Puts the runs of the line on a common baseline and the line on the page.
void HelpLayout::Builder::EndLine() {
  if (line_.runs.empty()) return;
  int ascent = 0, descent = 0;
  for (const LaidRun& run : line_.runs) {
    ascent = std::max(ascent, measure_.Ascent(run.font));
    descent = std::max(descent, measure_.LineHeight(run.font) - measure_.Ascent(run.font));
  }
  line_.top = y_;
  line_.height = ascent + descent;
  for (LaidRun& run : line_.runs) {
    run.y = y_ + ascent - measure_.Ascent(run.font);
    run.height = measure_.LineHeight(run.font);
  }
  y_ += line_.height;
  layout_.lines_.push_back(std::move(line_));
  line_ = LaidLine();
}

HelpLayout::HelpLayout(const HelpDocument& document, HelpMeasure& measure, int width)
    : document_(document), width_(width) {
  Builder builder(*this, measure);
  lineStep_ = builder.BodyLineHeight();
  builder.Run();
}

int HelpLayout::AnchorTop(const std::wstring& id) const {
  const int block = document_.FindAnchor(id);
  if (block < 0) return -1;
  if (static_cast<size_t>(block) < document_.PageStart()) return 0;
  return std::max(0, blockTops_[static_cast<size_t>(block)] - lineStep_ / 2);
}

size_t HelpLayout::FirstLineBelow(int y) const {
  return static_cast<size_t>(std::partition_point(lines_.begin(), lines_.end(),
                                                  [y](const LaidLine& line) { return line.top + line.height <= y; }) -
                             lines_.begin());
}

const LaidRun* HelpLayout::LinkAt(int x, int y) const {
  const size_t i = FirstLineBelow(y);
  if (i >= lines_.size() || y < lines_[i].top) return nullptr;
  for (const LaidRun& run : lines_[i].runs)
    if (!run.link.empty() && x >= run.x && x < run.x + run.width) return &run;
  return nullptr;
}

}  // namespace helpfile
