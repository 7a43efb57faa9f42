// Tidemark run as a product's setup runs it: the real Tidemark.dll, copied
// into a folder with spaces, loaded by the setup host in this process (and
// once by SetupHost.exe), with the stand-in as the application manager.
#include "desktop/installer/MobileInstall.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "desktop/installer/AppManagerHandOff.h"
#include "desktop/installer/InstallerTestSupport.h"
#include "desktop/installer/LessonSetCatalogue.h"
#include "desktop/installer/resource.h"
#include "platform/setup/CustomActionHost.h"
#include "platform/win32/ProgramFolder.h"
#include "platform/win32/ScopedHandles.h"
#include "platform/wintest/WindowCapture.h"

namespace {

using installertest::Click;
using installertest::DialogDriver;
using installertest::TickedBoxes;

// The stand-in, and the installation folder "Setup Files" with Tidemark.dll,
// the program's own "Brushmark.ini" and the lesson sets' .ini files.
class TidemarkTest : public ::testing::Test {
 protected:
  // The installation folder's name has a space, so each path the installer hands on must survive
  // quoting.
  TidemarkTest() {
    setupFolder_ = standIn_.Folder() + L"Setup Files\\";
    CreateDirectoryW(setupFolder_.c_str(), nullptr);
    installertest::CopyInto(win32::ProgramFolder() + L"\\Tidemark.dll", setupFolder_ + L"Tidemark.dll");
    // Sets for rows 0, 2 and the recommended row are present; other sets have no files.
    installertest::WriteLessonSets(setupFolder_, {0, 2, installer::kRecommendedRow});
    std::ofstream((setupFolder_ + L"Brushmark.ini").c_str(), std::ios::binary)
        << "[CEAppManager]\r\nVersion = 1.0\r\nComponent = Brushmark PPC\r\n\r\n"
           "[Brushmark PPC]\r\nDescription = Flash cards\r\nLessonFiles = welcome.kf\r\n";
    // The single lesson the program's own .ini names.
    std::ofstream((setupFolder_ + L"welcome.kf").c_str(), std::ios::binary) << "\xB0\xEC [] /one/\r\n";
  }

  // Loads the library and runs its install and commit phases.
  bool RunSetup(const setup::InstallContext& context) {
    // A fresh host for each run.
    setup::CustomActionHost host;
    std::wstring error;
    EXPECT_TRUE(host.Load(Library(), &error)) << error.c_str();
    // The library holds exactly one installer class.
    EXPECT_EQ(host.InstallerCount(), 1u);
    return host.InstallAndCommit(context, &error);
  }

  std::wstring Library() const { return setupFolder_ + L"Tidemark.dll"; }
  // Both parameters the commit reads, so no missing-parameter warning is expected.
  setup::InstallContext FullContext() const {
    setup::InstallContext context;
    context.SetParameter(L"appIniFile", L"Brushmark.ini");
    context.SetParameter(L"assemblyPath", Library());
    return context;
  }
  std::wstring Quoted(const std::wstring& name) const { return L"\"" + setupFolder_ + name + L"\""; }

