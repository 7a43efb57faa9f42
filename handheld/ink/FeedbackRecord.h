#pragma once
// A character's record in "feedback.dat": a stroke count S, then S 4-byte
// stroke records (first->middle, middle->last and first->last direction
// codes, and one byte nobody reads).

#include <cstdint>
#include <string>
#include <vector>

#include "handheld/ink/StrokeData.h"
#include "platform/fileio/CoreFile.h"

struct FeedbackStroke {
  uint8_t firstToMiddle = 0;
  uint8_t middleToLast = 0;
  uint8_t firstToLast = 0;
  uint8_t unused = 0;
};

constexpr size_t kFeedbackStrokeSize = 4;

// Walks one record of an open data file, positioned at its start.
class CFeedbackRecord {
 public:
  // Looks `key` up in the index, opens the data file and reads the stroke
  // count. False when the key is not in the index, the data file does not
  // open, or not even the count byte can be read.
  bool Open(uint32_t key, const std::wstring& indexName, const std::wstring& dataName,
            const DataFolders& folders);
  // Takes a file already positioned at a record and reads the count byte.
  bool Attach(fileio::CoreFile file);

  unsigned StrokeCount() const { return strokeCount_; }
  // Reads the stroke records 0 to k in sequence, as the record lies on file;
  // the last one read is stroke k. False when k is not below the count or the
  // record ends before stroke k is read whole.
  bool ReadStroke(unsigned k, FeedbackStroke& stroke);
  // Every stroke record in one read: those read whole, fewer than the count
  // when the record ends early.
  std::vector<FeedbackStroke> ReadStrokes();
  void Close() { file_.Close(); }

 private:
  fileio::CoreFile file_;
  int64_t strokesStart_ = 0;
  unsigned strokeCount_ = 0;
};
