// The data folder list on an emulated device with storage cards.
#include "handheld/app/DataFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "handheld/app/Settings.h"
#include "platform/fileio/DevicePath.h"
#include "platform/testsupport/TempDir.h"

namespace {

using namespace brushmark;

// Each test runs on an empty temporary device root with no settings key, so the install folder
// falls back to the programs folder unless the test writes "path"; TearDown undoes both.
class DataFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tollivane\\Brushmark");
    fileio::SetDeviceRoot(device_.Root().wstring());
  }
  void TearDown() override {
    fileio::SetDeviceRoot(L"");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tollivane\\Brushmark");
  }
  void Folder(const char* name) { std::filesystem::create_directories(device_.Root() / name); }
  testsupport::TempDir device_;
};

// The two card folders come out in name order whatever order they were made in; "My Documents" is
// not a card and "Storage Card3" is a file, so neither adds entries. The install folder, three per
// card and "\Windows" make 1 + 6 + 1 = 8.
TEST_F(DataFoldersTest, TwoStorageCardsGiveEightFolders) {
  Folder("Storage Card2");
  Folder("Storage Card");
  Folder("My Documents");
  device_.Write("Storage Card3", "a file, not a card");
  BuildFolderList();
  const std::vector<std::wstring> expected = {
      L"\\Windows\\Start Menu\\Programs\\Tollivane\\Brushmark",
      L"\\Storage Card",
      L"\\Storage Card\\Brushmark",
      L"\\Storage Card\\Program Files\\Tollivane\\Brushmark",
      L"\\Storage Card2",
      L"\\Storage Card2\\Brushmark",
      L"\\Storage Card2\\Program Files\\Tollivane\\Brushmark",
      L"\\Windows",
  };
  EXPECT_EQ(GetDataFolders(), expected);
}

// A readable "path" value is used as it is, and with no cards only it and "\Windows" remain.
TEST_F(DataFoldersTest, PathValueIsTheInstallFolderAndNoCardsLeaveTwo) {
  const std::wstring path = L"\\Program Files\\Brushmark";
  CreateSettingsKey();
  WriteRegistryValue(HKEY_CURRENT_USER, L"Software\\Tollivane\\Brushmark", L"path", REG_SZ, path.c_str(),
                     static_cast<DWORD>((path.size() + 1) * 2));
  BuildFolderList();
  EXPECT_EQ(GetDataFolders(), (std::vector<std::wstring>{path, L"\\Windows"}));
}

// A 301-character string and a DWORD value both fail to be read, so each round falls back to the
// programs folder.
TEST_F(DataFoldersTest, PathValueTooLongOrNotTextFallsBackToTheProgramsFolder) {
  const std::wstring programs = L"\\Windows\\Start Menu\\Programs\\Tollivane\\Brushmark";
  const std::wstring longPath = L"\\" + std::wstring(300, L'p');
  const DWORD number = 5;
  CreateSettingsKey();
  for (int round = 0; round < 2; ++round) {
    if (round == 0)
      WriteRegistryValue(HKEY_CURRENT_USER, L"Software\\Tollivane\\Brushmark", L"path", REG_SZ, longPath.c_str(),
                         static_cast<DWORD>((longPath.size() + 1) * 2));
    else
      WriteRegistryValue(HKEY_CURRENT_USER, L"Software\\Tollivane\\Brushmark", L"path", REG_DWORD, &number,
                         sizeof number);
    BuildFolderList();
    EXPECT_EQ(GetDataFolders(), (std::vector<std::wstring>{programs, L"\\Windows"})) << round;
  }
}

// The card's "Brushmark" folder comes before "\Windows" in the list, so its copy wins; a file that
// is only in "\Windows" is found there, and a file that is nowhere gives false.
TEST_F(DataFoldersTest, FirstFolderWhereTheFileOpensWins) {
  Folder("Storage Card");
  device_.Write("Storage Card/Brushmark/JIS16.hbf", "card copy");
  device_.Write("Windows/JIS16.hbf", "main memory copy");
  device_.Write("Windows/feedback.dat", "only here");
  BuildFolderList();
  std::wstring folder;
  ASSERT_TRUE(FindDataFolder(L"JIS16.hbf", &folder));
  EXPECT_EQ(folder, L"\\Storage Card\\Brushmark");
  ASSERT_TRUE(FindDataFolder(L"feedback.dat", &folder));
  EXPECT_EQ(folder, L"\\Windows");
  EXPECT_FALSE(FindDataFolder(L"brushmark.htc", &folder));
  EXPECT_EQ(JoinDataPath(L"\\Windows", L"x.dat"), L"\\Windows\\x.dat");
}

}  // namespace
