// The application-manager stand-in run as the installers run it: a copy of
// CEAPPMGR.EXE in a fresh folder, its command line its path and one quoted
// .ini path, its device root from BM_DEVICE_ROOT.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/fileio/WideText.h"
#include "platform/testsupport/TempDir.h"
#include "platform/win32/ErrorText.h"
#include "platform/win32/ProgramFolder.h"
#include "platform/win32/ScopedHandles.h"

namespace {

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct StandInRun {
  DWORD code = 0;
  std::string errors;
};

class StandInTest : public ::testing::Test {
 protected:
  StandInTest() {
    CopyFileW((win32::ProgramFolder() + L"\\CEAPPMGR.EXE").c_str(), Program().c_str(), FALSE);
    SetEnvironmentVariableW(L"BM_DEVICE_ROOT", Folder(L"device").c_str());
  }
  // Clearing the variable keeps this test's device root from reaching later tests in the same
  // process.
  ~StandInTest() override { SetEnvironmentVariableW(L"BM_DEVICE_ROOT", nullptr); }

  std::wstring Folder(const std::wstring& name = L"") const { return dir_.Root().wstring() + L"\\" + name; }
  std::wstring Program() const { return Folder(L"CEAPPMGR.EXE"); }
  std::string Log() const { return ReadBytes(Folder(L"CEAPPMGR.log")); }

