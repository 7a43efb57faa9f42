#pragma once
// CBrushmark: the study screen, the frame's only child. It owns every window
// of the screen (the three card rows, the canvas with its stroke feedback,
// the status line, the picture window, the key-forwarding button and, on
// button devices, four push buttons), the soft-key bars, the fonts of the
// open lesson and the deck; it lays them out for portrait and landscape
// screens and answers the commands of the keys, menus and buttons.

#include <windows.h>

#include <memory>
#include <string>

#include "handheld/app/BaseWindow.h"
#include "handheld/app/LessonDeck.h"
#include "handheld/app/MainLayout.h"
#include "handheld/app/SessionScreen.h"
#include "handheld/app/Settings.h"
#include "handheld/app/StudySession.h"
#include "handheld/ink/StrokeFeedback.h"
#include "handheld/ink/StrokeListener.h"
#include "platform/win32/ScopedHandles.h"

class CBMPTextWindow;
class CClearableDrawArea;
class ComboEditDisplay;
class ComboJpnDisplay;
class CFontSet;
class CGlyphFont;
class CStatusArea;
class CStrokeFeedback;

class CBrushmark : public CBaseWindow, public CStrokeListener, public CSessionScreenOwner {
 public:
  // The bars in the order the window keeps them.
  enum Bar { kEmptyBar, kBar140, kBar143, kBar141, kBar142, kBarCount };
  // The push buttons of button devices, in the order the window keeps them.
  enum Button { kRightButton, kWrongButton, kShowButton, kRestartButton, kButtonCount };

  static constexpr COLORREF kButtonColors[kButtonCount] = {RGB(0, 170, 0), RGB(170, 0, 0), RGB(85, 85, 204),
                                                           RGB(170, 0, 170)};

  CBrushmark();
  ~CBrushmark() override;

