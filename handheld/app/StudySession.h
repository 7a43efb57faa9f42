#pragma once
// The study screen's session without a window: which deck is open, which
// card is shown, whether its answer is revealed, the right and wrong counts
// of the progress line, and what each command, soft key and key does. The
// main window implements CSessionView and only moves its windows as told.

#include <memory>
#include <string>
#include <vector>

#include "handheld/app/LessonDeck.h"
#include "handheld/ink/StrokeData.h"
#include "handheld/ink/StrokeMarker.h"
#include "handheld/text/CharDecoder.h"

// The soft keys (or on-screen buttons) a session state offers.
enum class SessionKeys {
  kShow,        // a card is shown, answer hidden (bar 142; the Show button)
  kRightWrong,  // the answer is shown (bar 141; Right and Wrong)
  kRestart,     // the session is over (bar 143; Restart)
};

// The rows of a card, in the order the focus moves through them.
enum class SessionRow { kMeaning, kReading, kKanji };

// Result pictures (bitmaps of the program's resources).
constexpr int kResultPictureHigh = 210;  // 90% and more
constexpr int kResultPictureMiddle = 211;
constexpr int kResultPictureLow = 212;  // under 70%

// Keys the session answers (the platform's virtual-key codes).
constexpr int kSessionKeyTab = 0x09;
constexpr int kSessionKeyLeft = 0x25;
constexpr int kSessionKeyUp = 0x26;
constexpr int kSessionKeyRight = 0x27;
constexpr int kSessionKeyDown = 0x28;

// What the session asks of the study screen.
class CSessionView {
 public:
  virtual ~CSessionView() = default;
  // A new deck replaced the old one: load the fonts of `kind` (the program
  // may end there when neither font exists), caption "BMK - title", offer
  // Restart in the start menu, take the welcome text off the canvas.
  virtual void DeckOpened(CharsetKind kind, const std::wstring& title) = 0;
  // A lesson could not be opened; nothing changed.
  virtual void OpenFailed(const std::wstring& path) = 0;
  virtual void FillRows(const CLessonEntry& card) = 0;
  virtual void SetRowsShown(bool meaning, bool reading, bool kanji) = 0;
  virtual void ShowKeys(SessionKeys keys) = 0;
  virtual void ClearCanvas() = 0;
  virtual void ShowResultPicture(const std::wstring& text, int picture) = 0;
  virtual void HidePicture() = 0;
  // The progress line's counts; `total` is the session total.
  virtual void SetProgress(int right, int wrong, int total) = 0;
  // After every card shown (null when the session is over): the rows, the
  // canvas and the status line repaint.
  virtual void RedrawCard(CLessonEntry* card) = 0;
  virtual void FocusKeyButton() = 0;
  // False when the row has nothing to take the focus.
  virtual bool TakeRowFocus(SessionRow row, bool forward) = 0;
  // The weights could not be written to these state files (they stay in
  // memory): true to try again at once.
  virtual bool SaveFailed(const std::vector<std::wstring>& /*paths*/) { return false; }
};

// The options a session reads; the main window keeps them with its settings.
struct SessionOptions {
  bool random = true;
  bool meaning = true;
  bool reading = true;
  bool kanji = false;
  bool buttonDevice = false;  // on-screen buttons instead of soft keys
};

// Where the stroke data of opened lessons is looked up.
struct StrokeDataNames {
  StrokeSetNames jisGb{kJisGbStrokeSet};
  StrokeSetNames big5{kBig5StrokeSet};
  StrokeSetNames ksx1001{kKsStrokeSet};
  DataFolders folders;

  // The set a lesson of `kind` is keyed in; null when no set covers it.
  const StrokeSetNames* For(CharsetKind kind) const;
};

class CStudySession {
 public:
  CStudySession(CSessionView& view, CRandomGenerator& random = CRandomGenerator::Shared());
  ~CStudySession();
  CStudySession(const CStudySession&) = delete;
  CStudySession& operator=(const CStudySession&) = delete;

  void SetOptions(const SessionOptions& options) { options_ = options; }
  const SessionOptions& GetOptions() const { return options_; }
  void SetStrokeData(const StrokeDataNames& names) { strokes_ = names; }

  // Opens one lesson (titled by its name) or several (titled `multiTitle`)
  // as the new deck and starts a session in the current mode. The old
  // deck's weights are written before the new deck reads its state files,
  // so a lesson opened again sees its answers. When any file cannot be
  // read, nothing changes and the view is told which file; false then.
  bool Open(const std::vector<std::wstring>& paths, const std::wstring& multiTitle = L"Multi");
  // Writes the deck's weights and lets it go (the program is ending).
  void Close();
  // Writes the deck's weights; when a state file cannot be written the view
  // is told and may try again. False when they stay unwritten.
  bool SaveWeights();

  // Starts a session in `mode` (any value; unknown ones select as Normal).
  void SetMode(int mode);
  void StartSession();
  void NextCard();
  void ShowCard();
  void RevealRows(bool revealed);
  void OnShowAnswer();
  void OnRight();
  void OnWrong();
  void OnRestart();
  void CycleFocus(bool forward);
  // The key table; true when the key was handled.
  bool OnKeyDown(int key, bool shiftDown);
  // After the options changed: weighting on again (the deck keeps weights).
  void OptionsChanged();

  CStudyDeck* GetDeck() const { return deck_.get(); }
  CLessonEntry* GetCard() const { return card_; }
  bool IsRevealed() const { return revealed_; }
  int GetMode() const { return mode_; }
  void StoreMode(int mode) { mode_ = mode; }
  int GetFocusPosition() const { return focus_; }
  int GetRight() const { return right_; }
  int GetWrong() const { return wrong_; }
  int GetTotal() const { return deck_ ? deck_->GetTotal() : 0; }

  // The name a lesson path is shown by: its last "\" part up to its first ".".
  static std::wstring LessonName(const std::wstring& path);
  // right x 100 / answered in whole numbers; 100 when nothing was answered.
  static int ScorePercent(int right, int answered);
  // "right / answered (p%)" of the result picture.
  static std::wstring ResultText(int right, int answered);
  static int ResultPicture(int percent);

 private:
  void ShowResult();
  void UpdateProgress();

  CSessionView& view_;
  CRandomGenerator& random_;
  SessionOptions options_;
  StrokeDataNames strokes_;
  std::unique_ptr<CStudyDeck> deck_;
  CLessonEntry* card_ = nullptr;
  bool revealed_ = false;
  int mode_ = 0x78;
  int focus_ = 0;
  int right_ = 0;
  int wrong_ = 0;
};
