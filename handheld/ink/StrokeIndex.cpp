/*
 * Serves index lookups either from the whole file read into memory or from the file on disk by
 * name, used when the file is too large or memory runs out. Find chooses by the source the last
 * Load set, and both paths search with SearchStrokeIndex.
 */
#include "handheld/ink/StrokeIndex.h"

#include <new>

#include "platform/fileio/CoreFile.h"

bool CStrokeIndex::Load(const std::wstring& indexName, const DataFolders& folders) {
  entries_.clear();
  source_ = Source::None;
  fileio::CoreFile file;
  if (!OpenDataFile(folders, indexName, file)) return false;
  const int64_t size = file.Size();
  // A negative size, or one above 16 MiB, skips the memory path.
  if (size >= 0 && size <= kMaxMemoryBytes) {
    try {
      std::vector<uint8_t> bytes(static_cast<size_t>(size));
      // A file that shrank under us: only what was actually read counts.
      bytes.resize(file.Read(bytes.data(), bytes.size()));
      LoadBytes(bytes.data(), bytes.size());
      return true;
    } catch (const std::bad_alloc&) {
      // No room to hold it: the lookups go to the file instead.
      entries_.clear();
      entries_.shrink_to_fit();
    }
  }
  // Reached for oversized files and after a failed allocation. Load returns false here even though
  // lookups still work.
  source_ = Source::Disk;
  indexName_ = indexName;
  folders_ = folders;
  return false;
}

void CStrokeIndex::LoadBytes(const uint8_t* bytes, size_t size) {
  source_ = Source::Memory;
  // Trailing bytes too few for a whole entry are ignored.
  const size_t count = size / kStrokeIndexEntrySize;
  entries_.resize(count);
  for (size_t i = 0; i < count; ++i) entries_[i] = DecodeIndexEntry(bytes + i * kStrokeIndexEntrySize);
}

StrokeRecordRef CStrokeIndex::Find(uint32_t key) const {
  switch (source_) {
    case Source::Memory:
      return SearchStrokeIndex(entries_.size(), key, [this](uint64_t i, StrokeIndexEntry& entry) {
        entry = entries_[static_cast<size_t>(i)];
        return true;
      });
    case Source::Disk:
      return FindStrokeRecord(key, indexName_, folders_);
    case Source::None:
      break;
  }
  return {};
}
