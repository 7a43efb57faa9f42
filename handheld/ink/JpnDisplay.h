#pragma once
// CJpnDisplay (window class "JpnDisplay"): a single line of lesson characters
// drawn by a glyph font, scrolled sideways by dragging when it is wider than
// the window. CStrokeAnimDisplay adds the highlight, taps and the stroke-order
// animation; CFlaggedJpnDisplay, the one the card rows use, adds the marks.

#include <windows.h>

#include "handheld/app/BaseWindow.h"
#include "handheld/text/GlyphCode.h"
#include "handheld/text/GlyphFont.h"
#include "platform/win32/ScopedHandles.h"

class CJpnDisplay : public CBaseWindow {
 public:
  static constexpr wchar_t kClassName[] = L"JpnDisplay";
  // A stylus that moves more than this many pixels sideways drags the row
  // instead of tapping a character.
  static constexpr int kDragThreshold = 3;

  ~CJpnDisplay() override;

  virtual void SetText(const GlyphRow& text);  // slot 32

  // Stored only; the owner repaints.
  void SetFont(CGlyphFont* font);
  void SetAlignment(int align) { m_align = align; }
  void SetMarkHeight(int pixels) { m_markHeight = pixels; }
  // While hidden, only the border is drawn and the stylus and action keys are ignored.
  void SetShown(BOOL shown) { m_shown = shown; }

  BOOL IsShown() const { return m_shown; }
  const GlyphRow& GetText() const { return m_text; }
  CGlyphFont* GetFont() const { return m_font; }
  int GetAlignment() const { return m_align; }
  int GetMarkHeight() const { return m_markHeight; }
  int GetScrollOffset() const { return m_scrollOffset; }
  int GetMinScrollOffset() const { return m_minScrollOffset; }
  // The alignment the row is drawn, tapped, animated and kept in view with:
  // a centred row too wide for the window is drawn from the scroll origin
  // like a left one, so that a drag or the highlight can move it.
  int RowAlignment() const;

  void OnPaint(HDC dc) override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnSize(int left, int top, int right, int bottom) override;
  BOOL OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  void OnMouseMove(WPARAM keys, int x, int y) override;
  void OnDestroy() override;

 protected:
  CJpnDisplay(CGlyphFont* font, int align, int markHeight);
  // Creates the window; called by the class that is constructed, so that
  // creation messages reach its handlers.
  void CreateDisplay(int x, int y, int width, int height, HWND parent, HINSTANCE instance, DWORD style,
                     HBRUSH background);

  SIZE ClientSize() const;
  // Draws the row; derived displays add the highlight and the marks.
  virtual void DrawRowText(HDC dc, const RECT& client);
  // Tab, Up and Down go to the parent as the same key-down message.
  bool PassNavigationKey(WPARAM key, LPARAM lParam);
  void RecomputeMinScroll();
  void ClampScroll();

  BOOL m_shown = TRUE;
  GlyphRow m_text;
  CGlyphFont* m_font = nullptr;  // not owned
  HBRUSH m_background = nullptr;  // not owned; null for the class's white
  win32::ScopedRegion m_clip;
  int m_align = TEXT_ALIGN_LEFT;
  int m_markHeight = 0;
  int m_lastDragX = -1;
  int m_scrollOffset = 0;  // 0 or negative
  int m_dragTotal = 0;
  int m_minScrollOffset = 0;

 private:
  void RebuildClip();
};