  using CBaseWindow::Create;
  HWND Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance);

  // The frame hands its commands and its help key on; the tests lay the
  // window out and ask for the push buttons' colours directly.
  void OnSize(int left, int top, int right, int bottom) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnHelp() override;
  HBRUSH OnCtlColorBtn(HDC dc, HWND control) override;

  // Opens one lesson file (a device path) as the new deck and starts a
  // session; a file that cannot be read changes nothing and is named in a
  // message.
  void OpenLesson(const std::wstring& path);
  // The Tips dialog at start-up when the tips setting is on.
  void ShowTipsIfEnabled();
  CStudySession& GetSession() { return *m_session; }

  // Shows `bar`, hides the one shown before (unless it is the same).
  void SwitchMenuBar(HWND bar) override;
  // The card being studied (not owned; null when none). The session screen
  // sets it for every card; the copies and the stroke feedback read it.
  void SetCurrentCard(CLessonEntry* card) override;
  void UseStrokeSet(CharsetKind kind) override;
  CLessonEntry* GetCurrentCard() const { return m_card; }

  HWND GetMenuBar(Bar which) const { return m_bars[which]; }
  HWND GetShownBar() const { return m_shownBar; }
  HMENU GetStartMenu() const { return m_startMenu; }
  const brushmark::StudySettings& GetSettings() const { return m_settings; }
  brushmark::StudySettings& GetSettings() { return m_settings; }
  bool IsButtonDevice() const { return m_buttonDevice; }
  HWND GetButton(Button which) const { return m_buttons[which]; }
  HWND GetKeyForwarder() const { return m_keyForwarder; }
  ComboEditDisplay* GetMeaningRow() const { return m_meaningRow.get(); }
  ComboJpnDisplay* GetReadingRow() const { return m_readingRow.get(); }
  ComboJpnDisplay* GetKanjiRow() const { return m_kanjiRow.get(); }
  CClearableDrawArea* GetCanvas() const { return m_canvas.get(); }
  CStatusArea* GetStatusArea() const { return m_status.get(); }
  CBMPTextWindow* GetPictureWindow() const { return m_picture.get(); }
  CStudyDeck* GetDeck() const { return m_session->GetDeck(); }
  HPEN GetOrangePen() const;
  // The canvas's strokes as judged for the current card (nothing judged
  // before the child windows exist).
  WritingSummary SummarizeWriting() const override;
  // The layout for the stored rectangle and the current settings.
  brushmark::MainLayout ComputeLayout() const;

 private:
  void Redraw() override;
  LRESULT OnCreate(HWND hwnd) override;
  void OnPaint(HDC dc) override;
  BOOL OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  HBRUSH OnCtlColorStatic(HDC dc, HWND control) override;
  HBRUSH OnCtlColorEdit(HDC dc, HWND control) override;
  BOOL OnDrawItem(UINT controlId, const DRAWITEMSTRUCT* item) override;
  // The canvas's notifications: the live pen, then the verdict.
  void OnStrokePoint(CStrokeNotifier* source, unsigned keys, int x, int y) override;
  void OnStrokeEnd(CStrokeNotifier* source, unsigned keys, int x, int y) override;

  void CreateMenuBars();
  void CreatePushButtons();
  void CreateRows();
  // Hands the windows the session moves to its screen.
  void AttachScreen();
  void LayOut();
  void DeleteDeck();
  // The Open command: the Open Lessons dialog, then one lesson or several
  // as one deck ("Multi").
  void OpenLessons();
  // The Options command: the dialog, then a new session when the mode
  // changed and a new layout when the canvas setting did.
  void ShowOptions();
  void SetMode(int mode);
  // Copies the current card's written form or reading (Shift-JIS) or its
  // meaning (Unicode) to the clipboard; nothing without a current card.
  void CopyCardToClipboard(UINT command);
  void ShowAbout();
  // Command 40012: reads the handed-over path now, opens it from a posted
  // command, so that the second copy's send returns at once.
  void TakeHandedOverPath();
  void OpenPendingLesson();
  // The settings the session reads, after they were loaded or changed.
  void SyncSessionOptions();
  // Hands the Feedback and Strict Strokes options and the card to the stroke feedback.
  void PrepareFeedback();
  int ButtonIndex(HWND control) const;

  HMENU m_startMenu = nullptr;  // bar 140's menu: Restart is greyed there until a lesson opens
  std::unique_ptr<ComboEditDisplay> m_meaningRow;
  HWND m_buttons[kButtonCount] = {};
  HWND m_bars[kBarCount] = {};
  HWND m_shownBar = nullptr;
  int m_baseUnitX = 0;
  int m_baseUnitY = 0;
  std::unique_ptr<ComboJpnDisplay> m_kanjiRow;
  std::unique_ptr<ComboJpnDisplay> m_readingRow;
  // The session and the screen it drives; the session owns the deck.
  std::unique_ptr<CSessionScreen> m_screen;
  std::unique_ptr<CStudySession> m_session;
  CLessonEntry* m_card = nullptr;
  // The large and the small font of the open lesson's kind (one object when
  // the kind has a single font).
  std::unique_ptr<CFontSet> m_fonts;
  std::unique_ptr<CClearableDrawArea> m_canvas;
  std::unique_ptr<CStatusArea> m_status;
  HWND m_keyForwarder = nullptr;
  std::unique_ptr<CBMPTextWindow> m_picture;
  brushmark::StudySettings m_settings;
  bool m_buttonDevice = false;
  win32::ScopedBrush m_faceBrush;
  win32::ScopedBrush m_whiteBrush;
  win32::ScopedBitmap m_paperBitmap;
  win32::ScopedBrush m_paperBrush;
  win32::ScopedBrush m_buttonBrushes[kButtonCount];
  // Judges the strokes and owns the orange live pen the canvas borrows.
  std::unique_ptr<CStrokeFeedback> m_feedback;
  // The lesson a second copy handed over, opened once its send has returned.
  std::wstring m_pendingOpen;
  bool m_pendingTooLong = false;
};
