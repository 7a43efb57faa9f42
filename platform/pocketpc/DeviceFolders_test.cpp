// Special folders, storage cards and searches on an emulated device root.
#include "platform/pocketpc/DeviceFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fileio/DevicePath.h"
#include "platform/testsupport/TempDir.h"

namespace {

using namespace pocketpc;

// Each test gets a fresh temporary device root, which TearDown clears so it cannot reach other
// tests.
class DeviceFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override { fileio::SetDeviceRoot(device_.Root().wstring()); }
  void TearDown() override { fileio::SetDeviceRoot(L""); }
  void Folder(const char* name) { std::filesystem::create_directories(device_.Root() / name); }
  testsupport::TempDir device_;
};

TEST_F(DeviceFoldersTest, SpecialFoldersAreDevicePaths) {
  std::wstring path = L"unchanged";
  ASSERT_TRUE(GetSpecialFolderPath(kFolderPrograms, &path));
  EXPECT_EQ(path, L"\\Windows\\Start Menu\\Programs");
  ASSERT_TRUE(GetSpecialFolderPath(kFolderPersonal, &path));
  EXPECT_EQ(path, L"\\My Documents");
  path = L"unchanged";
  // An unknown folder number returns false and leaves the path untouched.
  EXPECT_FALSE(GetSpecialFolderPath(38, &path));
  EXPECT_EQ(path, L"unchanged");
}

TEST_F(DeviceFoldersTest, StorageCardsComeInNameOrderFoldersOnly) {
  Folder("Storage Card10");
  Folder("Storage Card2");
  Folder("Storage Card");
  Folder("My Documents");
  // A file named like a card must not be listed.
  device_.Write("Storage Card3", "a file");
  // Plain string order would put "Storage Card10" before "Storage Card2"; the length-first order
  // does not.
  EXPECT_EQ(ListStorageCards(), (std::vector<std::wstring>{L"Storage Card", L"Storage Card2", L"Storage Card10"}));

  WIN32_FIND_DATAW data{};
  StorageCardHandle search = FindFirstStorageCard(&data);
  ASSERT_NE(search, nullptr);
  EXPECT_STREQ(data.cFileName, L"Storage Card");
  EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(FindNextStorageCard(search, &data));
  // The second FindNext gives "Storage Card10". After the third card, FindNext fails with
  // ERROR_NO_MORE_FILES.
  EXPECT_TRUE(FindNextStorageCard(search, &data));
  EXPECT_STREQ(data.cFileName, L"Storage Card10");
  EXPECT_FALSE(FindNextStorageCard(search, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  FindCloseStorageCard(search);
}

TEST_F(DeviceFoldersTest, NoCardsOrNoDeviceRootFindNothing) {
  Folder("My Documents");
  WIN32_FIND_DATAW data{};
  EXPECT_EQ(FindFirstStorageCard(&data), nullptr);
  Folder("Storage Card");
  // The card folder exists on disk, but with the root cleared FindFirstStorageCard returns null.
  fileio::SetDeviceRoot(L"");
  EXPECT_EQ(FindFirstStorageCard(&data), nullptr) << "without a device root there is no device";
  // A null handle is tolerated by both FindNext and FindClose.
  EXPECT_FALSE(FindNextStorageCard(nullptr, &data));
  FindCloseStorageCard(nullptr);
}

TEST_F(DeviceFoldersTest, FileSearchesAndFoldersGoThroughTheDeviceRoot) {
  device_.Write("My Documents/a.kf", "x");
  device_.Write("My Documents/b.txt", "x");
  ASSERT_TRUE(CreateDeviceFolder(L"\\My Documents\\Kanji"));
  // Creating a folder that already exists still returns true.
  EXPECT_TRUE(CreateDeviceFolder(L"\\My Documents\\Kanji")) << "an existing folder is fine";
  EXPECT_TRUE(std::filesystem::is_directory(device_.Root() / "My Documents" / "Kanji"));
  WIN32_FIND_DATAW data{};
  ScopedFindHandle search(FindFirstDeviceFile(L"\\My Documents\\*.kf", &data));
  ASSERT_TRUE(search);
  EXPECT_STREQ(data.cFileName, L"a.kf");
  EXPECT_FALSE(FindNextDeviceFile(search.Get(), &data));
  // There is no "Storage Card" folder, so the find handle is invalid and tests false.
  ScopedFindHandle none(FindFirstDeviceFile(L"\\Storage Card\\*.kf", &data));
  EXPECT_FALSE(none);
}

}  // namespace
