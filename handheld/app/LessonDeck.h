#pragma once
// The deck: every entry of the lessons opened together, the cards of the
// current session (queue and again list point into the entries) and, in the
// study deck, one learning weight per entry kept in a state file per lesson.

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <string>
#include <vector>

#include "handheld/app/LessonEntry.h"
#include "handheld/app/RandomGenerator.h"
#include "handheld/app/StateFile.h"
#include "handheld/app/WeightTable.h"
#include "handheld/text/CharDecoder.h"
#include "platform/fileio/CoreFile.h"

class CLessonDeck {
 public:
  explicit CLessonDeck(CRandomGenerator& random = CRandomGenerator::Shared());
  // Loads one lesson file; `entryLimit` 0 means no limit.
  CLessonDeck(const std::wstring& lessonPath, int entryLimit,
              CRandomGenerator& random = CRandomGenerator::Shared());
  virtual ~CLessonDeck();
  CLessonDeck(const CLessonDeck&) = delete;
  CLessonDeck& operator=(const CLessonDeck&) = delete;

  // Adds a lesson file; the plain deck keeps no state and ignores `statePath`.
  virtual void AddFile(const std::wstring& lessonPath, const std::wstring& statePath);
  virtual void AddFile(fileio::CoreFile file, const std::wstring& statePath);
  // Opens, parses and closes a lesson file; a file that cannot be opened, or
  // a Unicode lesson, adds nothing. Counts start again; total = entries.
  virtual void Load(const std::wstring& lessonPath);
  // As Load for a file already open (its path names the character set); closes it.
  virtual void LoadOpen(fileio::CoreFile file);

  // Session rules.
  virtual void SelectRandom(int n);
  virtual CLessonEntry* Next(bool random);
  virtual void Restart();
  virtual void SelectAll();
  virtual void MarkRight(CLessonEntry* card);
  virtual void MarkWrong(CLessonEntry* card);

  virtual int GetRight() const { return right_; }
  virtual int GetWrong() const { return wrong_; }
  virtual int GetAnswered() const { return right_ + wrong_; }
  // right / answered; 1.0 when nothing was answered.
  virtual float GetScore() const;
  virtual int GetCount() const { return static_cast<int>(entries_.size()); }
  virtual int GetTotal() const { return total_; }

  // Weights: only the study deck keeps them.
  virtual void SetReview(bool /*review*/) {}
  virtual void SetWeighting(bool /*weighting*/) {}
  virtual void ResetWeights() {}
  // Writes the state files; false when one could not be written (its path
  // then goes into `failed` when given) or there is nothing sound to write.
  virtual bool SaveState(std::vector<std::wstring>* /*failed*/ = nullptr) { return true; }

  // The i-th card of the queue (right after loading: every entry in file
  // order); null when i is out of range.
  virtual CLessonEntry* GetEntry(int i) const;
  // Seeds the random generator; clears the counts and the entry limit.
  virtual void Reset();

  // Parsing. The EUC-JP kind separates alternative readings with the
  // full-width semicolon, every other kind with ";".
  virtual void ParseOpenFile(fileio::CoreFile& file, CharsetKind kind);
  virtual void ParseEntries(CCharDecoder& decoder, GlyphCode separator);
  // Parses a file without the Unicode test and without touching the counts.
  virtual void LoadPath(const std::wstring& lessonPath);
  virtual std::unique_ptr<CCharDecoder> MakeDecoder(fileio::CoreFile& file, CharsetKind kind);

  int GetEntryLimit() const { return entryLimit_; }
  void SetEntryLimit(int limit) { entryLimit_ = limit; }

  // True when memory ran out while a lesson or its state was loading: the
  // deck is incomplete and must not replace a deck that works.
  bool OutOfMemory() const { return outOfMemory_; }

 protected:
  // Runs one loading step; running out of memory marks the deck as
  // incomplete instead of ending the program.
  template <class Step>
  void Guarded(Step&& step) noexcept {
    try {
      step();
    } catch (const std::bad_alloc&) {
      outOfMemory_ = true;
    }
  }
  // The position of `card` among all entries, or -1.
  int IndexOf(const CLessonEntry* card) const;
  CLessonEntry* EntryAt(int index) const { return entries_[static_cast<size_t>(index)]; }
  CRandomGenerator& Random() const { return random_; }

 private:
  void LoadImpl(fileio::CoreFile file);
  void ResetImpl();
  // Every entry into the queue in file order; again list and counts emptied.
  void FillQueue();

  // Every entry lives in this pool and is freed with it; its blocks come
  // from `blocks_`.
  std::unique_ptr<std::pmr::memory_resource> blocks_;
  std::pmr::monotonic_buffer_resource pool_;
  std::vector<CLessonEntry*> entries_;
  std::vector<CLessonEntry*> queue_;
  std::vector<CLessonEntry*> again_;
  int32_t right_ = 0;
  int32_t wrong_ = 0;
  int32_t total_ = 0;
  int32_t entryLimit_ = 0;
  bool outOfMemory_ = false;
  CRandomGenerator& random_;
};

// The deck the study program builds: it also keeps the weights, reads them
// from each lesson's state file and writes them back with SaveState.
class CStudyDeck : public CLessonDeck {
 public:
  static constexpr float kRightDelta = -1.0f;
  static constexpr float kWrongDelta = 6.0f;
  static constexpr int kReviewDraws = 100;

  CStudyDeck(const std::wstring& lessonPath, const std::wstring& statePath, int entryLimit,
             CRandomGenerator& random = CRandomGenerator::Shared());
  ~CStudyDeck() override;

  void AddFile(const std::wstring& lessonPath, const std::wstring& statePath) override;
  void AddFile(fileio::CoreFile file, const std::wstring& statePath) override;
  // In review mode: a card drawn by weight, never the last one if another
  // can be drawn; otherwise the plain rule.
  CLessonEntry* Next(bool random) override;
  void MarkRight(CLessonEntry* card) override;
  void MarkWrong(CLessonEntry* card) override;
  void SetReview(bool review) override { review_ = review ? 1 : 0; }
  void SetWeighting(bool weighting) override { weighting_ = weighting ? 1 : 0; }
  void ResetWeights() override;
  bool SaveState(std::vector<std::wstring>* failed = nullptr) override;

  // The weights; an empty table when the deck ran out of memory before it had any.
  const CWeightTable& GetWeights() const;
  const std::vector<CStateFile>& GetStateFiles() const { return stateFiles_; }
  bool IsReview() const { return review_ != 0; }
  bool IsWeighting() const { return weighting_ != 0; }

 private:
  void LoadState(const std::wstring& statePath);
  void AddState(const std::wstring& statePath, int firstEntry);

  std::unique_ptr<CWeightTable> weights_;
  std::vector<CStateFile> stateFiles_;
  int32_t review_ = 0;
  int32_t weighting_ = 1;
  CLessonEntry* lastCard_ = nullptr;
};
