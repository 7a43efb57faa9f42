#pragma once
// Text-mode byte streams: a CR LF pair reads as one LF, and every LF is
// written as CR LF. The bytes come from and go to small source and sink
// interfaces, so the same streams serve files and memory.

#include <cstddef>
#include <string>
#include <memory>
#include <string_view>
#include <vector>

namespace classlib {

class CByteSource {
 public:
  virtual ~CByteSource() = default;
  // Returns the number of bytes read; 0 at the end or on an error.
  virtual size_t ReadBytes(void* buffer, size_t size) = 0;
};

class CByteSink {
 public:
  virtual ~CByteSink() = default;
  // False when not every byte could be written.
  virtual bool WriteBytes(const void* bytes, size_t size) = 0;
};

// Bytes held in memory (the caller keeps them alive).
class CMemorySource : public CByteSource {
 public:
  explicit CMemorySource(std::string_view bytes) : bytes_(bytes) {}
  size_t ReadBytes(void* buffer, size_t size) override;

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// Collects the bytes written into a string.
class CStringSink : public CByteSink {
 public:
  bool WriteBytes(const void* bytes, size_t size) override;
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class CTextInStream {
 public:
  explicit CTextInStream(CByteSource& source, size_t chunk = 64 * 1024);

  // Reads one line, without its LF, into `buffer` of `size` bytes (at most
  // size - 1 bytes and a NUL) and returns the number of bytes stored. A line
  // too long for the buffer delivers its first size - 1 bytes and puts the
  // stream into its failed state; a failed stream delivers empty lines.
  size_t ReadLine(char* buffer, size_t size);

  bool AtEnd() const { return atEnd_; }
  bool Failed() const { return failed_; }
  // Takes the stream out of its failed state.
  void Clear() { failed_ = false; }
  // Passes over the rest of the current line, its LF included.
  void SkipLine();

 private:
  // Makes at least `count` bytes available unless the source ends first.
  bool Have(size_t count);
  // The next byte after CR LF folding, -1 at the end.
  int Peek();
  void Skip();

  CByteSource& source_;
  // Left uninitialised: every byte is written before it is read.
  std::unique_ptr<char[]> buffer_;
  size_t capacity_;
  size_t pos_ = 0;
  size_t length_ = 0;
  bool sourceDone_ = false;
  bool atEnd_ = false;
  bool failed_ = false;
};

class CTextOutStream {
 public:
  explicit CTextOutStream(CByteSink& sink, size_t chunk = 64 * 1024);
  ~CTextOutStream();
  CTextOutStream(const CTextOutStream&) = delete;
  CTextOutStream& operator=(const CTextOutStream&) = delete;

  void Write(std::string_view text);
  // Hands the buffered bytes to the sink; false once any write has failed.
  bool Flush();
  bool Failed() const { return failed_; }

 private:
  CByteSink& sink_;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_;
  size_t length_ = 0;
  bool failed_ = false;
};

}  // namespace classlib
