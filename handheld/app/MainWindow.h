#pragma once
// CBrushmark: the study screen, the frame's only child. For now it holds
// what the frame needs: its window sized to the frame, the soft-key bars,
// the settings (loaded when it creates its children, saved when the object
// goes) and the commands the frame forwards; the rows, canvas, deck and
// dialogs join it with their own parts.

#include <windows.h>

#include <string>

#include "handheld/app/BaseWindow.h"
#include "handheld/app/Settings.h"
#include "platform/win32/ScopedHandles.h"

class CBrushmark : public CBaseWindow {
 public:
  // The bars in the order the window keeps them.
  enum Bar { kEmptyBar, kBar140, kBar143, kBar141, kBar142, kBarCount };

  CBrushmark();
  ~CBrushmark() override;

  using CBaseWindow::Create;
  HWND Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance);

  LRESULT OnCreate(HWND hwnd) override;
  void OnPaint(HDC dc) override;
  void OnSize(int left, int top, int right, int bottom) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  void OnHelp() override;

  // Opens one lesson file (a device path). For now: a file that cannot be
  // read changes nothing; otherwise the frame's caption names the lesson
  // and Restart is offered.
  void OpenLesson(const std::wstring& path);
  // The Tips dialog at start-up when the tips setting is on.
  void ShowTipsIfEnabled();
  // Shows `bar`, hides the one shown before (unless it is the same).
  void SwitchMenuBar(HWND bar);

  HWND GetMenuBar(Bar which) const { return m_bars[which]; }
  HWND GetShownBar() const { return m_shownBar; }
  HMENU GetStartMenu() const { return m_startMenu; }
  const brushmark::StudySettings& GetSettings() const { return m_settings; }
  brushmark::StudySettings& GetSettings() { return m_settings; }
  bool IsButtonDevice() const { return m_buttonDevice; }

 private:
  void CreateMenuBars();

  HMENU m_startMenu = nullptr;  // bar 140's menu: Restart is greyed there until a lesson opens
  HWND m_bars[kBarCount] = {};
  HWND m_shownBar = nullptr;
  HWND m_previousBar = nullptr;
  brushmark::StudySettings m_settings;
  bool m_buttonDevice = false;
  win32::ScopedBrush m_faceBrush;
  int m_charsetKind = 3000;  // no font set loaded yet
};