  installertest::StandIn standIn_;
  std::wstring setupFolder_;
};

// A text shorter than `start` compares unequal.
bool StartsWith(const std::wstring& text, const std::wstring& start) { return text.compare(0, start.size(), start) == 0; }

TEST_F(TidemarkTest, CommitHandsOverTheProgramFirstThenTheChosenSets) {
  RECT rc{};
  std::vector<int> ticked;
  wchar_t caption[64] = L"";
  // Not null at first, so a null after the run shows that the lookup ran and found no Cancel
  // button.
  HWND cancel = reinterpret_cast<HWND>(1);
  DialogDriver driver([&](HWND dialog) {
    GetWindowRect(dialog, &rc);
    ticked = TickedBoxes(dialog);
    GetWindowTextW(dialog, caption, 64);
    cancel = GetDlgItem(dialog, IDCANCEL);
    wintest::SaveWindowImage(dialog, L"tidemark-dialog");
    Click(dialog, IDOK);
  });
  EXPECT_TRUE(RunSetup(FullContext()));

  EXPECT_EQ(driver.DialogsSeen(), 1);
  EXPECT_STREQ(caption, L"Brushmark PPC");
  EXPECT_EQ(cancel, nullptr) << "Finish is the only button";
  EXPECT_EQ(rc.left, (rc.left - rc.right + GetSystemMetrics(SM_CXFULLSCREEN)) / 2);
  EXPECT_EQ(rc.top, (rc.top - rc.bottom + GetSystemMetrics(SM_CYFULLSCREEN)) / 2);
  EXPECT_EQ(ticked, std::vector<int>({IDC_SET_RECOMMENDED}));
  EXPECT_TRUE(driver.MessageBoxes().empty());
  std::vector<std::wstring> log = standIn_.LogLines();
  ASSERT_EQ(log.size(), 2u);
  // The program's own .ini comes first, then the ticked set.
  EXPECT_TRUE(StartsWith(log[0], Quoted(L"Brushmark.ini") + L" -> installed \"")) << log[0];
  EXPECT_TRUE(StartsWith(log[1], Quoted(L"kana.ini") + L" -> installed \"")) << log[1];
  EXPECT_TRUE(standIn_.Installed(L"welcome.kf"));
  EXPECT_TRUE(standIn_.Installed(L"kana.kf"));
}

TEST_F(TidemarkTest, EscapeWithNothingTickedWarnsThenActsLikeFinish) {
  bool openAfterWarning = false;
  DialogDriver driver([&](HWND dialog) {
    // Untick the only ticked set, so Escape must bring the warning.
    Click(dialog, IDC_SET_RECOMMENDED);
    installertest::PressEscape(dialog);
    openAfterWarning = IsWindow(dialog) && IsWindowVisible(dialog);
    // The second warning comes from here.
    installertest::CloseBox(dialog);  // the close box asks the same
    // Row 2, grade3.ini; the next Escape then ends the dialog with it as the only flag.
    Click(dialog, 1004);
    installertest::PressEscape(dialog);
  });
  // The commit goes on though the dialog ended with IDCANCEL: the result of the dialog is not
  // read.
  EXPECT_TRUE(RunSetup(FullContext()));
  ASSERT_EQ(driver.MessageBoxes().size(), 2u);
  for (const auto& box : driver.MessageBoxes()) {
    EXPECT_EQ(box.caption, L"Brushmark PPC");
    EXPECT_EQ(box.text, L"At least one lesson must be selected.");
  }
  EXPECT_TRUE(openAfterWarning);
  std::vector<std::wstring> log = standIn_.LogLines();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(StartsWith(log[0], Quoted(L"Brushmark.ini") + L" -> installed \"")) << log[0];
  EXPECT_TRUE(StartsWith(log[1], Quoted(L"grade3.ini") + L" -> installed \"")) << log[1];
}

TEST_F(TidemarkTest, MissingParametersAreReportedOnceAndTheSetsStillGo) {
  // With no assemblyPath the directory is empty, so the bare kana.ini must be found from the
  // current folder.
  installertest::CurrentDirectory here(setupFolder_);
  DialogDriver driver([](HWND dialog) { Click(dialog, IDOK); });
  // Both parameters are missing: one warning names both, and with no appIniFile only the set is
  // handed over.
  EXPECT_TRUE(RunSetup(setup::InstallContext()));
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  const std::wstring& text = driver.MessageBoxes()[0].text;
  EXPECT_NE(text.find(L"\"assemblyPath\""), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"\"appIniFile\""), std::wstring::npos) << text;
  // Without a directory the .ini is named as it is, found in the current folder.
  std::vector<std::wstring> log = standIn_.LogLines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(StartsWith(log[0], L"\"kana.ini\" -> installed \"Hiragana and Katakana\"")) << log[0];
}

