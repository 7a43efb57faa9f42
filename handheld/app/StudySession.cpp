/*
 * Runs a study session between a CStudyDeck and a CSessionView. Open checks the files, saves the
 * old deck's state, builds and installs the new deck, then reapplies the mode. SetMode selects
 * cards and starts a session; NextCard and ShowCard draw and display each card. The answer
 * handlers move on through card_ and revealed_. In Spaced mode, per-lesson spaced states are
 * loaded beside each state file, a queue is built from the clock, and answers are graded into it.
 * SaveWeights writes deck weights and changed spaced files together, and retries while the view
 * asks to.
 */
#include "handheld/app/StudySession.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "handheld/app/SpacedStateFile.h"
#include "handheld/app/StateFile.h"
#include "handheld/app/StudyMode.h"
#include "handheld/ink/StrokeMarker.h"
#include "platform/fileio/CoreFile.h"

const StrokeSetNames* StrokeDataNames::For(CharsetKind kind) const {
  switch (StrokeKeySpaceFor(kind)) {
    case StrokeKeySpace::kJisGb: return &jisGb;
    case StrokeKeySpace::kBig5: return &big5;
    case StrokeKeySpace::kKsx1001: return &ksx1001;
    // Charsets with no stroke set give null.
    default: return nullptr;
  }
}

CStudySession::CStudySession(CSessionView& view, CRandomGenerator& random) : view_(view), random_(random) {}

CStudySession::~CStudySession() = default;

bool CStudySession::Open(const std::vector<std::wstring>& paths, const std::wstring& multiTitle) {
  if (paths.empty()) return false;
  // Every file is tried before anything changes: one that cannot be read
  // leaves the old deck, its session and its weights as they were.
  for (const std::wstring& path : paths) {
    fileio::CoreFile file;
    // Files are only opened here to test them; nothing has been saved or replaced yet.
    if (!file.OpenRead(path)) {
      view_.OpenFailed(path);
      return false;
    }
  }
  // The old weights go to disk before the new deck reads its state files,
  // so a lesson opened again starts from its own last answers; when they
  // cannot be written the old deck stays, its answers with it.
  if (!SaveWeights()) return false;

  auto deck = std::make_unique<CStudyDeck>(paths[0], StatePathFor(paths[0]), 0, random_);
  // The new deck is dropped and the old one stays, its state already written above.
  if (deck->OutOfMemory()) {
    view_.OpenFailed(paths[0]);
    return false;
  }
  for (size_t i = 1; i < paths.size(); ++i) {
    deck->AddFile(paths[i], StatePathFor(paths[i]));
    if (deck->OutOfMemory()) {
      view_.OpenFailed(paths[i]);
      return false;
    }
  }

  // The first file decides the charset and the stroke data for the whole deck.
  const CharsetKind kind = GetCharsetFromFileName(paths[0]);
  MarkStrokeData(*deck, strokes_.For(kind), strokes_.folders);

  // The old deck lives until Open returns, after the new one is in place.
  std::unique_ptr<CStudyDeck> old = std::move(deck_);
  deck_ = std::move(deck);
  card_ = nullptr;
  right_ = wrong_ = 0;
  // The old deck's spaced states were written with its weights.
  spacedLoaded_ = false;
  spacedCards_.clear();
  spacedLessons_.clear();
  spacedPaths_.clear();
  spacedEntries_.clear();
  // Detached so the queue holds no pointers into the vectors just cleared.
  spacedQueue_.Attach(nullptr, nullptr);
  view_.DeckOpened(kind, paths.size() == 1 ? LessonName(paths[0]) : multiTitle);
  deck_->SetWeighting(true);
  // Reapplies the current mode to the new deck, which loads spaced state if needed and starts a
  // session.
  SetMode(mode_);
  return true;
}

bool CStudySession::SaveWeights() {
  if (!deck_) return true;
  // Retries for as long as the view's SaveFailed returns true; a refusal makes the save report
  // failure.
  for (;;) {
    std::vector<std::wstring> failed;
    // A deck without sound weights (it ran out of memory) writes nothing and
    // has nothing to lose.
    const bool weights = deck_->SaveState(&failed) || failed.empty();
    // Spaced failures are added to the same list, so one report names every file.
    const bool spaced = SaveSpaced(&failed);
    if (weights && spaced) return true;
    if (!view_.SaveFailed(failed)) return false;
  }
}

void CStudySession::Close() {
  // The deck is dropped whether or not the save succeeded.
  SaveWeights();
  deck_.reset();
  card_ = nullptr;
}

void CStudySession::SetMode(int mode) {
  mode_ = mode;
  if (!deck_) return;
  // Loaded once per deck, because Open clears spacedLoaded_.
  if (mode == MODE_SPACED && !spacedLoaded_) LoadSpaced();
  SelectCardsForMode(*deck_, mode);
  StartSession();
}

