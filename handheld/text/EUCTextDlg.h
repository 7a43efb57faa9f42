#pragma once
// CEUCTextDlg: the full-screen "BMK Full Text" dialog (resource 127) that
// shows a card row's whole text wrapped and scrolling, over a
// CEUCWndScrollable, with soft-key bar 146 ("OK"). One such dialog exists at
// a time: EUCTextDlgProc reaches it through the current-dialog pointer. The
// dialog closes on OK and when it loses the activation.

#include <windows.h>

#include <memory>
#include <string>

#include "handheld/text/EUCWndScrollable.h"
#include "handheld/text/GlyphFont.h"

class CEUCTextDlg {
 public:
  static constexpr size_t kTitleLength = 350;  // wide characters, with the NUL

  CEUCTextDlg();
  virtual ~CEUCTextDlg();
  CEUCTextDlg(const CEUCTextDlg&) = delete;
  CEUCTextDlg& operator=(const CEUCTextDlg&) = delete;

  virtual void SetTitle(const wchar_t* title);                            // 0
  virtual void SetText(const char* bytes);                                 // 1
  virtual void SetFont(CGlyphFont* font);                                  // 2
  virtual void SetBackground(HBRUSH brush);                                // 3
  virtual INT_PTR DoModal(HWND parent, HINSTANCE instance);                // 4
  virtual BOOL OnClose(HWND dialog, WPARAM code);                          // 5
  virtual BOOL OnSize(HWND dialog);                                        // 6
  virtual BOOL OnWindowPosChanged(HWND dialog, WPARAM wParam, const WINDOWPOS* position);  // 7
  virtual void OnPaint(HWND dialog);                                       // 8
  virtual BOOL OnDestroy();                                                // 9
  virtual BOOL OnInitDialog(HWND dialog);                                  // 10
  virtual BOOL OnSetFocus();                                               // 11
  virtual BOOL OnSettingChange(HWND dialog);                               // 12

  static CEUCTextDlg* Current();
  static bool IsClosing();
  static void SetClosing(bool closing);

  const wchar_t* GetTitle() const { return m_title; }
  const std::string& GetText() const { return m_text; }
  CEUCWndScrollable* GetScrollable() const { return m_scrollable.get(); }
  HWND GetDialog() const { return m_dialog; }
  HWND GetMenuBar() const { return m_menuBar; }

  // Set by the dialog procedure: the dialog window and its soft-key bar.
  void SetDialog(HWND dialog) { m_dialog = dialog; }
  void SetMenuBar(HWND bar) { m_menuBar = bar; }

 private:
  wchar_t m_title[kTitleLength] = L"Text";
  CGlyphFont* m_font = nullptr;  // not owned
  HBRUSH m_background = nullptr;  // not owned
  std::string m_text;
  std::unique_ptr<CEUCWndScrollable> m_scrollable;
  HINSTANCE m_instance = nullptr;
  HWND m_dialog = nullptr;
  HWND m_menuBar = nullptr;
};

INT_PTR CALLBACK EUCTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// What a card row does for its "..." button: the full-text dialog with the
// title "BMK Full Text", the row's font, background and EUC text, modal over
// `parent`; the focus goes back where it was and the parent is updated.
// Nothing happens for an empty text or while another full-text dialog is open.
void ShowFullText(HWND parent, HINSTANCE instance, CGlyphFont* font, HBRUSH background, const std::string& eucBytes);
