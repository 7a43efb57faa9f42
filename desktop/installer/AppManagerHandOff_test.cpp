// The hand-off to the application manager, with our stand-in registered
// under its App Paths key in the test prefix: Shelfload's Install, the
// missing manager, the argument that does not fit, the manager's own path.
#include "desktop/installer/AppManagerHandOff.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "desktop/installer/InstallerTestSupport.h"
#include "desktop/installer/LessonSetDialog.h"
#include "desktop/installer/Shelfload.h"
#include "platform/win32/ScopedHandles.h"

namespace {

using installertest::Click;
using installertest::DialogDriver;

bool StartsWith(const std::wstring& text, const std::wstring& start) { return text.compare(0, start.size(), start) == 0; }

void SetFlags(std::initializer_list<int> rows) {
  for (int& flag : g_cards2install) flag = 0;
  for (int row : rows) g_cards2install[row] = 1;
}

// The process id the stand-in logs at the end of its line.
DWORD ProcessIdOf(const std::wstring& line) {
  const size_t at = line.rfind(L"[process ");
  return at == std::wstring::npos ? 0 : std::wcstoul(line.c_str() + at + 9, nullptr, 10);
}

// An ended process stays open to OpenProcess while any handle to it is;
// Wine lets go of it a moment after the last handle is closed.
bool ProcessIsHeld(DWORD id) {
  for (int wait = 0; wait < 60; ++wait) {
    win32::ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process) return false;
    Sleep(50);
  }
  return true;
}

TEST(ShelfloadProgram, EndedProcessIsSeenHeldOnlyWhileAHandleIsOpen) {
  installertest::StandIn standIn;
  std::wstring command = L"\"" + standIn.Program() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, 30000);
  EXPECT_TRUE(ProcessIsHeld(process.dwProcessId));
  CloseHandle(process.hProcess);
  EXPECT_FALSE(ProcessIsHeld(process.dwProcessId));
}

TEST(ShelfloadProgram, ThreeTickedSetsGoToTheManagerInCatalogueOrderEachAfterTheLast) {
  installertest::StandIn standIn;
  const std::wstring folder = standIn.Folder();
  installertest::WriteLessonSets(folder, {0, installer::kRecommendedRow, 13});
  installertest::CurrentDirectory here(folder);
  DialogDriver driver([](HWND dialog) {
    Click(dialog, 1015);  // ticked in the opposite order to the catalogue's
    Click(dialog, 1002);
    Click(dialog, IDOK);
  });
  EXPECT_EQ(ShelfloadMain(GetModuleHandleW(nullptr)), 0);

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
  for (const std::wstring& line : log)
    EXPECT_FALSE(ProcessIsHeld(ProcessIdOf(line))) << "the handles of every started process are released";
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

TEST(HandOff, RegisteredManagerThatIsNotThereOrTooLongCountsAsMissing) {
  installertest::StandIn standIn;
  DeleteFileW(standIn.Program().c_str());
  DialogDriver driver([](HWND) {});
  EXPECT_EQ(installer::CallActiveSync(L"kana.ini", standIn.Folder().c_str()), 0);
  // A registered path longer than the 260 units read is not cut short.
  installertest::RegisterAppManager(L"C:\\" + std::wstring(300, L'p') + L"\\CEAPPMGR.EXE");
  EXPECT_EQ(installer::CallActiveSync(L"kana.ini", standIn.Folder().c_str()), 0);
  ASSERT_EQ(driver.MessageBoxes().size(), 2u);
  for (const auto& box : driver.MessageBoxes()) {
    EXPECT_EQ(box.caption, L"Installation");
    EXPECT_EQ(box.text.substr(0, 28), L"Can not find ActiveSync. Ple");
  }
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
  EXPECT_TRUE(StartsWith(log[0], L"\"" + sets + L"grade3.ini\" -> installed \"Kanji: Grade 3\": \\My Documents\\grade3.kf"))
      << log[0];
  EXPECT_TRUE(standIn.Installed(L"grade3.kf"));
}

// Setups register the manager's path in other forms too: expandable, in
// quotes, or both.
TEST(HandOff, ManagerPathInEveryCommonFormIsFound) {
  installertest::StandIn standIn(L"Microsoft ActiveSync");
  const std::wstring folder = standIn.Folder();
  installertest::WriteLessonSets(folder, {2});
  const std::wstring& program = standIn.Program();
  SetEnvironmentVariableW(L"BM_TEST_SYNC_FOLDER", program.substr(0, program.find_last_of(L'\\')).c_str());
  struct Case {
    DWORD type;
    std::wstring value;
  } cases[] = {
      {REG_EXPAND_SZ, L"%BM_TEST_SYNC_FOLDER%\\CEAPPMGR.EXE"},
      {REG_SZ, L"\"" + standIn.Program() + L"\""},
      {REG_EXPAND_SZ, L" \"%BM_TEST_SYNC_FOLDER%\\CEAPPMGR.EXE\" "},
  };
  DialogDriver driver([](HWND) {});
  size_t runs = 0;
  for (const Case& c : cases) {
    installertest::RegisterAppManager(c.value, c.type);
    EXPECT_EQ(installer::CallActiveSync(L"grade3.ini", folder.c_str()), 1) << c.value.c_str();
    EXPECT_EQ(standIn.LogLines().size(), ++runs) << c.value.c_str();
  }
  for (const auto& box : driver.MessageBoxes()) ADD_FAILURE() << box.text.c_str();
  SetEnvironmentVariableW(L"BM_TEST_SYNC_FOLDER", nullptr);
}

}  // namespace
