#pragma once
// ComboJpnDisplay (window class "ComboJpnDisplay"): the reading row and the
// written-form row of a card. A CFlaggedJpnDisplay draws the row's glyphs;
// when they do not fit, a "..." button at the right opens the whole row in
// the full-text dialog. Tab, Up and Down move the focus between the display
// and the button before they leave the row through the main window.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "handheld/app/BaseWindow.h"
#include "handheld/ink/FlaggedJpnDisplay.h"
#include "handheld/text/GlyphFont.h"

class ComboJpnDisplay : public CBaseWindow {
 public:
  static constexpr wchar_t kClassName[] = L"ComboJpnDisplay";
  static constexpr int kMoreButtonId = 1040;

  // Creates the window as a child with a tab stop. The font and the
  // background stay the caller's.
  ComboJpnDisplay(int x, int y, int width, int height, HWND parent, HINSTANCE instance, CGlyphFont* font,
                  const StrokeFileNames& files, HBRUSH background, int align, int markHeight);
  ~ComboJpnDisplay() override;

  // The display's text and flags for a new card; the fit is judged again.
  // `flags` is the copy the caller made for the purpose.
  void SetTextAndFlags(const GlyphRow& text, std::vector<StrokeDataFlags> flags);
  // Hiding keeps the text; the display draws only its border.
  void SetShown(BOOL shown);
  BOOL IsShown() const { return m_shown; }
  void SetFont(CGlyphFont* font);
  CGlyphFont* GetFont() const { return m_font; }
  void SetAlignment(int align);
  void SetMarkHeight(int height);
  void SetLargeStrokes(BOOL flag);
  // Where the display looks for the stroke files.
  void SetDataFolders(const DataFolders& folders);
  // The stroke files of the open lesson's key space.
  void SetStrokeFileNames(const StrokeFileNames& files);
  // Focus to the display going forward (or when the button is hidden), else
  // to the button; returns 1.
  BOOL TakeFocus(BOOL forward);
  BOOL Fits() const { return m_fits; }
  // The whole row in the full-text dialog over the parent window; nothing
  // for an empty row.
  void OpenFullText();
  // The display's text as EUC bytes, ending in two NULs.
  std::string EucText() const;

  CFlaggedJpnDisplay* GetDisplay() const { return m_display.get(); }
  HWND GetMoreButton() const { return m_button; }
  HBRUSH GetBackground() const { return m_background; }
  int GetButtonWidth() const { return m_buttonWidth; }
  int GetGap() const { return m_gap; }

  void Redraw() override;
  LRESULT OnCreate(HWND hwnd) override;
  void OnSize(int left, int top, int right, int bottom) override;
  BOOL OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnSetFocus() override;

 private:
  bool ComputeFits() const;
  void Layout();
  // A new font or mark strip changes what fits.
  void RefitIfChanged();
  // Moves the focus inside the row; false when it cannot move there.
  bool MoveFocusInside(bool forward);

  std::unique_ptr<CFlaggedJpnDisplay> m_display;
  CGlyphFont* m_font = nullptr;  // not owned
  StrokeFileNames m_files;
  int m_align = TEXT_ALIGN_LEFT;
  int m_markHeight = 0;
  HWND m_button = nullptr;
  HBRUSH m_background = nullptr;  // not owned
  BOOL m_shown = TRUE;
  BOOL m_fits = TRUE;
  int m_buttonWidth = 0;
  int m_gap = 1;
};

// The reading and written-form rows' "..." button: the focus frame and the keys.
LRESULT CALLBACK CJDMoreButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
