/*
 * Checks CFileByteReader against a patterned file kept in a memory volume and opened through
 * CoreFile. Each test drains a reader with ReadRest and compares the bytes and Position with what
 * byte-at-a-time reading gives, across block edges, steps back and a file that grows between
 * reads.
 */
#include "handheld/text/FileByteReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/fileio/MemoryVolume.h"

namespace {

// Bytes 256 or 65536 apart never match: i * 7 repeats every 256, while i / 251 has moved on by 1
// or 2 (or by 261 or 262), so a block read twice or skipped shows.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

std::string ReadRest(CFileByteReader& reader) {
  std::string out;
  // Stops at the first negative result, the end of the file.
  for (int byte = reader.ReadByte(); byte >= 0; byte = reader.ReadByte()) out += static_cast<char>(byte);
  return out;
}

// Files around the reader's block sizes, read from the start and from a
// position the file was moved to before the reader was made.
TEST(FileByteReader, ReadsEveryByteOnceWhateverTheFileSize) {
  fileio::MemoryVolume volume;
  // Sizes sit around 256 and 65536, the smallest and the full block; with start 7, sizes 0 and 1
  // begin past the end, so nothing is read and Position stays 7.
  for (size_t size : {0, 1, 255, 256, 257, 4096, 65535, 65536, 65537, 200000}) {
    for (int64_t start : {0, 7}) {
      const std::string bytes = Pattern(size);
      volume.Put(L"\\f", bytes);
      fileio::CoreFile file;
      ASSERT_TRUE(file.OpenRead(L"\\f"));
      ASSERT_TRUE(file.Seek(start));
      CFileByteReader reader(file);
      const std::string expected = static_cast<size_t>(start) < size ? bytes.substr(static_cast<size_t>(start)) : "";
      EXPECT_EQ(ReadRest(reader), expected) << "size " << size << " from " << start;
      EXPECT_EQ(reader.ReadByte(), -1);
      EXPECT_EQ(reader.Position(), static_cast<int64_t>(std::max<size_t>(size, static_cast<size_t>(start))));
    }
  }
}

TEST(FileByteReader, UngetsAcrossABlockEdgeAndNotBeforeTheStart) {
  fileio::MemoryVolume volume;
  const std::string bytes = Pattern(70000);
  volume.Put(L"\\f", bytes);
  fileio::CoreFile file;
  ASSERT_TRUE(file.OpenRead(L"\\f"));
  CFileByteReader reader(file);
  // Reading 65546 bytes puts the reader 10 bytes into its second block; the step back of 20 then
  // lands before that block, so the reader must seek rather than move within its buffer.
  for (int i = 0; i < 65536 + 10; ++i) reader.ReadByte();
  ASSERT_TRUE(reader.Unget(20));
  EXPECT_EQ(reader.ReadByte(), static_cast<uint8_t>(bytes[65526]));
  // From 65527 this would reach -19, so it fails and the position stays.
  EXPECT_FALSE(reader.Unget(65536 + 10));
  EXPECT_EQ(reader.Position(), 65527);
  EXPECT_EQ(ReadRest(reader), bytes.substr(65527));
}

// A small file gets a small buffer; bytes written after reading began are
// still read, a buffer at a time.
TEST(FileByteReader, ReadsBytesAddedAfterReadingBegan) {
  fileio::MemoryVolume volume;
  fileio::CoreFile writer;
  ASSERT_TRUE(writer.CreateNew(L"\\f"));
  const std::string bytes = Pattern(1000);
  ASSERT_EQ(writer.Write(bytes.data(), 10), 10u);
  fileio::CoreFile file;
  ASSERT_TRUE(file.OpenRead(L"\\f"));
  CFileByteReader reader(file);
  EXPECT_EQ(ReadRest(reader), bytes.substr(0, 10));
  ASSERT_EQ(writer.Write(bytes.data() + 10, 990), 990u);
  EXPECT_EQ(ReadRest(reader), bytes.substr(10));
  EXPECT_EQ(reader.Position(), 1000);
}

}  // namespace
