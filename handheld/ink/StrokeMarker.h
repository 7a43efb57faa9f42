#pragma once
// Marks which characters have stroke data when a lesson is opened: bit 0 when
// the key is in "lgstrokes.ind" or "strokes.ind", bit 1 when it is in
// "feedback.ind". The flags are a snapshot; they are not recomputed later.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "handheld/ink/StrokeData.h"
#include "handheld/ink/StrokeIndex.h"
#include "handheld/text/CharDecoder.h"

class CLessonDeck;

class CStrokeMarker {
 public:
  // Memory: the three index files are read once for the whole pass (a big
  // lesson has hundreds of thousands of characters). OnDisk: every key is
  // looked up in the files on its own, as FindStrokeRecord does.
  enum class Lookup { Memory, OnDisk };

  CStrokeMarker(DataFolders folders, const std::wstring& smallBase, const std::wstring& largeBase,
                const std::wstring& feedbackBase, Lookup lookup = Lookup::Memory);

  StrokeDataFlags FlagsFor(uint32_t key);
  // Sizes `flags` to the number of keys and sets each one.
  void MarkRow(const std::vector<uint32_t>& keys, std::vector<StrokeDataFlags>& flags);

 private:
  bool Has(const CStrokeIndex& index, const std::wstring& indexName, uint32_t key) const;

  DataFolders folders_;
  std::wstring smallIndex_, largeIndex_, feedbackIndex_;
  Lookup lookup_;
  CStrokeIndex small_, large_, feedback_;
  std::unordered_map<uint32_t, StrokeDataFlags> known_;
};

// Sets the flags of every character of every entry's written form, visiting
// the entries through GetEntry(0 .. GetCount() - 1) right after loading. The
// index names are the base names plus ".ind"; files are found through
// `folders`, and each index is read once for the whole pass.
void MarkStrokeData(CLessonDeck& deck, const std::wstring& smallBase, const std::wstring& largeBase,
                    const std::wstring& feedbackBase, const DataFolders& folders,
                    CStrokeMarker::Lookup lookup = CStrokeMarker::Lookup::Memory);

// The base names of one set of the three pairs.
struct StrokeSetNames {
  std::wstring small;
  std::wstring large;
  std::wstring feedback;

  StrokeSetNames() = default;
  StrokeSetNames(std::wstring smallBase, std::wstring largeBase, std::wstring feedbackBase)
      : small(std::move(smallBase)), large(std::move(largeBase)), feedback(std::move(feedbackBase)) {}
  explicit StrokeSetNames(const StrokeSetBases& bases) : small(bases.small), large(bases.large), feedback(bases.feedback) {}
};

// The set of stroke files whose keys are a character set's codes: JIS X 0208
// row/cell (Japanese lessons) and GB 2312 bytes share one set, Big5 and
// KS X 1001 have their own. A kind with no set (Unicode) has no stroke data.
enum class StrokeKeySpace { kNone, kJisGb, kBig5, kKsx1001 };
StrokeKeySpace StrokeKeySpaceFor(CharsetKind kind);
// The tools' names of a key space's set; null for kNone.
const StrokeSetBases* StrokeSetBasesFor(StrokeKeySpace space);

// As above for a deck of lessons keyed in `set`; with no set every flag is
// clear (the flag vectors still sized to the forms).
void MarkStrokeData(CLessonDeck& deck, const StrokeSetNames* set, const DataFolders& folders);
