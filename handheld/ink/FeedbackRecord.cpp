/*
 * Reads one feedback record: a count byte, then that many 4-byte stroke records. Open finds the
 * record through the index and hands the opened file to Attach, which reads the count and notes
 * where the strokes begin. ReadStroke and ReadStrokes both seek back to that position on each
 * call, so they can be called repeatedly and in any order.
 */
#include "handheld/ink/FeedbackRecord.h"

#include <utility>

bool CFeedbackRecord::Open(uint32_t key, const std::wstring& indexName, const std::wstring& dataName,
                           const DataFolders& folders) {
  fileio::CoreFile file;
  if (!OpenStrokeRecord(FindStrokeRecord(key, indexName, folders), dataName, folders, file)) return false;
  return Attach(std::move(file));
}

bool CFeedbackRecord::Attach(fileio::CoreFile file) {
  file_ = std::move(file);
  strokeCount_ = 0;
  uint8_t count = 0;
  // If the count byte cannot be read, the file is closed, so later reads fail on IsOpen.
  if (file_.Read(&count, 1) != 1) {
    file_.Close();
    return false;
  }
  strokeCount_ = count;
  strokesStart_ = file_.Tell();
  return true;
}

bool CFeedbackRecord::ReadStroke(unsigned k, FeedbackStroke& stroke) {
  // A negative start position, or a k at or above the count, fails before anything is read.
  if (!file_.IsOpen() || k >= strokeCount_ || strokesStart_ < 0) return false;
  if (!file_.Seek(strokesStart_)) return false;
  uint8_t bytes[kFeedbackStrokeSize];
  // The strokes are read in sequence up to k: k = 2 reads 12 bytes and keeps the last 4.
  for (unsigned i = 0; i <= k; ++i) {
    if (file_.Read(bytes, sizeof bytes) != sizeof bytes) return false;
  }
  stroke = {bytes[0], bytes[1], bytes[2], bytes[3]};
  return true;
}

std::vector<FeedbackStroke> CFeedbackRecord::ReadStrokes() {
  std::vector<FeedbackStroke> strokes;
  if (!file_.IsOpen() || strokesStart_ < 0 || !file_.Seek(strokesStart_)) return strokes;
  std::vector<uint8_t> bytes(size_t(strokeCount_) * kFeedbackStrokeSize);
  const size_t read = bytes.empty() ? 0 : size_t(file_.Read(bytes.data(), bytes.size()));
  // Only whole records within what was read are kept. With a count of 3 and 10 bytes read, the
  // records at 0 and 4 are kept and the loop stops at 8.
  for (size_t at = 0; at + kFeedbackStrokeSize <= read && at + kFeedbackStrokeSize <= bytes.size(); at += kFeedbackStrokeSize) {
    strokes.push_back({bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]});
  }
  return strokes;
}
