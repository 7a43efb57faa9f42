/*
 * Tests the text streams over memory sources and sinks, using chunks of a few bytes so that CR LF
 * pairs and lines cross refills and flushes. Input cases cover CR LF folding, a line that exactly
 * fills the buffer, an over-long line that fails the stream, and recovery with Clear and SkipLine.
 * Output cases cover LF expansion and a failing sink.
 */
#include "platform/classlib/TextStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace classlib {
namespace {

// Reads until the stream reports its end, stopping at 20 lines. Each count must equal the
// NUL-terminated buffer's length.
std::vector<std::string> Lines(std::string_view bytes, size_t bufferSize = 16, size_t chunk = 4) {
  CMemorySource source(bytes);
  CTextInStream in(source, chunk);
  std::vector<std::string> lines;
  std::vector<char> buffer(bufferSize);
  while (!in.AtEnd() && lines.size() < 20) {
    size_t n = in.ReadLine(buffer.data(), buffer.size());
    EXPECT_EQ(n, std::string(buffer.data()).size());
    lines.emplace_back(buffer.data(), n);
  }
  return lines;
}

TEST(TextInStream, CrLfReadsAsLfAndLoneCrStays) {
  // Small chunks put CR and LF on either side of a refill.
  EXPECT_EQ(Lines("ab\r\ncd\r\n"), (std::vector<std::string>{"ab", "cd", ""}));
  EXPECT_EQ(Lines("a\rb\nc"), (std::vector<std::string>{"a\rb", "c"}));
  EXPECT_EQ(Lines("x\r\r\ny"), (std::vector<std::string>{"x\r", "y"}));
  EXPECT_EQ(Lines(""), (std::vector<std::string>{""}));
  EXPECT_EQ(Lines("\n\n"), (std::vector<std::string>{"", "", ""}));
}

TEST(TextInStream, LineThatFillsTheBufferExactlyIsWhole) {
  // 15 bytes and a NUL fit a 16-byte buffer.
  EXPECT_EQ(Lines("123456789012345\r\nnext\r\n"), (std::vector<std::string>{"123456789012345", "next", ""}));
}

TEST(TextInStream, LongerLineFailsTheStreamAndLaterReadsAreEmpty) {
  CMemorySource source("1234567890123456789\r\nnext\r\n");
  CTextInStream in(source, 4);
  char buffer[16];
  // 15 bytes and the NUL fill the buffer. The sixteenth byte, '6', is not LF, so the stream fails.
  EXPECT_EQ(in.ReadLine(buffer, sizeof buffer), 15u);
  EXPECT_STREQ(buffer, "123456789012345");
  EXPECT_TRUE(in.Failed());
  for (int i = 0; i < 3; ++i) {
    std::strcpy(buffer, "junk");
    EXPECT_EQ(in.ReadLine(buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
  }
  // Reads in the failed state return before reaching the source's end, so AtEnd stays false.
  EXPECT_FALSE(in.AtEnd());
}

TEST(TextInStream, ClearedStreamSkipsTheRestOfALongLineAndReadsOn) {
  CMemorySource source("1234567890123456789\r\nnext\r\n");
  CTextInStream in(source, 4);
  char buffer[16];
  in.ReadLine(buffer, sizeof buffer);
  ASSERT_TRUE(in.Failed());
  in.Clear();
  // SkipLine passes the unread "6789" and its CR LF, which leaves "next" for the following read.
  in.SkipLine();
  EXPECT_EQ(in.ReadLine(buffer, sizeof buffer), 4u);
  EXPECT_STREQ(buffer, "next");
  EXPECT_FALSE(in.Failed());
}

TEST(TextOutStream, LfIsWrittenAsCrLfAcrossFlushes) {
  CStringSink sink;
  {
    CTextOutStream out(sink, 3);
    out.Write("a\nbc\n");
    out.Write("\n");
    EXPECT_TRUE(out.Flush());
  }
  EXPECT_EQ(sink.Bytes(), "a\r\nbc\r\n\r\n");
}

class FailingSink : public CByteSink {
 public:
  bool WriteBytes(const void*, size_t) override {
    ++calls;
    return false;
  }
  int calls = 0;
};

TEST(TextOutStream, FailedWriteIsReportedAndSticks) {
  FailingSink sink;
  CTextOutStream out(sink, 4);
  // With chunk 4, "abc" fills the buffer, so 'd' forces the sink's one and only call. That call
  // fails, so the flush at 'g' and the explicit Flush drop their bytes.
  out.Write("abcdefgh");
  EXPECT_TRUE(out.Failed());
  EXPECT_FALSE(out.Flush());
  EXPECT_EQ(sink.calls, 1);
}

}  // namespace
}  // namespace classlib