void CStudySession::StartSession() {
  if (!deck_) return;
  view_.HidePicture();
  deck_->Restart();
  right_ = wrong_ = 0;
  view_.ClearCanvas();
  if (IsSpaced()) {
    StartSpaced();
  } else if (!spacedStatus_.empty()) {
    spacedStatus_.clear();
    view_.SetSpacedStatus(spacedStatus_);
  }
  NextCard();
}

void CStudySession::NextCard() {
  if (!deck_) return;
  if (IsSpaced()) {
    // A negative or out-of-range index gives no card, which ends the session.
    spacedIndex_ = spacedQueue_.Next(clock_->NowMinutes());
    card_ = spacedIndex_ >= 0 && static_cast<size_t>(spacedIndex_) < spacedEntries_.size()
                ? spacedEntries_[static_cast<size_t>(spacedIndex_)]
                : nullptr;
  } else {
    card_ = deck_->Next(options_.random);
  }
  revealed_ = false;
  view_.ClearCanvas();
  focus_ = 0;
  ShowCard();
  view_.FocusKeyButton();
}

void CStudySession::ShowCard() {
  if (card_) {
    RevealRows(false);
    // Remembers whether the kanji row was hidden, which GradeAnswer later uses.
    writtenHidden_ = !options_.kanji;
    view_.FillRows(*card_);
    view_.ShowKeys(SessionKeys::kShow);
  } else {
    if (IsSpaced()) {
      // One look over the deck for both the result and the status line.
      const int64_t today = spacedQueue_.Today();
      spacedNext_ = SpacedNextText(
          SpacedNextStudyDay(spacedCards_, spacedLessons_, today, spacedQueue_.OffsetMinutes(), spacedNewPerDay_),
          today);
    }
    view_.SetRowsShown(false, false, false);
    view_.ShowKeys(SessionKeys::kRestart);
    ShowResult();
  }
  view_.FocusKeyButton();
  UpdateProgress();
  if (IsSpaced()) ShowSpacedStatus();
  view_.RedrawCard(card_);
}

void CStudySession::RevealRows(bool revealed) {
  // The meaning row also needs a card; the reading and kanji rows follow the answer or their
  // options.
  view_.SetRowsShown((revealed || options_.meaning) && card_ != nullptr, revealed || options_.reading,
                     revealed || options_.kanji);
  revealed_ = revealed;
}

void CStudySession::OnShowAnswer() {
  view_.ShowKeys(SessionKeys::kRightWrong);
  RevealRows(true);
  view_.FocusKeyButton();
}

// A Right or Wrong without a card (the session is over) would count an
// answer for nothing; it is ignored.
void CStudySession::OnRight() {
  if (!deck_ || !card_) return;
  deck_->MarkRight(card_);
  ++right_;
  // A right answer is graded from the hidden-writing flag and the handwriting verdict.
  if (IsSpaced()) AnswerSpaced(GradeAnswer(true, writtenHidden_, view_.HandwritingGrade()));
  NextCard();
}

void CStudySession::OnWrong() {
  if (!deck_ || !card_) return;
  deck_->MarkWrong(card_);
  ++wrong_;
  if (IsSpaced()) AnswerSpaced(SpacedGrade::kAgain);
  NextCard();
}

void CStudySession::OnRestart() {
  if (!deck_) return;
  StartSession();
  // Button devices show the first card of a new session with its answer.
  if (options_.buttonDevice && card_) {
    view_.ShowKeys(SessionKeys::kRightWrong);
    RevealRows(true);
    writtenHidden_ = false;
  }
}

void CStudySession::CycleFocus(bool forward) {
  // Positions wrap in 0 to 3: backward from 0 gives 3, and forward from 3 gives 4 % 4 = 0.
  int position = forward ? focus_ + 1 : (focus_ <= 0 ? 3 : focus_ - 1);
  position %= 4;
  switch (position) {
    case 0: view_.FocusKeyButton(); break;
    case 1:
      // When the meaning row cannot take focus, forward moves on to the reading row and backward
      // returns to the key button.
      if (!view_.TakeRowFocus(SessionRow::kMeaning, forward)) {
        if (forward) {
          view_.TakeRowFocus(SessionRow::kReading, forward);
          position = 2;
        } else {
          view_.FocusKeyButton();
          position = 0;
        }
      }
      break;
    case 2: view_.TakeRowFocus(SessionRow::kReading, forward); break;
    default: view_.TakeRowFocus(SessionRow::kKanji, forward); break;
  }
  focus_ = position;
}

