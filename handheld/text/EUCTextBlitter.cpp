/*
 * Lays out and draws an EUC byte string. LayoutText keeps a pointer to the caller's text and has
 * EUCWordSplitter cut it into words. A ScreenMeasurer sizes each word, using the screen's drawing
 * context for single-byte runs and the font's cell size for glyphs. The splitter then places the
 * words inside the rectangle. DrawTextLine must follow LayoutText, since it draws the stored word
 * positions, and it passes each word that meets the clip box to DrawWord.
 */
#include "handheld/text/EUCTextBlitter.h"

#include <cstring>
#include <string>

#include "platform/pocketpc/DebugOutput.h"

namespace {

// Words as the screen's drawing context measures them.
class ScreenMeasurer : public TextMeasurer {
 public:
  // The screen context is held for the measurer's lifetime and released in the destructor; copying
  // is deleted so the context is released exactly once.
  explicit ScreenMeasurer(CGlyphFont* font) : font_(font), dc_(GetDC(nullptr)) {}
  ~ScreenMeasurer() override { ReleaseDC(nullptr, dc_); }
  ScreenMeasurer(const ScreenMeasurer&) = delete;
  ScreenMeasurer& operator=(const ScreenMeasurer&) = delete;

  void MeasureText(std::u16string_view text, int* width, int* height) override {
    // Each UTF-16 unit becomes one wchar_t, with no conversion between encodings.
    const std::wstring wide(text.begin(), text.end());
    RECT r = {0, 0, 1, 1};
    DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &r, DT_CALCRECT | DT_LEFT | DT_TOP | DT_NOPREFIX);
    *width = r.right - r.left;
    *height = r.bottom - r.top;
  }
  int GlyphWidth() override { return font_->GetWidth(); }
  int GlyphHeight() override { return font_->GetHeight(); }
  // The width of one space, which LayoutText hands to Place as the gap between words.
  int SpaceWidth() {
    int width = 0, height = 0;
    MeasureText(u" ", &width, &height);
    return width;
  }

 private:
  CGlyphFont* font_;
  HDC dc_;
};

}  // namespace

CEUCTextBlitter::~CEUCTextBlitter() = default;

int CEUCTextBlitter::LayoutText(const char* text, RECT* rect, unsigned flags) {
  if (!text || !m_font || !rect) return 0;
  m_text = text;
  // The length is capped at four times the splitter's buffer size, so a longer text is cut there.
  m_words.Split(std::string_view(text, strnlen(text, EUCWordSplitter::kBufferBytes * 4)));
  ScreenMeasurer measurer(m_font);
  m_words.Measure(measurer);
  TextRect area = {rect->left, rect->top, rect->right, rect->bottom};
  const int margin = m_words.Place(measurer.SpaceWidth(), area, flags);
  // The rect's bottom takes whatever Place left in area.bottom.
  rect->bottom = area.bottom;
  return margin;
}

void CEUCTextBlitter::DrawTextLine(HDC dc) {
  pocketpc::DebugOutput(L"CEUCTextBlitter::DrawTextLine\n");
  // Only the words that reach the area being painted are drawn: a long text
  // is mostly scrolled out of view.
  RECT clip;
  // Without a usable clip box, every word is drawn.
  const bool clipped = GetClipBox(dc, &clip) != NULLREGION && GetClipBox(dc, &clip) != ERROR;
  for (const TextWord& word : m_words.Words()) {
    const RECT r = {word.x, word.y, word.x + word.width, word.y + word.height};
    RECT common;
    if (clipped && !IntersectRect(&common, &r, &clip)) continue;
    DrawWord(dc, word);
  }
}

void CEUCTextBlitter::DrawWord(HDC dc, const TextWord& word) {
  pocketpc::DebugOutput(L"CEUCTextBlitter::DrawWord\n");
  // Single-byte runs use the font's background mode, or transparent when there is no font; the
  // context's previous mode is put back afterwards.
  if (word.kind == TEXT_WORD_PLATFORM) {
    const std::u16string_view chars = m_words.Chars(word);
    const std::wstring wide(chars.begin(), chars.end());
    const int oldMode = SetBkMode(dc, m_font ? m_font->GetBackgroundMode() : TRANSPARENT);
    RECT r = {word.x, word.y, word.x + word.width, word.y + word.height};
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, DT_LEFT | DT_TOP | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
    return;
  }
  if (!m_font) return;
  // Each glyph fills a square cell of the word's height and advances by that height; for a
  // 16-pixel word, glyph k = 2 starts at x + 32. The raster operation is swapped in and restored
  // around each glyph, so the font keeps the caller's setting.
  for (size_t k = 0; k < m_words.GlyphCount(word); ++k) {
    const DWORD previous = m_font->GetRasterOperation();
    m_font->SetRasterOperation(kGlyphSourceAnd);
    m_font->DrawGlyph(dc, word.x + static_cast<int>(k) * word.height, word.y, word.height, word.height,
                      m_words.Glyph(word, k), false);
    m_font->SetRasterOperation(previous);
  }
}
