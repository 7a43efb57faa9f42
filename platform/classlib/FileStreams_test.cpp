/*
 * Checks that text written through a file sink reads back line by line, and that failed opens,
 * creates and writes keep the system's error code.
 */
#include "platform/classlib/FileStreams.h"

#include <gtest/gtest.h>

#include "platform/testsupport/TempDir.h"

namespace classlib {
namespace {

TEST(FileStreams, TextWrittenToAFileReadsBackLineByLine) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Path("lines.txt");
  CFileSink sink;
  ASSERT_TRUE(sink.Create(path));
  {
    CTextOutStream out(sink, 8);
    out.Write("first\nsecond line\n");
    EXPECT_TRUE(out.Flush());
  }
  EXPECT_TRUE(sink.Close());
  // Each line feed reaches the disk as CR LF.
  EXPECT_EQ(dir.Read("lines.txt"), "first\r\nsecond line\r\n");

  CFileSource source;
  ASSERT_TRUE(source.Open(path));
  CTextInStream in(source, 5);
  char line[32];
  in.ReadLine(line, sizeof line);
  EXPECT_STREQ(line, "first");
  in.ReadLine(line, sizeof line);
  // ReadLine drops the CR LF, so the lines come back as written.
  EXPECT_STREQ(line, "second line");
}

TEST(FileStreams, FailuresKeepTheSystemsReason) {
  testsupport::TempDir dir;
  CFileSource source;
  EXPECT_FALSE(source.Open(dir.Path("missing.kf")));
  EXPECT_EQ(source.Error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // With no open handle, reading returns 0 before the buffer is touched.
  EXPECT_EQ(source.ReadBytes(nullptr, 10), 0u);
  CFileSink sink;
  EXPECT_FALSE(sink.Create(dir.Path("no folder\\x.kf")));
  // A missing folder reports ERROR_PATH_NOT_FOUND rather than file not found.
  EXPECT_EQ(sink.Error(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(sink.WriteBytes("x", 1));
  EXPECT_FALSE(DescribeError(ERROR_FILE_NOT_FOUND).empty());
  EXPECT_NE(DescribeError(ERROR_FILE_NOT_FOUND).back(), L'\n');
}

}  // namespace
}  // namespace classlib
