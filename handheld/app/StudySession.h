#pragma once
// The study screen's session without a window: which deck is open, which
// card is shown, whether its answer is revealed, the right and wrong counts
// of the progress line, and what each command, soft key and key does. The
// main window implements CSessionView and only moves its windows as told.

#include <memory>
#include <string>
#include <vector>

#include "handheld/app/LessonDeck.h"
#include "handheld/app/SpacedQueue.h"
#include "handheld/app/StudyClock.h"
#include "handheld/app/StudyMode.h"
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

// What the canvas saw of the written form when Right was pressed.
enum class HandwritingVerdict {
  kNotJudged,      // nothing written, or feedback off
  kAllBlack,       // every judged stroke black
  kSomeRed,        // a judged stroke was red
  kSomeUnsure,     // none red, but a judged stroke was blue (unsure), so not every one black
  kTooFewStrokes,  // fewer strokes written than the characters have
};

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
  // Spaced mode: the verdict on the card's written form as the canvas judged it.
  virtual HandwritingVerdict HandwritingGrade() { return HandwritingVerdict::kNotJudged; }
  // Spaced mode's text for the status line ("Good: next in 4 days; 11 due,
  // 5 new"); empty when another mode starts.
  virtual void SetSpacedStatus(const std::wstring& /*text*/) {}
  // A lesson's spaced state file was damaged or written for another version
  // of the lesson: it was renamed to `aside` (empty when that failed, and
  // then told only once) and the lesson's schedule starts afresh.
  virtual void SpacedStateReset(const std::wstring& /*path*/, const std::wstring& /*aside*/,
                                const std::wstring& /*reason*/) {}
};

// The options a session reads; the main window keeps them with its settings.
struct SessionOptions {
  bool random = true;
  bool meaning = true;
  bool reading = true;
  bool kanji = false;
  bool buttonDevice = false;  // on-screen buttons instead of soft keys
  // Spaced mode: desired retention in hundredths (held to 70..97) and the
  // new cards each lesson may start a day.
  int retention = CSpacedScheduler::kDefaultRetention;
  int newPerDay = kDefaultNewPerDay;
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
  // The clock of Spaced mode (the computer's unless a test gives its own).
  void SetClock(CStudyClock& clock) { clock_ = &clock; }

  // Opens one lesson (titled by its name) or several (titled `multiTitle`)
  // as the new deck and starts a session in the current mode. The old
  // deck's weights are written before the new deck reads its state files,
  // so a lesson opened again sees its answers. When any file cannot be
  // read, nothing changes and the view is told which file; false then.
  bool Open(const std::vector<std::wstring>& paths, const std::wstring& multiTitle = L"Multi");
  // Writes the deck's weights and lets it go (the program is ending).
  void Close();
  // Writes the deck's weights, and in Spaced mode its spaced state files;
  // when a file cannot be written the view is told and may try again. False
  // when they stay unwritten.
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
  int GetTotal() const;

  // Spaced mode: true while its session runs; the states of every entry of
  // the deck, in deck order; cards due (and cards answered Again still to
  // come) and new cards left in the session, the card shown included.
  bool IsSpaced() const { return mode_ == MODE_SPACED && spacedLoaded_; }
  const std::vector<SpacedCard>& GetSpacedCards() const { return spacedCards_; }
  int GetDueLeft() const { return IsSpaced() ? spacedQueue_.DueLeft() : 0; }
  int GetNewLeft() const { return IsSpaced() ? spacedQueue_.NewLeft() : 0; }
  const std::wstring& GetSpacedStatus() const { return spacedStatus_; }
  // Wrong is Again; Right is Good, or Hard when the written form was hidden
  // and the canvas judged a stroke red or saw too few strokes.
  static SpacedGrade GradeAnswer(bool right, bool writtenHidden, HandwritingVerdict verdict);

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
  void LoadSpaced();
  bool SaveSpaced(std::vector<std::wstring>* failed);
  void StartSpaced();
  void AnswerSpaced(SpacedGrade grade);
  void ShowSpacedStatus();

  CSessionView& view_;
  CRandomGenerator& random_;
  SessionOptions options_;
  StrokeDataNames strokes_;
  std::unique_ptr<CStudyDeck> deck_;
  CLessonEntry* card_ = nullptr;
  bool revealed_ = false;
  int mode_ = MODE_NORMAL;
  int focus_ = 0;
  int right_ = 0;
  int wrong_ = 0;

  CStudyClock* clock_ = &CStudyClock::System();
  bool spacedLoaded_ = false;  // the deck's spaced states are read
  std::vector<SpacedCard> spacedCards_;
  std::vector<SpacedLesson> spacedLessons_;
  std::vector<std::wstring> spacedPaths_;  // one per lesson
  std::vector<CLessonEntry*> spacedEntries_;  // the deck's entries by index
  std::vector<std::wstring> spacedReported_;
  CSpacedQueue spacedQueue_;
  int spacedIndex_ = -1;  // the card shown
  int spacedTotal_ = 0;
  int spacedRetention_ = 0;  // what the queue was built with
  int spacedNewPerDay_ = 0;
  bool writtenHidden_ = false;  // the card was shown without its written form
  std::wstring spacedAnswer_;   // the last answer's grade and delay
  std::wstring spacedNext_;     // when cards come next, once the session is over
  std::wstring spacedStatus_;
};
