#include "handheld/app/LessonDeck.h"

#include <algorithm>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr GlyphCode kFullWidthSemicolon{0x21, 0x28};
constexpr GlyphCode kSemicolon{0x00, 0x3B};

// The pool's blocks. A big lesson takes a hundred megabytes of small
// entries; its big blocks are aligned to and advised for large pages where
// the system has them, so that filling them is not one page fault per 4 KB.
class CDeckBlocks final : public std::pmr::memory_resource {
 public:
  static constexpr size_t kLargePage = size_t{2} << 20;

 private:
  static std::align_val_t AlignmentFor(size_t bytes, size_t alignment) {
    return std::align_val_t{bytes >= kLargePage ? kLargePage : alignment};
  }
  void* do_allocate(size_t bytes, size_t alignment) override {
    void* block = ::operator new(bytes, AlignmentFor(bytes, alignment));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kLargePage) ::madvise(block, bytes & ~(kLargePage - 1), MADV_HUGEPAGE);
#endif
    return block;
  }
  void do_deallocate(void* block, size_t bytes, size_t alignment) override {
    ::operator delete(block, AlignmentFor(bytes, alignment));
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

size_t LowestBit(size_t i) { return i & (~i + 1); }

// Removes cards at uniformly drawn positions, one draw per removal over the
// current length, until `keep` remain; the kept cards stay in order. A
// Fenwick tree finds the k-th remaining card, so thinning a deck of a
// quarter of a million entries to 25 takes milliseconds, not minutes.
void ThinOut(std::vector<CLessonEntry*>& cards, size_t keep, CRandomGenerator& random) {
  size_t n = cards.size();
  if (n <= keep) return;
  std::vector<int> tree(n + 1, 0);
  for (size_t i = 1; i <= n; ++i) {
    tree[i] += 1;
    size_t parent = i + LowestBit(i);
    if (parent <= n) tree[parent] += tree[i];
  }
  size_t top = 1;
  while (top * 2 <= n) top *= 2;
  std::vector<bool> removed(n, false);
  for (size_t length = n; length > keep; --length) {
    int rank = random.NextIndex(static_cast<int>(length)) + 1;
    size_t pos = 0;
    for (size_t step = top; step > 0; step >>= 1) {
      if (pos + step <= n && tree[pos + step] < rank) {
        pos += step;
        rank -= tree[pos];
      }
    }
    removed[pos] = true;
    for (size_t i = pos + 1; i <= n; i += LowestBit(i)) tree[i] -= 1;
  }
  size_t out = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!removed[i]) cards[out++] = cards[i];
  }
  cards.resize(out);
}

}  // namespace

CLessonDeck::CLessonDeck(CRandomGenerator& random)
    : blocks_(std::make_unique<CDeckBlocks>()), pool_(blocks_.get()), random_(random) {
  ResetImpl();
}

CLessonDeck::CLessonDeck(const std::wstring& lessonPath, int entryLimit, CRandomGenerator& random)
    : blocks_(std::make_unique<CDeckBlocks>()), pool_(blocks_.get()), random_(random) {
  ResetImpl();
  entryLimit_ = entryLimit;
  fileio::CoreFile file;
  file.OpenRead(lessonPath);
  LoadImpl(std::move(file));
}

// The entries are blocks of the pool and hold nothing else, so freeing the
// pool frees them all without a call per entry.
CLessonDeck::~CLessonDeck() = default;

void CLessonDeck::AddFile(const std::wstring& lessonPath, const std::wstring&) { Load(lessonPath); }

void CLessonDeck::AddFile(fileio::CoreFile file, const std::wstring&) { LoadOpen(std::move(file)); }

void CLessonDeck::Load(const std::wstring& lessonPath) {
  fileio::CoreFile file;
  file.OpenRead(lessonPath);
  LoadOpen(std::move(file));
}

void CLessonDeck::LoadOpen(fileio::CoreFile file) { LoadImpl(std::move(file)); }

void CLessonDeck::LoadImpl(fileio::CoreFile file) {
  if (file.IsOpen()) {
    CharsetKind kind = GetCharsetFromFileName(file.Path());
    if (kind != CHARSET_UNICODE) Guarded([&] { ParseOpenFile(file, kind); });
    file.Close();
  }
  right_ = wrong_ = 0;
  total_ = GetCount();
}

