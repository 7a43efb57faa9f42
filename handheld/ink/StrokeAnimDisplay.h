#pragma once
// CStrokeAnimDisplay: the character display with a highlight moved by Left
// and Right, and the stroke-order animation of a tapped character (or of the
// highlighted one on the action key), slower the longer it was held.

#include <windows.h>

#include <optional>
#include <string>

#include "handheld/ink/AnimationPacer.h"
#include "handheld/ink/JpnDisplay.h"
#include "handheld/ink/StrokeData.h"

// The four stroke files (strings 40176, 40177, 40174, 40175).
struct StrokeFileNames {
  std::wstring smallData = L"strokes.dat";
  std::wstring smallIndex = L"strokes.ind";
  std::wstring largeData = L"lgstrokes.dat";
  std::wstring largeIndex = L"lgstrokes.ind";
};

class CStrokeAnimDisplay : public CJpnDisplay {
 public:
  static constexpr size_t kMaxFileName = 350;  // wide characters, with the terminator
  static constexpr WPARAM kActionKey = 0x29;   // the device's action key, beside Return
  static constexpr int kLargeGrid = 24;
  static constexpr int kStrokePauseSteps = 15;

  void SetText(const GlyphRow& text) override;
  virtual void AnimateChar(int index, int period);                                          // slot 33
  virtual void PlayStrokes(const std::wstring& key, const RECT& cell, int period, BOOL large);  // slot 34

  void SetLargeStrokes(BOOL flag) { m_largeStrokes = flag; }
  BOOL GetLargeStrokes() const { return m_largeStrokes; }
  int GetSelection() const { return m_selection; }
  int GetSavedSelection() const { return m_savedSelection; }
  const StrokeFileNames& GetStrokeFileNames() const { return m_files; }
  // The files of another lesson's key space.
  void SetStrokeFileNames(const StrokeFileNames& files);

  // Where the stroke files are looked for; the program's data folder list
  // unless set.
  void SetDataFolders(const DataFolders& folders) { m_folders = folders; }
  // The clock of the animation (not owned); the real one unless set.
  void SetPacer(CAnimationPacer* pacer) { m_pacer = pacer ? pacer : &DefaultAnimationPacer(); }

  // The animation period of a press that started at the last stylus-down or
  // action-key-down and ends now.
  int PressPeriod();
  // Scrolls the row so that character `index` lies inside the window.
  void EnsureCharVisible(int index);
  // The cell of character `index` as the animation paints it.
  RECT AnimationCell(int index);

  BOOL OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  BOOL OnKeyUp(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(WPARAM keys, int x, int y) override;
  void OnLButtonUp(WPARAM keys, int x, int y) override;
  BOOL OnSetFocus() override;
  BOOL OnKillFocus() override;

 protected:
  CStrokeAnimDisplay(CGlyphFont* font, const StrokeFileNames& files, int align, int markHeight);
  void DrawRowText(HDC dc, const RECT& client) override;
  const DataFolders& Folders() const;

  int m_selection = -1;
  int m_savedSelection = -1;
  DWORD m_pressTime = 0;
  BOOL m_pressed = FALSE;
  BOOL m_largeStrokes = TRUE;
  BOOL m_focusReset = TRUE;
  StrokeFileNames m_files;

 private:
  void StartPress();
  // In-place drawing over the cell; false when the files lack the character.
  bool PlaySmallInPlace(uint32_t key, const RECT& cell, int period);
  bool PlayLargeInPlace(uint32_t key, const RECT& cell, int period);
  // The popup; false when the files lack the character.
  bool PlayInPopup(uint32_t key, const std::wstring& index, const std::wstring& data, bool large, int step);
  RECT VisibleArea() const;

  std::optional<DataFolders> m_folders;
  CAnimationPacer* m_pacer = &DefaultAnimationPacer();
};