  // Starts the stand-in with `arguments` after its path and waits for it.
  StandInRun Start(const std::wstring& arguments) {
    // The child can write into the error file only if the handle is inheritable and CreateProcessW
    // is told to inherit handles.
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    inherit.bInheritHandle = TRUE;
    const std::wstring errorsPath = Folder(L"stderr.txt");
    StandInRun run;
    {
      win32::ScopedHandle errors(CreateFileW(errorsPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
      STARTUPINFOW startup{};
      startup.cb = sizeof startup;
      // Only standard error is redirected. Standard input and output stay null handles.
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdError = errors.Get();
      std::wstring command = L"\"" + Program() + L"\" " + arguments;
      PROCESS_INFORMATION process{};
      if (!CreateProcessW(Program().c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &process)) {
        ADD_FAILURE() << "the stand-in cannot be started";
        return run;
      }
      win32::ScopedHandle processHandle(process.hProcess), threadHandle(process.hThread);
      WaitForSingleObject(process.hProcess, 30000);
      GetExitCodeProcess(process.hProcess, &run.code);
    }
    run.errors = ReadBytes(errorsPath);
    return run;
  }

  void Write(const std::wstring& name, const std::string& bytes) const {
    std::ofstream(Folder(name).c_str(), std::ios::binary) << bytes;
  }

  // A lesson set called "Test Set" whose LessonFiles value is `files` exactly as given, so tests
  // can pass bad names or nothing at all.
  static std::string Ini(const std::string& files) {
    return "[CEAppManager]\r\nVersion = 1.0\r\nComponent = Test Set\r\n\r\n[Test Set]\r\n"
           "Description = two lessons\r\nLessonFiles = " + files + "\r\n";
  }

  // The program's own description: the program and its data into `folder`.
  static std::string Program(const std::string& folder, const std::string& files) {
    // DataFiles always names font.hbf and font.bin. In the refusal cases these files need not
    // exist, because the description is rejected before any copy.
    return "[CEAppManager]\r\nVersion = 1.0\r\nComponent = Brushmark PPC\r\n\r\n[Brushmark PPC]\r\n"
           "Description = the program\r\nInstallDir = " + folder + "\r\nProgramFiles = " + files +
           "\r\nDataFiles = font.hbf, font.bin\r\n";
  }

  // Device paths begin with a backslash, so they are appended to the device folder as they are.
  std::string Device(const std::wstring& devicePath) const { return ReadBytes(Folder(L"device") + devicePath); }
  // Returns the last line without its CRLF. end is the final CRLF and start is the one before it,
  // or the log's beginning when there is only one line.
  std::string LastLogLine() const {
    const std::string log = Log();
    const size_t end = log.rfind("\r\n");
    const size_t start = log.rfind("\r\n", end - 1);
    return log.substr(start == std::string::npos ? 0 : start + 2, end - (start == std::string::npos ? 0 : start + 2));
  }

  testsupport::TempDir dir_;
};

TEST_F(StandInTest, InstallsTheNamedLessonsIntoMyDocumentsAndLogsTheRun) {
  Write(L"set.ini", Ini("a.kf, b.kf"));
  Write(L"a.kf", "\xB0\xEC [] /one/\r\n");
  Write(L"b.kf", "\xC6\xF3 [] /two/\r\n");
  const std::wstring quoted = L"\"" + Folder(L"set.ini") + L"\"";
  StandInRun run = Start(quoted);
  EXPECT_EQ(run.code, 0u) << run.errors;
  EXPECT_EQ(ReadBytes(Folder(L"device\\My Documents\\a.kf")), "\xB0\xEC [] /one/\r\n");
  EXPECT_EQ(ReadBytes(Folder(L"device\\My Documents\\b.kf")), "\xC6\xF3 [] /two/\r\n");
  // The process id at the end varies, so only the line's start and its closing "]\r\n" are
  // compared.
  const std::string line = fileio::WideToUtf8(quoted) +
                           " -> installed \"Test Set\": \\My Documents\\a.kf \\My Documents\\b.kf [process ";
  std::string log = Log();
  EXPECT_EQ(log.substr(0, line.size()), line);
  EXPECT_EQ(log.substr(log.size() - 3), "]\r\n");
  EXPECT_EQ(Start(quoted).code, 0u);
  log = Log();
  // The second run's line must begin right after the first CRLF, which shows the first line was
  // kept and exactly one more appended.
  EXPECT_EQ(log.find(line, log.find("\r\n")), log.find("\r\n") + 2) << "one line appended per run";
}

TEST_F(StandInTest, WhatItCannotInstallEndsNonZeroWithAMessage) {
  Write(L"nocomponent.ini", "[CEAppManager]\r\nVersion = 1.0\r\n");
  Write(L"escape.ini", Ini("..\\..\\secret.kf"));
  Write(L"missing.ini", Ini("gone.kf"));
  Write(L"empty.ini", Ini(""));
  Write(L"nofolder.ini", Program("", "Brushmark.exe"));
  Write(L"drive.ini", Program("C:\\Windows", "Brushmark.exe"));
  Write(L"climbing.ini", Program("\\Windows\\..\\..", "Brushmark.exe"));
  struct Case {
    std::wstring arguments;
    DWORD code;
    const char* message;
  } cases[] = {
      {L"\"" + Folder(L"no such.ini") + L"\"", 1, "cannot read"},
      {L"\"" + Folder(L"nocomponent.ini") + L"\"", 1, "names no component"},
      {L"\"" + Folder(L"escape.ini") + L"\"", 1, "not a plain file name"},
      {L"\"" + Folder(L"missing.ini") + L"\"", 1, "cannot copy"},
      {L"\"" + Folder(L"empty.ini") + L"\"", 1, "names no lesson, program or data files"},
      {L"\"" + Folder(L"nofolder.ini") + L"\"", 1, "without a device folder"},
      {L"\"" + Folder(L"drive.ini") + L"\"", 1, "without a device folder"},
      {L"\"" + Folder(L"climbing.ini") + L"\"", 1, "without a device folder"},
      {L"", 2, "usage"},
      {L"a.ini b.ini", 2, "usage"},
  };
  // Every case adds one "installed nothing" line, including the usage errors and missing.ini.
  // missing.ini fails only at the copy, but with nothing copied its line also reads "installed
  // nothing of ...".
  int lines = 0;
  for (const Case& c : cases) {
    StandInRun run = Start(c.arguments);
    EXPECT_EQ(run.code, c.code) << fileio::WideToUtf8(c.arguments);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    ++lines;
    const std::string log = Log();
    size_t count = 0;
    for (size_t at = log.find("installed nothing"); at != std::string::npos; at = log.find("installed nothing", at + 1))
      ++count;
    EXPECT_EQ(count, size_t(lines)) << "each refusal is logged too";
  }
  // escape.ini was refused by its file name, so no secret.kf appeared in the test folder outside
  // the device.
  EXPECT_EQ(GetFileAttributesW(Folder(L"secret.kf").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(StandInTest, TheProgramAndItsDataGoIntoTheFolderTheirDescriptionNames) {
  Write(L"Brushmark.ini", Program("\\Windows\\Start Menu\\Programs\\Tollivane\\Brushmark", "Brushmark.exe"));
  Write(L"Brushmark.exe", "MZ program");
  Write(L"font.hbf", "HBF description");
  Write(L"font.bin", "glyphs");
  StandInRun run = Start(L"\"" + Folder(L"Brushmark.ini") + L"\"");
  EXPECT_EQ(run.code, 0u) << run.errors;
  const std::wstring folder = L"\\Windows\\Start Menu\\Programs\\Tollivane\\Brushmark\\";
  EXPECT_EQ(Device(folder + L"Brushmark.exe"), "MZ program");
  EXPECT_EQ(Device(folder + L"font.hbf"), "HBF description");
  EXPECT_EQ(Device(folder + L"font.bin"), "glyphs");
  // Checks that the log names the program under the folder from InstallDir.
  EXPECT_NE(LastLogLine().find("installed \"Brushmark PPC\": " + fileio::WideToUtf8(folder) + "Brushmark.exe "),
            std::string::npos)
      << LastLogLine();
  // A newer build replaces the program without keeping the old one.
  Write(L"Brushmark.exe", "MZ newer");
  // With keepOld false for program files, the second run overwrites Brushmark.exe and leaves no
  // .bak beside it.
  EXPECT_EQ(Start(L"\"" + Folder(L"Brushmark.ini") + L"\"").code, 0u);
  EXPECT_EQ(Device(folder + L"Brushmark.exe"), "MZ newer");
  EXPECT_EQ(GetFileAttributesW((Folder(L"device") + folder + L"Brushmark.exe.bak").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(StandInTest, EachFileCopiedAndEachFailureIsLoggedWithTheSystemsReason) {
  Write(L"set.ini", Ini("a.kf, gone.kf, b.kf"));
  Write(L"a.kf", "one\r\n");
  Write(L"b.kf", "two\r\n");
  StandInRun run = Start(L"\"" + Folder(L"set.ini") + L"\"");
  // One file failed, so the run ends with 1 even though the other two were installed.
  EXPECT_EQ(run.code, 1u);
  EXPECT_EQ(Device(L"\\My Documents\\a.kf"), "one\r\n");
  EXPECT_EQ(Device(L"\\My Documents\\b.kf"), "two\r\n");
  const std::string line = LastLogLine();
  const std::string reason = fileio::WideToUtf8(win32::ErrorText(ERROR_FILE_NOT_FOUND));
  // The copies go on past gone.kf: both good lessons are listed, then the failure with its source
  // path.
  EXPECT_NE(line.find("installed \"Test Set\": \\My Documents\\a.kf \\My Documents\\b.kf; failed: "
                      "\\My Documents\\gone.kf (cannot copy \"" + fileio::WideToUtf8(Folder(L"gone.kf"))),
            std::string::npos)
      << line;
  EXPECT_NE(line.find(reason), std::string::npos) << line;
  // Because something was copied, the line does not say "installed nothing".
  EXPECT_EQ(line.find("installed nothing"), std::string::npos) << line;
  EXPECT_NE(run.errors.find("gone.kf"), std::string::npos) << run.errors;
}

TEST_F(StandInTest, ALessonWithOtherContentIsKeptBesideTheNewOne) {
  // The learner's own a.kf is on the device before the first run.
  CreateDirectoryW(Folder(L"device").c_str(), nullptr);
  CreateDirectoryW(Folder(L"device\\My Documents").c_str(), nullptr);
  Write(L"device\\My Documents\\a.kf", "the learner's own\r\n");
  Write(L"set.ini", Ini("a.kf"));
  struct Step {
    const char* installed;  // the set's a.kf for this run
    const char* keptAs;     // "" when nothing is kept
  } steps[] = {
      {"first\r\n", "\\My Documents\\a.kf.bak"},
      {"first\r\n", ""},  // the same lesson again keeps nothing
      {"second\r\n", "\\My Documents\\a.kf.bak2"},
  };
  // Run one: the set's a.kf differs, so the learner's file becomes a.kf.bak. Run two: the bytes
  // match, so nothing is kept. Run three: a.kf.bak is taken, so "first" becomes a.kf.bak2.
  for (const Step& step : steps) {
    Write(L"a.kf", step.installed);
    EXPECT_EQ(Start(L"\"" + Folder(L"set.ini") + L"\"").code, 0u);
    EXPECT_EQ(Device(L"\\My Documents\\a.kf"), step.installed);
    const std::string line = LastLogLine();
    if (*step.keptAs)
      EXPECT_NE(line.find(std::string("a.kf (the old one kept as ") + step.keptAs + ")"), std::string::npos) << line;
    else
      EXPECT_EQ(line.find("kept"), std::string::npos) << line;
  }
  EXPECT_EQ(Device(L"\\My Documents\\a.kf.bak"), "the learner's own\r\n");
  EXPECT_EQ(Device(L"\\My Documents\\a.kf.bak2"), "first\r\n");
}

}  // namespace
