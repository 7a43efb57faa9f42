/*
 * Implements buffered text streams over the byte interfaces. On input, Have refills a fixed
 * buffer, Peek and Skip fold CR LF into LF, and ReadLine and SkipLine are built on them. On
 * output, Write expands each LF to CR LF in a buffer that Flush hands to the sink, also at
 * destruction. Both buffers hold at least two bytes so that a CR LF pair always fits.
 */
#include "platform/classlib/TextStream.h"

#include <algorithm>
#include <cstring>

namespace classlib {

size_t CMemorySource::ReadBytes(void* buffer, size_t size) {
  size_t count = std::min(size, bytes_.size() - pos_);
  std::memcpy(buffer, bytes_.data() + pos_, count);
  pos_ += count;
  return count;
}

bool CStringSink::WriteBytes(const void* bytes, size_t size) {
  bytes_.append(static_cast<const char*>(bytes), size);
  return true;
}

CTextInStream::CTextInStream(CByteSource& source, size_t chunk)
    : source_(source), buffer_(new char[std::max<size_t>(chunk, 2)]), capacity_(std::max<size_t>(chunk, 2)) {}

bool CTextInStream::Have(size_t count) {
  while (length_ - pos_ < count && !sourceDone_) {
    // Bytes already read are shifted to the front to make room for the refill. pos_ <= length_ <=
    // capacity_ holds throughout.
    if (pos_ > 0) {
      std::memmove(buffer_.get(), buffer_.get() + pos_, length_ - pos_);
      length_ -= pos_;
      pos_ = 0;
    }
    size_t got = source_.ReadBytes(buffer_.get() + length_, capacity_ - length_);
    if (got == 0) sourceDone_ = true;
    length_ += got;
  }
  return length_ - pos_ >= count;
}

int CTextInStream::Peek() {
  if (!Have(1)) return -1;
  unsigned char c = static_cast<unsigned char>(buffer_[pos_]);
  if (c == '\r' && Have(2) && buffer_[pos_ + 1] == '\n') return '\n';
  return c;
}

void CTextInStream::Skip() {
  // Must follow a Peek that returned a byte. It passes both bytes of a CR LF pair.
  if (buffer_[pos_] == '\r' && Have(2) && buffer_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
}

size_t CTextInStream::ReadLine(char* buffer, size_t size) {
  if (size == 0) return 0;
  buffer[0] = '\0';
  if (failed_) return 0;
  size_t stored = 0;
  int c = Peek();
  // stored + 1 < size keeps room for the NUL. With 16 bytes, 15 are stored, and a sixteenth byte
  // that is not LF fails the stream.
  while (c >= 0 && c != '\n' && stored + 1 < size) {
    buffer[stored++] = static_cast<char>(c);
    Skip();
    c = Peek();
  }
  buffer[stored] = '\0';
  if (c < 0) {
    atEnd_ = true;
    if (stored == 0) failed_ = true;  // nothing left to read
  } else if (c == '\n') {
    Skip();
  } else {
    failed_ = true;  // the line does not fit the buffer
  }
  return stored;
}

void CTextInStream::SkipLine() {
  int c = Peek();
  while (c >= 0 && c != '\n') {
    Skip();
    c = Peek();
  }
  if (c < 0) {
    atEnd_ = true;
  } else {
    Skip();
  }
}

CTextOutStream::CTextOutStream(CByteSink& sink, size_t chunk)
    : sink_(sink), buffer_(new char[std::max<size_t>(chunk, 2)]), capacity_(std::max<size_t>(chunk, 2)) {}

CTextOutStream::~CTextOutStream() { Flush(); }

void CTextOutStream::Write(std::string_view text) {
  for (char c : text) {
    if (length_ + 2 > capacity_) Flush();
    if (c == '\n') buffer_[length_++] = '\r';
    buffer_[length_++] = c;
  }
}

bool CTextOutStream::Flush() {
  // Once the stream has failed, later buffers are dropped without reaching the sink.
  if (length_ > 0 && !failed_ && !sink_.WriteBytes(buffer_.get(), length_)) failed_ = true;
  length_ = 0;
  return !failed_;
}

}  // namespace classlib
