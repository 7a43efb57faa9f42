#include "handheld/text/FileByteReader.h"

CFileByteReader::CFileByteReader(fileio::CoreFile& file)
    : file_(file), buffer_(new uint8_t[kBlockSize]) {
  int64_t start = file_.Tell();
  bufferStart_ = start < 0 ? 0 : start;
}

CFileByteReader::~CFileByteReader() {
  if (file_.IsOpen() && file_.Tell() != Position()) file_.Seek(Position());
}

int CFileByteReader::Refill() {
  bufferStart_ += static_cast<int64_t>(len_);
  pos_ = len_ = 0;
  len_ = file_.Read(buffer_.get(), kBlockSize);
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
