/*
 * Works out, for each character key, whether animation and feedback stroke data exist, and writes
 * those flags into the written forms of lesson entries. CStrokeMarker either loads the three
 * indexes once at construction and caches each key's flags in known_ (Memory), or asks
 * FindStrokeRecord on disk for every key (OnDisk). FlagsFor combines the three lookups, and
 * MarkRow and MarkStrokeData apply it to a row or a whole deck. StrokeKeySpaceFor and
 * StrokeSetBasesFor choose a lesson's set of files from its character set; with no set, the
 * set-taking MarkStrokeData clears every flag.
 */
#include "handheld/ink/StrokeMarker.h"

#include <algorithm>
#include <span>
#include <utility>

#include "handheld/app/LessonDeck.h"

CStrokeMarker::CStrokeMarker(DataFolders folders, const std::wstring& smallBase, const std::wstring& largeBase,
                             const std::wstring& feedbackBase, Lookup lookup)
    : folders_(std::move(folders)),
      smallIndex_(smallBase + kIndexSuffix),
      largeIndex_(largeBase + kIndexSuffix),
      feedbackIndex_(feedbackBase + kIndexSuffix),
      lookup_(lookup) {
  // Only Memory loads the indexes; in OnDisk the CStrokeIndex members stay empty, and Has never
  // reads them.
  if (lookup_ == Lookup::Memory) {
    small_.Load(smallIndex_, folders_);
    large_.Load(largeIndex_, folders_);
    feedback_.Load(feedbackIndex_, folders_);
  }
}

bool CStrokeMarker::Has(const CStrokeIndex& index, const std::wstring& indexName, uint32_t key) const {
  if (lookup_ == Lookup::Memory) return index.Find(key).found;
  return FindStrokeRecord(key, indexName, folders_).found;
}

StrokeDataFlags CStrokeMarker::FlagsFor(uint32_t key) {
  if (lookup_ == Lookup::Memory) {
    // The cache is used only in Memory mode, so OnDisk repeats the file lookups for a repeated
    // key.
    auto it = known_.find(key);
    if (it != known_.end()) return it->second;
  }
  StrokeDataFlags flags = 0;
  // The small index is searched only when the large one lacks the key. For example, a key only in
  // lgstrokes.ind gives 1, and the same key also in feedback.ind gives 3.
  if (Has(large_, largeIndex_, key) || Has(small_, smallIndex_, key)) flags |= kStrokeAnimationData;
  if (Has(feedback_, feedbackIndex_, key)) flags |= kStrokeFeedbackData;
  if (lookup_ == Lookup::Memory) known_.emplace(key, flags);
  return flags;
}

void CStrokeMarker::MarkRow(const std::vector<uint32_t>& keys, std::vector<StrokeDataFlags>& flags) {
  // assign both resizes and clears, so a longer vector of stale flags shrinks to the row, and no
  // keys give an empty vector.
  flags.assign(keys.size(), 0);
  for (size_t i = 0; i < keys.size(); ++i) flags[i] = FlagsFor(keys[i]);
}

void MarkStrokeData(CLessonDeck& deck, const std::wstring& smallBase, const std::wstring& largeBase,
                    const std::wstring& feedbackBase, const DataFolders& folders, CStrokeMarker::Lookup lookup) {
  // One marker for the whole deck lets every entry share the loaded indexes and the cache.
  CStrokeMarker marker(folders, smallBase, largeBase, feedbackBase, lookup);
  const int count = deck.GetCount();
  for (int i = 0; i < count; ++i) {
    CLessonEntry* entry = deck.GetEntry(i);
    if (!entry) continue;
    GlyphSpan written = entry->Written();
    std::span<uint8_t> flags = entry->WrittenFlags();
    for (size_t c = 0; c < written.size(); ++c) flags[c] = marker.FlagsFor(written[c].Value());
  }
}

StrokeKeySpace StrokeKeySpaceFor(CharsetKind kind) {
  switch (kind) {
    case CHARSET_EUCJP:
    case CHARSET_JIS:
    case CHARSET_SJIS:
    case CHARSET_GB: return StrokeKeySpace::kJisGb;
    case CHARSET_BIG5: return StrokeKeySpace::kBig5;
    case CHARSET_EUCKR: return StrokeKeySpace::kKsx1001;
    default: return StrokeKeySpace::kNone;
  }
}

const StrokeSetBases* StrokeSetBasesFor(StrokeKeySpace space) {
  switch (space) {
    case StrokeKeySpace::kJisGb: return &kJisGbStrokeSet;
    case StrokeKeySpace::kBig5: return &kBig5StrokeSet;
    case StrokeKeySpace::kKsx1001: return &kKsStrokeSet;
    default: return nullptr;
  }
}

void MarkStrokeData(CLessonDeck& deck, const StrokeSetNames* set, const DataFolders& folders) {
  if (set) {
    // Known set names are passed on with the default Memory lookup.
    MarkStrokeData(deck, set->small, set->large, set->feedback, folders);
    return;
  }
  const int count = deck.GetCount();
  for (int i = 0; i < count; ++i) {
    // Without a set the flags are only zeroed; their count still matches the written form.
    if (CLessonEntry* entry = deck.GetEntry(i)) std::ranges::fill(entry->WrittenFlags(), uint8_t{0});
  }
}
