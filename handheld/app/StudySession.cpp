#include "handheld/app/StudySession.h"

#include <cstdint>
#include <cstdio>

#include "handheld/app/StateFile.h"
#include "handheld/app/StudyMode.h"
#include "handheld/ink/StrokeMarker.h"
#include "platform/fileio/CoreFile.h"

const StrokeSetNames* StrokeDataNames::For(CharsetKind kind) const {
  switch (StrokeKeySpaceFor(kind)) {
    case StrokeKeySpace::kJisGb: return &jisGb;
    case StrokeKeySpace::kBig5: return &big5;
    case StrokeKeySpace::kKsx1001: return &ksx1001;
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

  const CharsetKind kind = GetCharsetFromFileName(paths[0]);
  MarkStrokeData(*deck, strokes_.For(kind), strokes_.folders);

  std::unique_ptr<CStudyDeck> old = std::move(deck_);
  deck_ = std::move(deck);
  card_ = nullptr;
  right_ = wrong_ = 0;
  view_.DeckOpened(kind, paths.size() == 1 ? LessonName(paths[0]) : multiTitle);
  deck_->SetWeighting(true);
  SetMode(mode_);
  return true;
}

bool CStudySession::SaveWeights() {
  if (!deck_) return true;
  for (;;) {
    std::vector<std::wstring> failed;
    // A deck without sound weights (it ran out of memory) writes nothing and
    // has nothing to lose.
    if (deck_->SaveState(&failed) || failed.empty()) return true;
    if (!view_.SaveFailed(failed)) return false;
  }
}

void CStudySession::Close() {
  SaveWeights();
  deck_.reset();
  card_ = nullptr;
}

void CStudySession::SetMode(int mode) {
  mode_ = mode;
  if (!deck_) return;
  SelectCardsForMode(*deck_, mode);
  StartSession();
}

void CStudySession::StartSession() {
  if (!deck_) return;
  view_.HidePicture();
  deck_->Restart();
  right_ = wrong_ = 0;
  view_.ClearCanvas();
  NextCard();
}

void CStudySession::NextCard() {
  if (!deck_) return;
  card_ = deck_->Next(options_.random);
  revealed_ = false;
  view_.ClearCanvas();
  focus_ = 0;
  ShowCard();
  view_.FocusKeyButton();
}

void CStudySession::ShowCard() {
  if (card_) {
    RevealRows(false);
    view_.FillRows(*card_);
    view_.ShowKeys(SessionKeys::kShow);
  } else {
    view_.SetRowsShown(false, false, false);
    view_.ShowKeys(SessionKeys::kRestart);
    ShowResult();
  }
  view_.FocusKeyButton();
  UpdateProgress();
  view_.RedrawCard(card_);
}

void CStudySession::RevealRows(bool revealed) {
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
  NextCard();
}

void CStudySession::OnWrong() {
  if (!deck_ || !card_) return;
  deck_->MarkWrong(card_);
  ++wrong_;
  NextCard();
}

void CStudySession::OnRestart() {
  if (!deck_) return;
  StartSession();
  // Button devices show the first card of a new session with its answer.
  if (options_.buttonDevice && card_) {
    view_.ShowKeys(SessionKeys::kRightWrong);
    RevealRows(true);
  }
}

void CStudySession::CycleFocus(bool forward) {
  int position = forward ? focus_ + 1 : (focus_ <= 0 ? 3 : focus_ - 1);
  position %= 4;
  switch (position) {
    case 0: view_.FocusKeyButton(); break;
    case 1:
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
      if (!card_) return false;
      CycleFocus(key == kSessionKeyDown || (key == kSessionKeyTab && shiftDown));
      return true;
    default: return false;
  }
}

void CStudySession::OptionsChanged() {
  if (deck_) deck_->SetWeighting(true);
}

void CStudySession::ShowResult() {
  const int right = deck_ ? deck_->GetRight() : 0;
  const int answered = deck_ ? deck_->GetAnswered() : 0;
  view_.ShowResultPicture(ResultText(right, answered), ResultPicture(ScorePercent(right, answered)));
}

void CStudySession::UpdateProgress() { view_.SetProgress(right_, wrong_, GetTotal()); }

std::wstring CStudySession::LessonName(const std::wstring& path) {
  // The native tests' paths use "/".
  const size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}

// Whole-number arithmetic, as the progress line computes it: 29 of 100 is
// 29%, where a single-precision quotient would give 28%.
int CStudySession::ScorePercent(int right, int answered) {
  if (answered <= 0) return 100;
  return static_cast<int>(static_cast<int64_t>(right) * 100 / answered);
}

std::wstring CStudySession::ResultText(int right, int answered) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%d / %d (%d%%)", right, answered, ScorePercent(right, answered));
  return text;
}

int CStudySession::ResultPicture(int percent) {
  if (percent >= 90) return kResultPictureHigh;
  if (percent < 70) return kResultPictureLow;
  return kResultPictureMiddle;
}
