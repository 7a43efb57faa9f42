#pragma once
// Reads a file byte by byte through a block buffer. Every position the
// caller can observe (the next byte, a step back, where the file stands
// afterwards) is the same as reading the file one byte per platform call.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/fileio/CoreFile.h"

class CFileByteReader {
 public:
  // Reads `file` from its current position; the file stays its owner's.
  explicit CFileByteReader(fileio::CoreFile& file);
  // Leaves the file positioned just after the last byte handed out.
  ~CFileByteReader();
  CFileByteReader(const CFileByteReader&) = delete;
  CFileByteReader& operator=(const CFileByteReader&) = delete;

  // The next byte (0 to 255), or -1 at the end of the file or on a read error.
  int ReadByte() { return pos_ < len_ ? buffer_[pos_++] : Refill(); }
  // Moves the position by -count bytes; false when the platform would refuse
  // (before the start of the file), in which case nothing moves.
  bool Unget(int64_t count);
  // The bytes already read ahead and not yet handed out (possibly none);
  // Skip hands out `count` of them at once.
  const uint8_t* Ahead(size_t& count) const {
    count = len_ - pos_;
    return buffer_.get() + pos_;
  }
  void Skip(size_t count) { pos_ += count; }
  // The position of the next byte in the file.
  int64_t Position() const { return bufferStart_ + static_cast<int64_t>(pos_); }

 private:
  int Refill();
  size_t BlockSizeFor() const;

  static constexpr size_t kBlockSize = 64 * 1024;
  static constexpr size_t kSmallestBlock = 256;
  fileio::CoreFile& file_;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t capacity_ = 0;
  size_t pos_ = 0;
  size_t len_ = 0;
  int64_t bufferStart_ = 0;  // file offset of buffer_[0]
};
