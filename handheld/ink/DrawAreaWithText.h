#pragma once
// The drawing surface with a centred, word-wrapped text over it (window
// class "DrawAreaWithText"), such as the welcome text before a lesson opens.

#include <optional>
#include <string>

#include "handheld/ink/DrawArea.h"

class CDrawAreaWithText : public CDrawArea {
 public:
  // Left and right margins and top margin of the text.
  static constexpr int kTextSideMargin = 20;
  static constexpr int kTextTopMargin = 15;

  CDrawAreaWithText(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                    HBRUSH background = nullptr);

  // Keeps a copy of `text`; null removes the text. Shown at the next paint.
  void SetText(const wchar_t* text);
  const std::optional<std::wstring>& GetText() const { return text_; }

  void OnPaint(HDC dc) override;

 private:
  std::optional<std::wstring> text_;
};
