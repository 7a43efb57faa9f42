#pragma once
// The binary search over an index's entries, shared by the on-disk lookup
// and by CStrokeIndex, an index file held in memory for one marking pass.
// Both run the same steps, so they agree on every file, even an unsorted or
// damaged one.

#include <cstdint>
#include <string>
#include <vector>

#include "handheld/ink/StrokeData.h"

// Searches `count` entries; `readEntry(i, entry)` fetches entry i and returns
// false when it cannot (the key then counts as not found).
template <typename ReadEntry>
StrokeRecordRef SearchStrokeIndex(uint64_t count, uint32_t key, ReadEntry&& readEntry) {
  uint64_t lo = 0;
  uint64_t hi = count;
  StrokeIndexEntry entry;
  while (lo != hi) {
    const uint64_t mid = (lo + hi) / 2;
    if (!readEntry(mid, entry)) return {};
    if (entry.key > key) {
      hi = mid;
    } else if (entry.key < key) {
      lo = mid + 1;
    } else {
      lo = hi = mid;
    }
  }
  // lo == count (empty index, key above every key) reads nothing: not found.
  if (lo >= count || !readEntry(lo, entry) || entry.key != key) return {};
  return {true, entry.offset};
}

// An index file read whole into memory.
class CStrokeIndex {
 public:
  // Larger files are searched on disk instead of being held in memory.
  static constexpr int64_t kMaxMemoryBytes = 16 * 1024 * 1024;

  // Reads the index found through the folders. False when no folder has it
  // (every lookup then finds nothing) or when it is too big to hold (every
  // lookup then goes to the file, as FindStrokeRecord does).
  bool Load(const std::wstring& indexName, const DataFolders& folders);
  // Takes the bytes of an index file directly.
  void LoadBytes(const uint8_t* bytes, size_t size);

  StrokeRecordRef Find(uint32_t key) const;
  size_t EntryCount() const { return entries_.size(); }

 private:
  enum class Source { None, Memory, Disk };
  Source source_ = Source::None;
  std::vector<StrokeIndexEntry> entries_;
  std::wstring indexName_;
  DataFolders folders_;
};