// The dialog is looked up in the module named "Tidemark.dll" only: under
// another name it does not appear and only the program itself is handed over.
TEST_F(TidemarkTest, UnderAnotherNameOnlyTheProgramIsHandedOver) {
  // The renamed library loads, but GetModuleHandleW(L"Tidemark.dll") finds no module of that name,
  // so the dialog template is not found.
  const std::wstring renamed = setupFolder_ + L"Renamed.dll";
  ASSERT_TRUE(MoveFileW(Library().c_str(), renamed.c_str()));
  setup::InstallContext context;
  context.SetParameter(L"appIniFile", L"Brushmark.ini");
  context.SetParameter(L"assemblyPath", renamed);
  DialogDriver driver([](HWND dialog) { Click(dialog, IDOK); });
  setup::CustomActionHost host;
  std::wstring error;
  ASSERT_TRUE(host.Load(renamed, &error)) << error.c_str();
  EXPECT_TRUE(host.InstallAndCommit(context, &error));
  EXPECT_EQ(driver.DialogsSeen(), 0);
  std::vector<std::wstring> log = standIn_.LogLines();
  ASSERT_EQ(log.size(), 1u);
  // Only the program's .ini reaches the application manager; no set is flagged.
  EXPECT_TRUE(StartsWith(log[0], Quoted(L"Brushmark.ini") + L" -> installed \"")) << log[0];
}

// A setup without a person passes the choice; the dialog does not appear.
TEST_F(TidemarkTest, ChoicePassedByTheSetupIsHandedOverInCatalogueOrder) {
  struct Case {
    const wchar_t* lessonSets;
    std::vector<std::wstring> handedOver;  // after Brushmark.ini
    int dialogs;
    // Each string must appear in the first message box's text.
    std::vector<std::wstring> warnings;    // substrings of the one warning, if any
  } cases[] = {
      {L"kana.ini, GRADE1.ini", {L"grade1.ini", L"kana.ini"}, 0, {}},
      {L"kana.ini,nosuch.ini,other.ini", {L"kana.ini"}, 0, {L"nosuch.ini, other.ini"}},
      {L"nosuch.ini", {L"kana.ini"}, 1, {L"nosuch.ini"}},  // nothing known: the dialog asks
      {L"", {L"kana.ini"}, 1, {}},
  };
  for (const Case& c : cases) {
    DeleteFileW((standIn_.Folder() + L"CEAPPMGR.log").c_str());
    setup::InstallContext context = FullContext();
    context.SetParameter(L"lessonSets", c.lessonSets);
    DialogDriver driver([](HWND dialog) { Click(dialog, IDOK); });
    EXPECT_TRUE(RunSetup(context));
    EXPECT_EQ(driver.DialogsSeen(), c.dialogs) << c.lessonSets;
    ASSERT_EQ(driver.MessageBoxes().size(), c.warnings.size()) << c.lessonSets;
    for (const std::wstring& part : c.warnings)
      EXPECT_NE(driver.MessageBoxes()[0].text.find(part), std::wstring::npos) << driver.MessageBoxes()[0].text;
    std::vector<std::wstring> log = standIn_.LogLines();
    ASSERT_EQ(log.size(), c.handedOver.size() + 1) << c.lessonSets;
    EXPECT_TRUE(StartsWith(log[0], Quoted(L"Brushmark.ini") + L" -> installed \"")) << log[0];
    for (size_t i = 0; i < c.handedOver.size(); ++i)
      EXPECT_TRUE(StartsWith(log[i + 1], Quoted(c.handedOver[i]) + L" -> installed \"")) << log[i + 1];
  }
}