void CLessonDeck::ParseOpenFile(fileio::CoreFile& file, CharsetKind kind) {
  std::unique_ptr<CCharDecoder> decoder = MakeDecoder(file, kind);
  if (!decoder) return;
  // Room for about one entry per 64 bytes, so that a big lesson does not
  // copy its lists over and over while it loads; bounded, because the size
  // of a file says nothing sure about what it holds (a sparse or damaged file
  // may claim terabytes); beyond the bound the lists grow as entries arrive.
  constexpr int64_t kMaxReservedEntries = int64_t{1} << 20;
  int64_t size = file.Size();
  if (size > 0) {
    size_t expected = entries_.size() + static_cast<size_t>(std::min(size / 64, kMaxReservedEntries));
    entries_.reserve(expected);
    queue_.reserve(expected);
  }
  ParseEntries(*decoder, kind == CHARSET_EUCJP ? kFullWidthSemicolon : kSemicolon);
}

void CLessonDeck::ParseEntries(CCharDecoder& decoder, GlyphCode separator) {
  CLessonEntryReader reader(decoder, separator);
  for (;;) {
    if (entryLimit_ != 0 && GetCount() >= entryLimit_) break;
    CLessonEntry* entry = reader.Read(pool_);
    if (!entry) break;
    entries_.push_back(entry);
    queue_.push_back(entry);
  }
}

void CLessonDeck::LoadPath(const std::wstring& lessonPath) {
  fileio::CoreFile file;
  if (!file.OpenRead(lessonPath)) return;
  Guarded([&] { ParseOpenFile(file, GetCharsetFromFileName(lessonPath)); });
}

std::unique_ptr<CCharDecoder> CLessonDeck::MakeDecoder(fileio::CoreFile& file, CharsetKind kind) {
  return CreateDecoder(kind, file);
}

void CLessonDeck::FillQueue() {
  again_.clear();
  queue_.clear();
  queue_.reserve(entries_.size());
  queue_.insert(queue_.end(), entries_.begin(), entries_.end());
  right_ = wrong_ = 0;
}

void CLessonDeck::SelectAll() {
  FillQueue();
  total_ = GetCount();
}

void CLessonDeck::SelectRandom(int n) {
  FillQueue();
  ThinOut(queue_, n > 0 ? static_cast<size_t>(n) : 0, random_);
  total_ = static_cast<int32_t>(queue_.size());
}

void CLessonDeck::Restart() { SelectRandom(total_); }

CLessonEntry* CLessonDeck::Next(bool random) {
  if (!queue_.empty()) {
    size_t index = random ? static_cast<size_t>(random_.NextIndex(static_cast<int>(queue_.size()))) : 0;
    CLessonEntry* card = queue_[index];
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(index));
    return card;
  }
  if (!again_.empty()) {
    // The next pass asks the wrongly answered cards in the order they were missed.
    queue_.swap(again_);
    again_.clear();
    return Next(random);
  }
  return nullptr;
}

// A card that is not there (the session is over) is no answer at all.
void CLessonDeck::MarkRight(CLessonEntry* card) {
  if (card) ++right_;
}

void CLessonDeck::MarkWrong(CLessonEntry* card) {
  if (!card) return;
  again_.push_back(card);
  ++wrong_;
}

float CLessonDeck::GetScore() const {
  int answered = GetAnswered();
  if (answered == 0) return 1.0f;
  return static_cast<float>(right_) / static_cast<float>(answered);
}

CLessonEntry* CLessonDeck::GetEntry(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= queue_.size()) return nullptr;
  return queue_[static_cast<size_t>(i)];
}

void CLessonDeck::Reset() { ResetImpl(); }

void CLessonDeck::ResetImpl() {
  random_.SeedFromClock();
  right_ = wrong_ = 0;
  entryLimit_ = 0;
}

int CLessonDeck::IndexOf(const CLessonEntry* card) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i] == card) return static_cast<int>(i);
  }
  return -1;
}
