#pragma once
// The study screen as the session sees it: the rows, soft keys (or push
// buttons), canvas, status line and picture window that the main window
// creates and hands over once, moved as the session asks.

#include <windows.h>

#include <string>
#include <vector>

#include "handheld/app/StudySession.h"
#include "handheld/ink/StrokeFeedback.h"

class CBMPTextWindow;
class CClearableDrawArea;
class CFontSet;
class ComboEditDisplay;
class ComboJpnDisplay;
class CStatusArea;

// The windows the session moves; null where a window does not exist (before
// the main window creates them, or a push button on a soft-key device).
struct SessionWindows {
  HWND frame = nullptr;         // its caption names the lesson
  HWND main = nullptr;          // the study screen, owner of its messages
  HWND keyForwarder = nullptr;  // holds the focus between actions
  HMENU startMenu = nullptr;    // Restart is greyed there until a lesson opens
  // Soft-key devices: the bars of the three session states.
  HWND showBar = nullptr;
  HWND answerBar = nullptr;
  HWND doneBar = nullptr;
  // Button devices: the push buttons in place of the bars.
  bool buttonDevice = false;
  HWND showButton = nullptr;
  HWND rightButton = nullptr;
  HWND wrongButton = nullptr;
  HWND restartButton = nullptr;
  ComboEditDisplay* meaningRow = nullptr;
  ComboJpnDisplay* readingRow = nullptr;
  ComboJpnDisplay* kanjiRow = nullptr;
  CClearableDrawArea* canvas = nullptr;
  CStatusArea* status = nullptr;
  CBMPTextWindow* picture = nullptr;
  CFontSet* fonts = nullptr;  // the open lesson's fonts, handed to the rows
};

// What stays with the window that owns the screen: which soft-key bar is up,
// and the card that its copy commands and the stroke feedback read.
class CSessionScreenOwner {
 public:
  virtual void SwitchMenuBar(HWND bar) = 0;
  virtual void SetCurrentCard(CLessonEntry* card) = 0;
  // A lesson of `kind` opened: animate and judge from its key space's files.
  virtual void UseStrokeSet(CharsetKind kind) = 0;
  // The canvas's strokes as judged for the current card.
  virtual WritingSummary SummarizeWriting() const = 0;

 protected:
  ~CSessionScreenOwner() = default;
};

class CSessionScreen : public CSessionView {
 public:
  explicit CSessionScreen(CSessionScreenOwner& owner) : owner_(owner) {}

  // The windows, once the main window has created them.
  void Attach(const SessionWindows& windows) { windows_ = windows; }

  void DeckOpened(CharsetKind kind, const std::wstring& title) override;
  void OpenFailed(const std::wstring& path) override;
  void FillRows(const CLessonEntry& card) override;
  void SetRowsShown(bool meaning, bool reading, bool kanji) override;
  void ShowKeys(SessionKeys keys) override;
  void ClearCanvas() override;
  void ShowResultPicture(const std::wstring& text, int picture) override;
  void HidePicture() override;
  void SetProgress(int right, int wrong, int total) override;
  void RedrawCard(CLessonEntry* card) override;
  void FocusKeyButton() override;
  bool TakeRowFocus(SessionRow row, bool forward) override;
  bool SaveFailed(const std::vector<std::wstring>& paths) override;
  HandwritingVerdict HandwritingGrade() override;
  void SetSpacedStatus(const std::wstring& text) override;
  void SpacedStateReset(const std::wstring& path, const std::wstring& aside, const std::wstring& reason) override;

  // The grade's reading of what the canvas holds: an unsure (blue) stroke
  // is not black, so it counts as one the learner could not write surely.
  static HandwritingVerdict VerdictOf(const WritingSummary& summary);

 private:
  HWND OwnerForMessages() const;
  // Loads the fonts of `kind` and hands them to the rows; false when neither exists.
  bool LoadFonts(CharsetKind kind);
  // The picture over the rows and the canvas; the status line and the push
  // buttons stay above it, in sight and within reach.
  void RaisePicture();
  void RedrawRows();

  CSessionScreenOwner& owner_;
  SessionWindows windows_;
};
