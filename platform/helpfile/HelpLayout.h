#pragma once
// Sets a HelpDocument on a page of a given width: words wrapped into lines,
// space between blocks, list items indented behind their markers. The page
// is measured through HelpMeasure, so the same layout serves the viewer's
// fonts and the tests' fixed-width ones. Coordinates are page pixels, y
// growing downwards from the top of the page.

#include <memory>
#include <string>
#include <vector>

#include "platform/helpfile/HelpDocument.h"

namespace helpfile {

// The fonts of a page: a role and the face bits of HelpSpan, plus an
// underline for links. A font's number is role * 8 + face.
enum class FontRole { kBody, kHeading1, kHeading2, kHeading3, kCode };
constexpr unsigned kUnderline = 4;
constexpr int kFontCount = 5 * 8;
constexpr int FontNumber(FontRole role, unsigned face) { return static_cast<int>(role) * 8 + static_cast<int>(face & 7); }
constexpr FontRole RoleOf(int font) { return static_cast<FontRole>(font / 8); }
constexpr unsigned FaceOf(int font) { return static_cast<unsigned>(font % 8); }

class HelpMeasure {
 public:
  virtual ~HelpMeasure() = default;
  virtual int TextWidth(int font, const std::wstring& text) = 0;
  virtual int Ascent(int font) = 0;
  virtual int LineHeight(int font) = 0;
};

// A word, a space or a list marker on a line; `y` is the top of its text.
struct LaidRun {
  int x = 0, y = 0, width = 0, height = 0;
  int font = 0;
  std::wstring text;
  std::wstring link;  // the id a link leads to; empty for plain text and markers
};

struct LaidLine {
  int top = 0, height = 0;
  std::vector<LaidRun> runs;
};

class HelpLayout {
 public:
  HelpLayout(const HelpDocument& document, HelpMeasure& measure, int width);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<LaidLine>& Lines() const { return lines_; }

  // The height of a line of body text: the step of a key or wheel scroll.
  int LineStep() const { return lineStep_; }

  // Where the page shows the block an anchor names: the scroll position
  // that puts it at the top of the window (0 for the start); -1 for an id
  // the document does not have.
  int AnchorTop(const std::wstring& id) const;

  // The link under a page point, or null.
  const LaidRun* LinkAt(int x, int y) const;

  // The first line that ends below `y`.
  size_t FirstLineBelow(int y) const;

 private:
  class Builder;

  const HelpDocument& document_;
  int width_;
  int height_ = 0;
  int lineStep_ = 0;
  std::vector<LaidLine> lines_;
  std::vector<int> blockTops_;  // per block of the document
};

}  // namespace helpfile
