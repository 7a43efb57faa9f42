// CStudyDeck (declared in LessonDeck.h): the deck with learning weights.
#include "handheld/app/LessonDeck.h"

#include <utility>

CStudyDeck::CStudyDeck(const std::wstring& lessonPath, const std::wstring& statePath, int entryLimit,
                       CRandomGenerator& random)
    : CLessonDeck(lessonPath, entryLimit, random) {
  // LoadState runs through Guarded, as each later AddState does.
  Guarded([&] { LoadState(statePath); });
}

CStudyDeck::~CStudyDeck() = default;

void CStudyDeck::LoadState(const std::wstring& statePath) {
  // Every deck starts out of review, with weighting on and no card drawn yet.
  Random().SeedFromClock();
  review_ = 0;
  weighting_ = 1;
  lastCard_ = nullptr;
  weights_ = ReadLessonWeights(statePath, GetCount());
  // The first state file covers every entry loaded from `lessonPath`; its count comes from the
  // table read, which SaveState uses to slice the weights.
  stateFiles_.push_back(CStateFile{statePath, weights_->GetCount()});
}

void CStudyDeck::AddState(const std::wstring& statePath, int firstEntry) {
  // Once the first file has no weights, later files are not read either, so weights_ stays empty
  // and SaveState writes nothing.
  if (!weights_) return;  // the first file's state could not be loaded
  // The entries this file added: 2 before and 5 after gives 3.
  int count = GetCount() - firstEntry;
  std::unique_ptr<CWeightTable> table = ReadLessonWeights(statePath, count);
  stateFiles_.push_back(CStateFile{statePath, count});
  // Tables are appended in file order, so the counts in stateFiles_ split weights_ into contiguous
  // runs.
  weights_->AppendAll(*table);
}

void CStudyDeck::AddFile(const std::wstring& lessonPath, const std::wstring& statePath) {
  int before = GetCount();
  Load(lessonPath);
  Guarded([&] { AddState(statePath, before); });
}

void CStudyDeck::AddFile(fileio::CoreFile file, const std::wstring& statePath) {
  int before = GetCount();
  LoadOpen(std::move(file));
  Guarded([&] { AddState(statePath, before); });
}

CLessonEntry* CStudyDeck::Next(bool random) {
  CLessonEntry* card = nullptr;
  // Weighted draws need more than one entry, because a single card could never differ from
  // lastCard_.
  if (review_ && weights_ && GetCount() > 1) {
    // Draws at most kReviewDraws times for a card other than the last one; an index out of range
    // stops drawing at once.
    for (int draw = 0; draw < kReviewDraws && !card; ++draw) {
      int index = weights_->PickIndex(Random());
      if (index < 0 || index >= GetCount()) break;
      if (EntryAt(index) != lastCard_) card = EntryAt(index);
    }
  }
  // When review is off, or the draws found nothing, the plain queue rule decides, and that queue
  // can end the session.
  if (!card) card = CLessonDeck::Next(random);
  lastCard_ = card;
  return card;
}

void CStudyDeck::MarkRight(CLessonEntry* card) {
  CLessonDeck::MarkRight(card);
  // The base class counts the answer first; weights change only while weighting is on, so the
  // test's five wrongs with weighting off leave 6, 6, 6.
  if (!weighting_ || !weights_) return;
  int index = IndexOf(card);
  // A null or unknown card gives a negative index and leaves the weights alone.
  if (index >= 0) weights_->Adjust(index, kRightDelta);
}

void CStudyDeck::MarkWrong(CLessonEntry* card) {
  CLessonDeck::MarkWrong(card);
  if (!weighting_ || !weights_) return;
  int index = IndexOf(card);
  if (index >= 0) weights_->Adjust(index, kWrongDelta);
}

const CWeightTable& CStudyDeck::GetWeights() const {
  // A deck without weights shows an empty shared table instead of a null reference.
  static const CWeightTable kNoWeights(kMinimumWeight, kInitialWeight);
  return weights_ ? *weights_ : kNoWeights;
}

void CStudyDeck::ResetWeights() { weights_ = FreshWeights(GetCount()); }

bool CStudyDeck::SaveState(std::vector<std::wstring>* failed) {
  // An incomplete deck would write fresh weights over the learner's own.
  if (OutOfMemory() || !weights_) return false;
  bool saved = true;
  int start = 0;
  for (const CStateFile& state : stateFiles_) {
    // Each file gets its slice [start, start + count): counts 2, 3 and 1 give entries 0 to 1, 2 to
    // 4 and 5.
    std::unique_ptr<CWeightTable> table = FreshWeights(0);
    for (int i = start; i < start + state.count; ++i) table->Add(weights_->Get(i));
    // A failed file does not stop the others; its path is added to `failed` for the caller to
    // report.
    if (!SaveStateFile(state.path, *table)) {
      saved = false;
      if (failed) failed->push_back(state.path);
    }
    start += state.count;
  }
  return saved;
}