bool CStudySession::OnKeyDown(int key, bool shiftDown) {
  if (!deck_) return false;
  switch (key) {
    case kSessionKeyLeft:
    case kSessionKeyRight:
      // With no card a new session starts; with the answer hidden it is shown; once shown, Left
      // answers right and Right answers wrong.
      if (!card_) {
        StartSession();
      } else if (!revealed_) {
        OnShowAnswer();
      } else if (key == kSessionKeyLeft) {
        OnRight();
      } else {
        OnWrong();
      }
      return true;
    case kSessionKeyUp:
    case kSessionKeyDown:
    case kSessionKeyTab:
      // Focus keys do nothing on the result screen.
      if (!card_) return false;
      CycleFocus(key == kSessionKeyDown || (key == kSessionKeyTab && shiftDown));
      return true;
    default: return false;
  }
}

void CStudySession::OptionsChanged() {
  if (deck_) deck_->SetWeighting(true);
  // Another retention or limit asks for another queue.
  if (IsSpaced() && (options_.retention != spacedRetention_ || options_.newPerDay != spacedNewPerDay_))
    StartSession();
}

int CStudySession::GetTotal() const {
  // In Spaced mode the total is the queue's due and new counts taken when it was built.
  if (IsSpaced()) return spacedTotal_;
  return deck_ ? deck_->GetTotal() : 0;
}

void CStudySession::ShowResult() {
  const int right = deck_ ? deck_->GetRight() : 0;
  const int answered = deck_ ? deck_->GetAnswered() : 0;
  // A spaced session with no answers shows the next-due text and the high picture instead of a
  // score.
  if (IsSpaced() && answered == 0) {
    view_.ShowResultPicture(spacedNext_.empty() ? L"Nothing due." : L"Nothing due. " + spacedNext_,
                            kResultPictureHigh);
    return;
  }
  view_.ShowResultPicture(ResultText(right, answered), ResultPicture(ScorePercent(right, answered)));
}

void CStudySession::UpdateProgress() { view_.SetProgress(right_, wrong_, GetTotal()); }

SpacedGrade CStudySession::GradeAnswer(bool right, bool writtenHidden, HandwritingVerdict verdict) {
  // A wrong answer is always Again.
  if (!right) return SpacedGrade::kAgain;
  // Known, but not how to write it.
  if (writtenHidden && (verdict == HandwritingVerdict::kSomeRed || verdict == HandwritingVerdict::kSomeUnsure ||
                        verdict == HandwritingVerdict::kTooFewStrokes))
    return SpacedGrade::kHard;
  return SpacedGrade::kGood;
}

void CStudySession::LoadSpaced() {
  spacedCards_.clear();
  spacedLessons_.clear();
  spacedPaths_.clear();
  const size_t suffix = std::char_traits<wchar_t>::length(L".st");
  for (const CStateFile& state : deck_->GetStateFiles()) {
    // The lesson's path is its weights' path without ".st".
    const std::wstring lessonPath =
        state.path.substr(0, state.path.size() >= suffix ? state.path.size() - suffix : 0);
    const std::wstring path = SpacedStatePathFor(lessonPath);
    SpacedFileImage image;
    const SpacedLoadResult result = LoadSpacedStateFile(path, state.count, options_.retention, image);
    if (result.outcome == SpacedLoadResult::Outcome::kDamaged ||
        result.outcome == SpacedLoadResult::Outcome::kMismatch) {
      // Kept for whoever wants to look; the next save would write over it.
      const std::wstring aside = SpacedAsidePathFor(path);
      // Damaged or mismatched files are moved aside before the lesson's cards are taken from the
      // image.
      const bool moved = fileio::ReplaceFileWith(path, aside);
      // A file moved aside cannot be found again; one that stayed is told of once.
      bool told = false;
      // A moved file is always reported, with its new path. One that could not be moved is
      // reported the first time only, with an empty aside path.
      for (const std::wstring& reported : spacedReported_) told = told || reported == path;
      if (!moved && !told) spacedReported_.push_back(path);
      if (moved || !told)
        view_.SpacedStateReset(path, moved ? aside : std::wstring(), DescribeSpacedLoad(result, state.count));
    }
    SpacedLesson lesson;
    // Lessons sit contiguously in spacedCards_, in the deck's state-file order; `first` is each
    // lesson's offset.
    lesson.first = static_cast<int>(spacedCards_.size());
    lesson.count = state.count;
    lesson.newDay = image.newDay;
    lesson.newCount = image.newCount;
    spacedLessons_.push_back(lesson);
    spacedPaths_.push_back(path);
    spacedCards_.insert(spacedCards_.end(), image.cards.begin(), image.cards.end());
  }
  // Emptied so StartSpaced refills the entry pointers from the new deck.
  spacedEntries_.clear();
  spacedLoaded_ = true;
}

