#pragma once
// CEUCTextBlitter: cuts an EUC byte string into words (EUCWordSplitter),
// measures them with the screen's drawing context and the font, wraps them
// into a rectangle and draws them: runs of single-byte text with the
// platform's text drawing, double-byte characters glyph by glyph.

#include <windows.h>

#include "handheld/text/EUCWordSplitter.h"
#include "handheld/text/GlyphFont.h"

class CEUCTextBlitter {
 public:
  CEUCTextBlitter() = default;
  CEUCTextBlitter(const CEUCTextBlitter&) = delete;
  CEUCTextBlitter& operator=(const CEUCTextBlitter&) = delete;
  virtual ~CEUCTextBlitter();                                   // 0
  virtual void DrawTextLine(HDC dc);                            // 1
  virtual void DrawWord(HDC dc, const TextWord& word);          // 2

  void SetFont(CGlyphFont* font) { m_font = font; }
  CGlyphFont* GetFont() const { return m_font; }
  // Splits, measures and places `text` in `rect`: flag 1 stores the words'
  // positions, flag 2 writes the text's bottom into rect. Nothing happens
  // without a text or a font (0 is returned); else returns the margin.
  int LayoutText(const char* text, RECT* rect, unsigned flags);

  const EUCWordSplitter& Words() const { return m_words; }
  const char* GetLaidOutText() const { return m_text; }

 private:
  CGlyphFont* m_font = nullptr;  // not owned
  EUCWordSplitter m_words;
  const char* m_text = nullptr;  // not owned
};
