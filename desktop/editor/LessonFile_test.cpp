/*
 * Checks CLessonFile against a temporary folder. A save must replace the file whole and leave no
 * other file beside it. A failed save must keep the old contents and name the path in its message,
 * and a failed read must name the missing file.
 */
#include "desktop/editor/LessonFile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "desktop/editor/EditorTestSupport.h"
#include "platform/testsupport/TempDir.h"

namespace {

using editortest::Item;

TEST(LessonFile, SaveReplacesTheFileAndLeavesNothingBeside) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Write("verbs.kf", "old contents\r\n");
  CLesson lesson;
  lesson.InsertItem(0, Item(u"食べる", u"たべる", u"to eat"));
  std::wstring error;
  ASSERT_TRUE(CLessonFile::Write(path, lesson, error)) << error.size();
  // The saved line must match these bytes exactly, line end included.
  EXPECT_EQ(dir.Read("verbs.kf"), "\xBF\xA9\xA4\xD9\xA4\xEB [\xA4\xBF\xA4\xD9\xA4\xEB] /to eat/\r\n");
  int files = 0;
  // Counting regular files shows the new file took the old one's place with nothing left beside
  // it.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Root())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);

  CLesson read;
  ASSERT_TRUE(CLessonFile::Read(path, read, error));
  ASSERT_EQ(read.GetCount(), 1);
  EXPECT_EQ(std::u16string(read.GetItem(0).m_szMeaning), u"to eat");
}

TEST(LessonFile, FailedSaveKeepsTheOldFileAndNamesIt) {
  testsupport::TempDir dir;
  const std::wstring path = dir.Write("locked.kf", "old contents\r\n");
  // A read-only target makes the save fail.
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  CLesson lesson;
  lesson.InsertItem(0, Item(u"食", u"", u"x"));
  std::wstring error;
  EXPECT_FALSE(CLessonFile::Write(path, lesson, error));
  // The attribute is reset right after the save, before any check can end the test.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_NE(error.find(path), std::wstring::npos);
  EXPECT_EQ(dir.Read("locked.kf"), "old contents\r\n");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Root())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);

  error.clear();
  // A folder that does not exist fails too, and the message still names the path.
  EXPECT_FALSE(CLessonFile::Write(dir.Path("no such folder\\x.kf"), lesson, error));
  EXPECT_NE(error.find(L"no such folder"), std::wstring::npos);
}

TEST(LessonFile, MissingFileIsReportedWithItsName) {
  testsupport::TempDir dir;
  CLesson lesson;
  lesson.InsertItem(0, Item(u"食", u"", u"x"));
  std::wstring error;
  EXPECT_FALSE(CLessonFile::Read(dir.Path("gone.kf"), lesson, error));
  EXPECT_NE(error.find(L"gone.kf"), std::wstring::npos);
}

}  // namespace
