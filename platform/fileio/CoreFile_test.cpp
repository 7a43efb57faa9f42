#include "platform/fileio/CoreFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testsupport/TempDir.h"

namespace fileio {
namespace {

TEST(CoreFile, ReadsSeeksAndReportsSize) {
  testsupport::TempDir dir;
  std::wstring path = dir.Write("a.bin", std::string("0123456789\r\n\0z", 14));
  CoreFile file;
  ASSERT_TRUE(file.OpenRead(path));
  EXPECT_EQ(file.Size(), 14);
  char buffer[32] = {};
  EXPECT_EQ(file.Read(buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  ASSERT_TRUE(file.Seek(-2, SeekFrom::Current));
  EXPECT_EQ(file.Tell(), 2);
  ASSERT_TRUE(file.Seek(-3, SeekFrom::End));
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u) << "short read at the end";
  EXPECT_EQ(std::string(buffer, 3), std::string("\n\0z", 3));
  EXPECT_EQ(file.Read(buffer, 1), 0u);
}

TEST(CoreFile, MissingFileAndClosedFileFailQuietly) {
  testsupport::TempDir dir;
  CoreFile file;
  EXPECT_FALSE(file.OpenRead(dir.Path("nothing.kf")));
  EXPECT_FALSE(file.IsOpen());
  char c;
  EXPECT_EQ(file.Read(&c, 1), 0u);
  EXPECT_EQ(file.Write(&c, 1), 0u);
  EXPECT_EQ(file.Size(), -1);
  EXPECT_FALSE(file.OpenRead(dir.Root().wstring())) << "a folder is not a file";
}

TEST(CoreFile, CreateNewReplacesEvenAHiddenFile) {
  testsupport::TempDir dir;
  std::wstring path = dir.Write("w.st", "old contents");
  ASSERT_TRUE(SetFileHidden(path));
  for (bool hidden : {true, false}) {
    CoreFile file;
    ASSERT_TRUE(file.CreateNew(path, hidden)) << "hidden=" << hidden;
    EXPECT_EQ(file.Write("new", 3), 3u);
    file.Close();
    EXPECT_EQ(dir.Read("w.st"), "new");
  }
}

TEST(CoreFile, MovingTransfersTheHandle) {
  testsupport::TempDir dir;
  std::wstring path = dir.Write("m.kf", "xy");
  CoreFile first;
  ASSERT_TRUE(first.OpenRead(path));
  CoreFile second = std::move(first);
  EXPECT_FALSE(first.IsOpen());
  char buffer[2];
  EXPECT_EQ(second.Read(buffer, 2), 2u);
  EXPECT_EQ(second.Path(), path);
}

TEST(CoreFile, ReplaceFileWithSwapsContentsAndRemovesSource) {
  testsupport::TempDir dir;
  std::wstring target = dir.Write("t.st", "old");
  std::wstring source = dir.Write("t.st.new", "fresh");
  ASSERT_TRUE(SetFileHidden(target));
  ASSERT_TRUE(ReplaceFileWith(source, target));
  EXPECT_EQ(dir.Read("t.st"), "fresh");
  EXPECT_FALSE(FileExists(source));
  EXPECT_TRUE(RemoveFile(target));
  EXPECT_FALSE(FileExists(target));
}

// A whole file takes the old one's place, leaving nothing beside it, and only
// when it is complete: when the file beside it cannot be made, the old stays.
TEST(CoreFile, WriteFileWholeReplacesOnlyWithACompleteFile) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Write("w.kf", "old");
  ASSERT_TRUE(WriteFileWhole(path, "new contents"));
  EXPECT_EQ(dir.Read("w.kf"), "new contents");
  EXPECT_FALSE(FileExists(path + L".new"));
  EXPECT_TRUE(WriteFileWhole(dir.Path("fresh.kf"), "first", true));
  EXPECT_EQ(dir.Read("fresh.kf"), "first");
#ifdef _WIN32
  EXPECT_TRUE(IsFileHidden(dir.Path("fresh.kf")));
  EXPECT_FALSE(IsFileHidden(path));
#endif

  std::filesystem::create_directory(dir.Root() / "w.kf.new");
  EXPECT_FALSE(WriteFileWhole(path, "lost"));
  EXPECT_EQ(dir.Read("w.kf"), "new contents");
}

#ifdef _WIN32
TEST(CoreFile, HiddenAttributeIsSetOnWindows) {
  testsupport::TempDir dir;
  std::wstring path = dir.Path("h.st");
  CoreFile file;
  ASSERT_TRUE(file.CreateNew(path, true));
  file.Close();
  EXPECT_TRUE(IsFileHidden(path));
}
#endif

}  // namespace
}  // namespace fileio
