#pragma once
// The page of the help viewer: a child window that shows a help document
// (read by the viewer) as a formatted page (headings, paragraphs, lists, bold, links) and scrolls with
// the keys (Up, Down, Page Up, Page Down, Home, End), the scroll bar, the
// mouse wheel and stylus drags. A tap on a link to a place in the same file
// scrolls that place to the top; Escape closes the viewer that holds the
// page. The window's text is the page as plain
// text, for whoever reads windows rather than pixels.

#include <windows.h>

#include <memory>
#include <string>

#include "platform/helpfile/HelpDocument.h"
#include "platform/helpfile/HelpLayout.h"
#include "platform/pocketpc/HelpFonts.h"

namespace pocketpc {

class HelpPage {
 public:
  // Creates the page (window class "PocketPCHelpPage") as the child `id` of `parent`.
  static HWND Create(HWND parent, HINSTANCE instance, int id);
  // The page object of a page window, or null.
  static HelpPage* From(HWND hwnd);

  // Shows a help document at its top; false, leaving the page as it is,
  // when it is the one shown already.
  bool Show(helpfile::HelpDocument document);
  const helpfile::HelpDocument& Document() const { return document_; }

  // The scroll position: the page pixel at the window's top.
  int ScrollPosition() const { return scroll_; }

  // Draws the visible part of the page into `dc`, whose (0, 0) is the
  // client area's top left.
  void Paint(HDC dc, const RECT& client);

 private:
  struct Drag {
    bool down = false;
    bool moved = false;
    POINT start{};
    int startScroll = 0;
  };

  explicit HelpPage(HWND hwnd);
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void LayOut();
  int ClientHeight() const;
  int LargestScroll() const;
  void ScrollTo(int y);
  void UpdateScrollBar();
  void OnPaint();
  bool OnKey(WPARAM key);
  void OnScrollBar(WORD request);
  void OnButtonDown(POINT at);
  void OnMouseMove(POINT at);
  void OnButtonUp(POINT at);
  const helpfile::LaidRun* LinkAt(POINT at) const;
  void FollowLink(const std::wstring& id);

  HWND hwnd_;
  helpfile::HelpDocument document_;
  HelpFonts fonts_;
  std::unique_ptr<helpfile::HelpLayout> layout_;
  int scroll_ = 0;
  Drag drag_;
};

}  // namespace pocketpc
