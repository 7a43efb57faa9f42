// The installer framework and its host: parameters, the run-installer mark,
// the order of the phases and the rollback of a failed install, with a
// test custom-action library.
#include "platform/setup/CustomActionHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/testsupport/TempDir.h"
#include "platform/win32/ProgramFolder.h"

namespace {

// Reads the whole file into one string so that a test can compare the full phase record at once.
std::wstring ReadWide(const std::wstring& path) {
  std::wifstream in(path.c_str());
  std::wstringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each case is traced through ParseArgument. "-targetDir=C:\a=b\" splits at its first '=', so the
// value keeps the later '='. "/=x" fails on its empty name, "/" is shorter than two characters,
// and "Tidemark.dll" starts with neither '/' nor '-'.
TEST(InstallContext, ArgumentsBecomeParametersMatchedWithoutCase) {
  struct Case {
    const wchar_t* argument;
    bool ok;
    const wchar_t* name;
    const wchar_t* value;
  } cases[] = {
      {L"/appIniFile=Brushmark.ini", true, L"appIniFile", L"Brushmark.ini"},
      {L"-targetDir=C:\\a=b\\", true, L"targetDir", L"C:\\a=b\\"},
      {L"/quiet", true, L"quiet", L""},
      {L"/=x", false, L"", L""},
      {L"Tidemark.dll", false, L"", L""},
      {L"/", false, L"", L""},
  };
  for (const Case& c : cases) {
    std::wstring name, value;
    // Streaming the argument names the case that failed.
    EXPECT_EQ(setup::InstallContext::ParseArgument(c.argument, &name, &value), c.ok) << c.argument;
    if (c.ok) {
      EXPECT_EQ(name, c.name);
      EXPECT_EQ(value, c.value);
    }
  }
  // The name is stored lower-cased, so it is set in one case and found in two others.
  setup::InstallContext context;
  context.SetParameter(L"AssemblyPath", L"C:\\Setup\\Tidemark.dll");
  ASSERT_NE(context.FindParameter(L"assemblypath"), nullptr);
  EXPECT_EQ(*context.FindParameter(L"ASSEMBLYPATH"), L"C:\\Setup\\Tidemark.dll");
  EXPECT_EQ(context.FindParameter(L"appIniFile"), nullptr);
}

// Each test gets its own TempDir, so the phase records of different tests never mix.
class HostTest : public ::testing::Test {
 protected:
  std::wstring Record() const { return dir_.Path("phases.txt"); }
  std::wstring Library() const { return win32::ProgramFolder() + L"\\setup_test_action.dll"; }
  int Run(std::vector<std::wstring> arguments) {
    // "/record" goes first and the library last, matching the host's "[/name=value ...] DLL" form.
    arguments.insert(arguments.begin(), L"/record=" + Record());
    arguments.push_back(Library());
    return setup::RunSetupHost(arguments);
  }
  testsupport::TempDir dir_;
};

// Installs run in registration order and then the commits. Each commit reads "installed" back from
// its own saved state, which gives "commit:first" and "commit:second". NeverRun is registered with
// false, so it writes nothing.
TEST_F(HostTest, MarkedInstallersInstallThenCommitWithTheLibrarysPath) {
  EXPECT_EQ(Run({}), 0);
  const std::wstring lib = Library();
  EXPECT_EQ(ReadWide(Record()), L"first install " + lib + L"\nsecond install " + lib + L"\nfirst commit:first " +
                                    lib + L"\nsecond commit:second " + lib + L"\n")
      << "the installer marked false is never made";
}

// A caller's "/assemblyPath" is replaced by the library's own path, so "elsewhere" never shows up
// in the record.
TEST_F(HostTest, HostSuppliesAssemblyPathItself) {
  EXPECT_EQ(Run({L"/assemblyPath=C:\\elsewhere\\x.dll"}), 0);
  EXPECT_EQ(ReadWide(Record()).find(L"elsewhere"), std::wstring::npos);
}

// Second records its install and then throws. Rollback then runs in reverse order and includes
// Second itself, because Second had stored "installed" before it threw.
TEST_F(HostTest, FailedInstallRollsBackWhatWasInstalledAndEndsWithOne) {
  EXPECT_EQ(Run({L"/fail=second:install"}), 1);
  const std::wstring lib = Library();
  EXPECT_EQ(ReadWide(Record()), L"first install " + lib + L"\nsecond install " + lib + L"\nsecond rollback:second " +
                                    lib + L"\nfirst rollback:first " + lib + L"\n");
}

// First's commit throws, so no commit after it runs, and the host returns 1.
TEST_F(HostTest, FailedCommitEndsWithOne) {
  EXPECT_EQ(Run({L"/fail=first:commit:first"}), 1);
  EXPECT_EQ(ReadWide(Record()).find(L"second commit"), std::wstring::npos);
}

// Under Wine the host is started from Linux shells with the library's
// Linux path; "assemblyPath" is still the Windows path of that file.
TEST_F(HostTest, LinuxPathOfTheLibraryIsTakenAsItsWindowsPath) {
  using ToUnixName = char*(CDECL*)(const wchar_t*);
  // Only Wine's kernel32 exports this function, so it is looked up at run time and is null
  // elsewhere.
  const auto toUnix = reinterpret_cast<ToUnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!toUnix) GTEST_SKIP() << "not under Wine";
  char* unixName = toUnix(Library().c_str());
  ASSERT_NE(unixName, nullptr);
  const std::string linuxPath = unixName;
  // Wine hands back the name on the process heap, and it is freed there.
  HeapFree(GetProcessHeap(), 0, unixName);
  ASSERT_EQ(linuxPath[0], '/');
  // Each byte is widened on its own, so only ASCII paths keep their meaning.
  const std::wstring argument(linuxPath.begin(), linuxPath.end());
  EXPECT_EQ(setup::RunSetupHost({L"/record=" + Record(), argument}), 0);
  const std::wstring record = ReadWide(Record());
  // The first record line shows "assemblyPath" as the Windows path, even though a Linux path was
  // passed.
  EXPECT_EQ(record.substr(0, record.find(L'\n')), L"first install " + Library()) << record;
}

}  // namespace