bool CStudySession::SaveSpaced(std::vector<std::wstring>* failed) {
  // Spaced state never loaded means nothing to write.
  if (!spacedLoaded_) return true;
  bool saved = true;
  for (size_t i = 0; i < spacedLessons_.size(); ++i) {
    SpacedLesson& lesson = spacedLessons_[i];
    if (!lesson.changed) continue;
    SpacedFileImage image = SpacedFileImage::Fresh(0, CSpacedScheduler::kDefaultRetention);
    // The retention the queue was built with, or the options' value if no spaced session has
    // started.
    image.retention = spacedRetention_ ? spacedRetention_ : options_.retention;
    image.newDay = lesson.newDay;
    image.newCount = lesson.newCount;
    const auto first = spacedCards_.begin() + lesson.first;
    // The lesson's run [first, first + count) of the shared card vector.
    image.cards.assign(first, first + lesson.count);
    if (SaveSpacedStateFile(spacedPaths_[i], image)) {
      // Cleared only on success, so a retry writes the file again.
      lesson.changed = false;
    } else {
      saved = false;
      if (failed) failed->push_back(spacedPaths_[i]);
    }
  }
  return saved;
}

void CStudySession::StartSpaced() {
  // Right after Restart the deck's queue holds every entry in file order.
  if (spacedEntries_.size() != spacedCards_.size()) {
    spacedEntries_.resize(spacedCards_.size());
    // Entry i of the deck matches spaced card i, because both follow file order.
    for (size_t i = 0; i < spacedEntries_.size(); ++i) spacedEntries_[i] = deck_->GetEntry(static_cast<int>(i));
  }
  spacedRetention_ = options_.retention;
  spacedNewPerDay_ = options_.newPerDay;
  spacedQueue_.Attach(&spacedCards_, &spacedLessons_);
  spacedQueue_.SetScheduler(CSpacedScheduler(CSpacedScheduler::RetentionFromHundredths(spacedRetention_)));
  spacedQueue_.SetNewPerDay(spacedNewPerDay_);
  // The queue's today comes from the clock's time and offset, so tests can choose the day.
  spacedQueue_.Build(clock_->NowMinutes(), clock_->LocalOffsetMinutes());
  spacedTotal_ = spacedQueue_.DueLeft() + spacedQueue_.NewLeft();
  spacedIndex_ = -1;
  spacedAnswer_.clear();
}

void CStudySession::AnswerSpaced(SpacedGrade grade) {
  // spacedIndex_ is the card NextCard drew from the queue.
  const SpacedOutcome outcome = spacedQueue_.Answer(spacedIndex_, grade, clock_->NowMinutes());
  spacedAnswer_ = SpacedAnswerText(grade, outcome);
}

void CStudySession::ShowSpacedStatus() {
  // The status reads, for example, "<last answer>; 3 due, 2 new", and ends with the next-due text
  // once no card is left.
  std::wstring text = spacedAnswer_.empty() ? L"" : spacedAnswer_ + L"; ";
  if (card_) {
    text += std::to_wstring(spacedQueue_.DueLeft()) + L" due";
    const int fresh = spacedQueue_.NewLeft();
    if (fresh > 0) text += L", " + std::to_wstring(fresh) + L" new";
  } else {
    text += spacedNext_.empty() ? L"Nothing due" : spacedNext_;
  }
  spacedStatus_ = text;
  view_.SetSpacedStatus(spacedStatus_);
}

std::wstring CStudySession::LessonName(const std::wstring& path) {
  // The native tests' paths use "/".
  const size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  // Cut at the first dot: "C:\x\a.kf.st" gives "a".
  const size_t dot = name.find(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}

// Whole-number arithmetic, as the progress line computes it: 29 of 100 is
// 29%, where a single-precision quotient would give 28%.
int CStudySession::ScorePercent(int right, int answered) {
  // No answers counts as 100%.
  if (answered <= 0) return 100;
  // The product is taken in 64 bits so right * 100 cannot overflow an int.
  return static_cast<int>(static_cast<int64_t>(right) * 100 / answered);
}

std::wstring CStudySession::ResultText(int right, int answered) {
  wchar_t text[64];
  // 4 right of 7 prints "4 / 7 (57%)".
  std::swprintf(text, 64, L"%d / %d (%d%%)", right, answered, ScorePercent(right, answered));
  return text;
}

int CStudySession::ResultPicture(int percent) {
  // 90% and above is high, below 70% is low, and the rest is middle.
  if (percent >= 90) return kResultPictureHigh;
  if (percent < 70) return kResultPictureLow;
  return kResultPictureMiddle;
}