TEST(LessonSetChoice, NamesBecomeFlagsUnknownOnesAreListed) {
  int flags[installer::kLessonSetCount];
  std::wstring unknown;
  // Spaces are trimmed, case is ignored, the empty item is skipped and kana named twice counts
  // once: 2 sets, rows 13 and 6.
  EXPECT_EQ(installer::ChooseLessonSets(L" words-grade6.ini ,Kana.INI,,kana.ini", flags, &unknown), 2);
  EXPECT_EQ(unknown, L"");
  for (int row = 0; row < installer::kLessonSetCount; ++row)
    EXPECT_EQ(flags[row], row == installer::kRecommendedRow || row == 13 ? 1 : 0) << row;
  // Only exact .ini names count: "kana" and "grade1.ini.bak" are unknown.
  EXPECT_EQ(installer::ChooseLessonSets(L"kana,grade1.ini.bak,grade1.ini", flags, &unknown), 1);
  EXPECT_EQ(unknown, L"kana, grade1.ini.bak");
  EXPECT_EQ(flags[0], 1);
  EXPECT_EQ(flags[installer::kRecommendedRow], 0) << "every flag is set afresh";
}

TEST(TidemarkDirectory, AssemblyPathIsCutAfterItsLastBackslash) {
  // The directory keeps its last backslash; a name with none gives an empty directory.
  EXPECT_EQ(installer::AssemblyDirectory(L"C:\\Setup\\Tidemark.dll"), L"C:\\Setup\\");
  EXPECT_EQ(installer::AssemblyDirectory(L"C:\\Program Files\\Brushmark PPC\\Tidemark.dll"),
            L"C:\\Program Files\\Brushmark PPC\\");
  EXPECT_EQ(installer::AssemblyDirectory(L"Tidemark.dll"), L"");
  EXPECT_EQ(installer::AssemblyDirectory(L""), L"");
}

// SetupHost.exe as its own process: the dialog is found on the desktop and
// Finish is pressed; the host ends with 0 once every phase has returned.
TEST_F(TidemarkTest, SetupHostRunsTheLibraryAndEndsWithZero) {
  // The library path is quoted because the setup folder's name has a space.
  std::wstring command = L"\"" + win32::ProgramFolder() + L"\\SetupHost.exe\" /appIniFile=Brushmark.ini \"" +
                         Library() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  win32::ScopedHandle processHandle(process.hProcess), threadHandle(process.hThread);
  HWND dialog = nullptr;
  // Up to 400 polls of 50 ms, 20 seconds in all.
  for (int i = 0; i < 400 && !dialog; ++i) {
    Sleep(50);
    // #32770 is the window class of a dialog box.
    HWND found = FindWindowW(L"#32770", L"Brushmark PPC");
    DWORD owner = 0;
    if (found) GetWindowThreadProcessId(found, &owner);
    // Only a dialog of this process with the first set's check box counts, so another window of
    // the same title is passed over.
    if (owner == process.dwProcessId && GetDlgItem(found, IDC_SET_FIRST)) dialog = found;
  }
  ASSERT_NE(dialog, nullptr) << "the dialog appears";
  // Check box 1002 is row 0, grade1.ini; with the recommended kana.ini two sets follow the
  // program.
  Click(dialog, 1002);
  Click(dialog, IDOK);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
  // 99 stands until GetExitCodeProcess succeeds, so a failed call cannot pass as 0.
  DWORD code = 99;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  std::vector<std::wstring> log = standIn_.LogLines();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_TRUE(StartsWith(log[0], Quoted(L"Brushmark.ini") + L" -> installed \"")) << log[0];
  EXPECT_TRUE(StartsWith(log[1], Quoted(L"grade1.ini") + L" -> installed \"")) << log[1];
  EXPECT_TRUE(StartsWith(log[2], Quoted(L"kana.ini") + L" -> installed \"")) << log[2];
}

TEST(SetupHostProgram, UsageAndUnloadableLibraryEndWithTheirCodes) {
  // No library named ends with 2; a library that cannot be loaded, or holds no custom action, ends
  // with 3.
  EXPECT_EQ(setup::RunSetupHost({}), 2);
  EXPECT_EQ(setup::RunSetupHost({L"/appIniFile=Brushmark.ini"}), 2) << "no library";
  EXPECT_EQ(setup::RunSetupHost({L"C:\\no such folder\\Tidemark.dll"}), 3);
  EXPECT_EQ(setup::RunSetupHost({win32::ProgramFolder() + L"\\CEAPPMGR.EXE"}), 3) << "not a custom action";
}

}  // namespace
