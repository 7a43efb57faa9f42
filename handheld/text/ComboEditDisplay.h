#pragma once
// ComboEditDisplay (window class "ComboEditDisplay"): the meaning row of a
// card. A single-line edit shows the meaning as plain text; when it does not
// fit, a "..." button at the right opens the whole meaning in the full-text
// dialog. The edit is read-only: a card's answer is never changed by a stray
// key, while the edit still takes the focus and scrolls.

#include <windows.h>

#include <string>

#include "handheld/app/BaseWindow.h"
#include "handheld/text/GlyphFont.h"
#include "platform/win32/ScopedHandles.h"

class ComboEditDisplay : public CBaseWindow {
 public:
  static constexpr wchar_t kClassName[] = L"ComboEditDisplay";
  static constexpr int kEditId = 1000;
  static constexpr int kMoreButtonId = 1040;
  static constexpr size_t kMaxText = 1023;  // wide characters, without the NUL

  // Creates the window as a child with a tab stop. `font` is the full-text
  // font; `background` is painted behind the edit's text. Neither is owned.
  ComboEditDisplay(int x, int y, int width, int height, HWND parent, HINSTANCE instance, CGlyphFont* font,
                   HBRUSH background);
  ~ComboEditDisplay() override;

  void SetFont(CGlyphFont* font) { m_font = font; }
  CGlyphFont* GetFont() const { return m_font; }
  // Keeps up to 1023 characters; the edit shows them while the row is shown.
  void SetText(const wchar_t* text);
  const std::wstring& GetText() const { return m_text; }
  // Hiding keeps the text and shows an empty edit.
  void SetShown(BOOL shown);
  BOOL IsShown() const { return m_shown; }
  BOOL Fits() const { return m_fits; }
  // Focus to the "..." button when it is visible (1); else 0.
  BOOL TakeFocus();
  // The whole meaning in the full-text dialog over the parent window.
  void OpenFullText();

  HWND GetEdit() const { return m_edit; }
  HWND GetMoreButton() const { return m_button; }
  HBRUSH GetBackground() const { return m_background; }
  void SetBackground(HBRUSH background) { m_background = background; }
  int GetButtonWidth() const { return m_buttonWidth; }
  int GetGap() const { return m_gap; }

  LRESULT OnCreate(HWND hwnd) override;
  void OnPaint(HDC dc) override;
  void OnSize(int left, int top, int right, int bottom) override;
  BOOL OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnSetFocus() override;
  HBRUSH OnCtlColorStatic(HDC dc, HWND control) override;
  HBRUSH OnCtlColorEdit(HDC dc, HWND control) override;

  // The brush behind the edit's text for `dc`, its origin set so that a
  // 240-pixel pattern ends at the edit's right edge; null for none.
  HBRUSH EditBackground(HDC dc);

 private:
  bool ComputeFits() const;
  // Places the edit and the button; the edit is moved only when its width
  // changes unless `always`.
  void Layout(bool always);

  HWND m_edit = nullptr;
  HWND m_button = nullptr;
  HBRUSH m_background = nullptr;  // not owned
  BOOL m_shown = TRUE;
  BOOL m_fits = TRUE;
  std::wstring m_text;
  int m_buttonWidth = 0;
  int m_gap = 1;
  CGlyphFont* m_font = nullptr;  // not owned
  // The edit's font on the VGA screen (the device's system font); null where
  // the stock one is it.
  win32::ScopedFont m_editFont;
};

// The meaning row's edit: paints its text itself over the row's background.
LRESULT CALLBACK CEDEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The meaning row's "..." button: the focus frame and the keys.
LRESULT CALLBACK CEDMoreButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
