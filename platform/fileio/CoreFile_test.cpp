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
// when it is complete; the file it writes first is a fresh one of its own,
// so a user's file of any name beside the target is never touched.
TEST(CoreFile, WriteFileWholeReplacesOnlyWithACompleteFile) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Write("w.kf", "old");
  dir.Write("w.kf.new", "the user's own");
  ASSERT_TRUE(WriteFileWhole(path, "new contents"));
  EXPECT_EQ(dir.Read("w.kf"), "new contents");
  EXPECT_EQ(dir.Read("w.kf.new"), "the user's own");
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Root())) ++files;
  EXPECT_EQ(files, 2u) << "nothing left beside the target";
  EXPECT_TRUE(WriteFileWhole(dir.Path("fresh.kf"), "first", true));
  EXPECT_EQ(dir.Read("fresh.kf"), "first");
#ifdef _WIN32
  EXPECT_TRUE(IsFileHidden(dir.Path("fresh.kf")));
  EXPECT_FALSE(IsFileHidden(path));
#endif

  // A read-only target stays as it is, with the reason.
  std::filesystem::permissions(dir.Root() / "w.kf", std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  std::string reason;
  EXPECT_FALSE(WriteFileWhole(path, "lost", false, &reason));
  EXPECT_NE(reason.find("read-only"), std::string::npos) << reason;
  EXPECT_EQ(dir.Read("w.kf"), "new contents");
  std::filesystem::permissions(dir.Root() / "w.kf", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);

  // A folder where the target is cannot be replaced: the reason is the system's.
  std::filesystem::create_directory(dir.Root() / "folder.kf");
  EXPECT_FALSE(WriteFileWhole(dir.Path("folder.kf"), "lost", false, &reason));
  EXPECT_FALSE(reason.empty());
}

#ifndef _WIN32
// A link where the file beside would go is never followed: the write goes
// to a name of its own, and the link's target keeps its bytes.
TEST(CoreFile, WriteFileWholeNeverWritesThroughALink) {
  testsupport::TempDir dir;
  const std::wstring target = dir.Write("precious.txt", "keep");
  std::filesystem::create_symlink(dir.Root() / "precious.txt", dir.Root() / "w.kf.new");
  ASSERT_TRUE(WriteFileWhole(dir.Path("w.kf"), "lesson"));
  EXPECT_EQ(dir.Read("precious.txt"), "keep");
  EXPECT_EQ(dir.Read("w.kf"), "lesson");
  (void)target;
}
#endif

TEST(CoreFile, ReadFileWholeReadsToTheEndOrSaysWhy) {
  testsupport::TempDir dir;
  const std::string big(200000, 'x');
  std::string bytes, reason;
  ASSERT_TRUE(ReadFileWhole(dir.Write("big.txt", big), &bytes, &reason));
  EXPECT_EQ(bytes, big);
  EXPECT_FALSE(ReadFileWhole(dir.Path("missing.txt"), &bytes, &reason));
  EXPECT_FALSE(reason.empty());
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
