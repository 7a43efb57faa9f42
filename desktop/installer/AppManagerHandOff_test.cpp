// The hand-off to the application manager, with our stand-in registered
// under its App Paths key in the test prefix: Shelfload's Install, the
// missing manager, the argument that does not fit, the manager's own path.
#include "desktop/installer/AppManagerHandOff.h"

#include <gtest/gtest.h>

#include <string>

#include "desktop/installer/InstallerTestSupport.h"
#include "desktop/installer/LessonSetDialog.h"
#include "desktop/installer/Shelfload.h"

namespace {

using installertest::Click;
using installertest::DialogDriver;

bool StartsWith(const std::wstring& text, const std::wstring& start) { return text.compare(0, start.size(), start) == 0; }

void SetFlags(std::initializer_list<int> rows) {
  for (int& flag : g_cards2install) flag = 0;
  for (int row : rows) g_cards2install[row] = 1;
}

TEST(ShelfloadProgram, ThreeTickedSetsGoToTheManagerInCatalogueOrderEachAfterTheLast) {
  installertest::StandIn standIn;
  const std::wstring folder = standIn.Folder();
  installertest::WriteLessonSets(folder, {0, installer::kRecommendedRow, 13});
  installertest::CurrentDirectory here(folder);
  DWORD handlesBefore = 0, handlesAfter = 0;
  GetProcessHandleCount(GetCurrentProcess(), &handlesBefore);
  DialogDriver driver([](HWND dialog) {
    Click(dialog, 1015);  // ticked in the opposite order to the catalogue's
    Click(dialog, 1002);
    Click(dialog, IDOK);
  });
  EXPECT_EQ(ShelfloadMain(GetModuleHandleW(nullptr)), 0);
  GetProcessHandleCount(GetCurrentProcess(), &handlesAfter);

  EXPECT_TRUE(driver.MessageBoxes().empty());
  // Each run appends its line when it has installed; Shelfload returns only
  // after the last run has ended, and never starts one while another runs.
  std::vector<std::wstring> log = standIn.LogLines();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_TRUE(StartsWith(log[0], L"\"" + folder + L"grade1.ini\" -> installed \"")) << log[0];
  EXPECT_TRUE(StartsWith(log[1], L"\"" + folder + L"kana.ini\" -> installed \"")) << log[1];
  EXPECT_TRUE(StartsWith(log[2], L"\"" + folder + L"words-grade6.ini\" -> installed \"")) << log[2];
  EXPECT_TRUE(standIn.Installed(L"grade1.kf"));
  EXPECT_TRUE(standIn.Installed(L"kana.kf"));
  EXPECT_TRUE(standIn.Installed(L"words-grade6.kf"));
  EXPECT_LE(handlesAfter, handlesBefore) << "the handles of every started process are released";
}

TEST(HandOff, WithoutTheManagerEveryTickedSetIsReportedAndNothingStarts) {
  installertest::NoAppManager none;
  SetFlags({1, 4, 9});
  DialogDriver driver([](HWND) {});
  EXPECT_EQ(installer::InstallFlashcards(g_cards2install, L"C:\\Setup\\"), 1);
  ASSERT_EQ(driver.MessageBoxes().size(), 3u);
  for (const auto& box : driver.MessageBoxes()) {
    EXPECT_EQ(box.caption, L"Installation");
    EXPECT_EQ(box.text,
              L"Can not find ActiveSync. Please reinstall ActiveSync and than run this installation again.");
  }
}

TEST(HandOff, RegisteredManagerThatIsNotThereCountsAsMissing) {
  installertest::StandIn standIn;
  DeleteFileW(standIn.Program().c_str());
  DialogDriver driver([](HWND) {});
  EXPECT_EQ(installer::CallActiveSync(L"kana.ini", standIn.Folder().c_str()), 0);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes()[0].caption, L"Installation");
}

TEST(HandOff, QuotedArgumentMustFitItsBufferWhole) {
  std::wstring argument = L"unchanged";
  const std::wstring dir(245, L'd');
  EXPECT_TRUE(installer::BuildQuotedArgument(L"1234567.ini", (dir + L"\\").c_str(), &argument));
  EXPECT_EQ(argument.size(), 259u) << "quotes, directory and name, with the terminator: 260 units";
  EXPECT_EQ(argument.front(), L'"');
  EXPECT_EQ(argument.back(), L'"');
  EXPECT_FALSE(installer::BuildQuotedArgument(L"12345678.ini", (dir + L"\\").c_str(), &argument));
  EXPECT_EQ(argument.size(), 259u) << "left alone";
  EXPECT_TRUE(installer::BuildQuotedArgument(L"kana.ini", L"", &argument));
  EXPECT_EQ(argument, L"\"kana.ini\"");
}

TEST(HandOff, FolderTooLongForTheArgumentIsRefusedWithAMessageNotCut) {
  installertest::StandIn standIn;
  const std::wstring longFolder = L"C:\\" + std::wstring(240, L'x') + L"\\lesson sets\\";
  DialogDriver driver([](HWND) {});
  EXPECT_EQ(installer::CallActiveSync(L"words-grade6.ini", longFolder.c_str()), 0);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes()[0].caption, L"Installation");
  EXPECT_NE(driver.MessageBoxes()[0].text.find(L"words-grade6.ini"), std::wstring::npos);
  EXPECT_NE(driver.MessageBoxes()[0].text.find(L"longer"), std::wstring::npos);
  EXPECT_TRUE(standIn.LogLines().empty()) << "nothing was handed over";
}

// A manager installed in a folder with spaces still reads one .ini path.
TEST(HandOff, ManagerInAFolderWithSpacesGetsItsIniPathWhole) {
  installertest::StandIn standIn(L"Microsoft ActiveSync");
  const std::wstring sets = standIn.Folder() + L"My Lesson Sets\\";
  CreateDirectoryW(sets.c_str(), nullptr);
  installertest::WriteLessonSets(sets, {2});
  DialogDriver driver([](HWND) {});
  EXPECT_EQ(installer::CallActiveSync(L"grade3.ini", sets.c_str()), 1);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  std::vector<std::wstring> log = standIn.LogLines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], L"\"" + sets + L"grade3.ini\" -> installed \"Kanji: Grade 3\": \\My Documents\\grade3.kf");
  EXPECT_TRUE(standIn.Installed(L"grade3.kf"));
}

}  // namespace
