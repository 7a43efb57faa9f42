#pragma once
// The study screen as the session sees it: the main window's rows, soft
// keys (or push buttons), canvas, status line and picture window, moved as
// the session asks.

#include <windows.h>

#include <string>
#include <vector>

#include "handheld/app/StudySession.h"

class CBrushmark;

class CSessionScreen : public CSessionView {
 public:
  explicit CSessionScreen(CBrushmark& main) : main_(main) {}

  void DeckOpened(CharsetKind kind, const std::wstring& title) override;
  void OpenFailed(const std::wstring& path) override;
  void FillRows(const CLessonEntry& card) override;
  void SetRowsShown(bool meaning, bool reading, bool kanji) override;
  void ShowKeys(SessionKeys keys) override;
  void ClearCanvas() override;
  void ShowResultPicture(const std::wstring& text, int picture) override;
  void HidePicture() override;
  void SetProgress(int right, int wrong, int total) override;
  void RedrawCard() override;
  void FocusKeyButton() override;
  bool TakeRowFocus(SessionRow row, bool forward) override;
  bool SaveFailed(const std::vector<std::wstring>& paths) override;

 private:
  HWND OwnerForMessages() const;

  CBrushmark& main_;
};
