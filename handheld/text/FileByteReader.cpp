#include "handheld/text/FileByteReader.h"

#include <algorithm>

CFileByteReader::CFileByteReader(fileio::CoreFile& file)
    : file_(file) {
  int64_t start = file_.Tell();
  bufferStart_ = start < 0 ? 0 : start;
}

CFileByteReader::~CFileByteReader() {
  if (file_.IsOpen() && file_.Tell() != Position()) file_.Seek(Position());
}

// A small file gets a buffer of its own size: most lessons and stroke
// records are far smaller than a block, and many readers are made.
size_t CFileByteReader::BlockSizeFor() const {
  int64_t left = file_.Size() - bufferStart_;
  if (left < 0 || left >= static_cast<int64_t>(kBlockSize)) return kBlockSize;
  return std::max(kSmallestBlock, static_cast<size_t>(left));
}

int CFileByteReader::Refill() {
  bufferStart_ += static_cast<int64_t>(len_);
  pos_ = len_ = 0;
  if (!buffer_) {
    capacity_ = BlockSizeFor();
    buffer_.reset(new uint8_t[capacity_]);
  }
  len_ = file_.Read(buffer_.get(), capacity_);
  if (len_ == 0) return -1;
  return buffer_[pos_++];
}

bool CFileByteReader::Unget(int64_t count) {
  int64_t target = Position() - count;
  if (target < 0 || !file_.IsOpen()) return false;
  if (target >= bufferStart_ && target <= bufferStart_ + static_cast<int64_t>(len_)) {
    pos_ = static_cast<size_t>(target - bufferStart_);
    return true;
  }
  if (!file_.Seek(target)) return false;
  bufferStart_ = target;
  pos_ = len_ = 0;
  return true;
}
