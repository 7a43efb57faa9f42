/*
 * Loads a custom-action library named on the command line and runs its installers through install,
 * rollback and commit. RunSetupHost turns the leading parameters into an InstallContext and
 * resolves the library path, through Wine when it runs there. CustomActionHost then takes over:
 * Load finds the library's create and destroy entry points and gets the installers from create.
 * InstallAndCommit gives every installer the context, installs them in order, rolls back on the
 * first failure, and commits only once every install has succeeded. The host owns both the
 * installers and the module, and it frees the installers before the module.
 */
#include "platform/setup/CustomActionHost.h"

#include <cstdio>
#include <exception>

#include "platform/win32/ErrorText.h"
#include "platform/win32/FullPath.h"

namespace setup {

namespace {

// Runs one phase of one installer; false, with the reason, when it throws.
template <class Phase>
bool RunPhase(Phase phase, const wchar_t* name, size_t index, std::wstring* error) {
  // Install, Rollback and Commit all go through here, so a throwing installer never escapes the
  // host; the installer number in the message counts from 1.
  try {
    phase();
    return true;
  } catch (const std::exception& e) {
    // Each byte of what() is widened to one wchar_t on its own, so only ASCII text comes through
    // unchanged.
    std::string what = e.what();
    *error = std::wstring(name) + L" of installer " + std::to_wstring(index + 1) + L" failed: " +
             std::wstring(what.begin(), what.end());
  } catch (...) {
    *error = std::wstring(name) + L" of installer " + std::to_wstring(index + 1) + L" failed.";
  }
  return false;
}

// A parameter has a plain name; a Linux path ("/work/setup/Tidemark.dll")
// starts with a slash too, but its "name" holds more slashes.
bool IsParameter(const std::wstring& argument, std::wstring* name, std::wstring* value) {
  return InstallContext::ParseArgument(argument, name, value) && name->find_first_of(L"/\\") == std::wstring::npos;
}

void PrintError(const std::wstring& text) { std::fwprintf(stderr, L"SetupHost: %ls\n", text.c_str()); }

// Under Wine a path from the Linux side is turned into the Windows path of
// the same file; elsewhere, and for a Windows path, the full path.
std::wstring LibraryPath(const std::wstring& argument) {
  using ToDosName = wchar_t*(CDECL*)(const char*);
  const auto toDos = reinterpret_cast<ToDosName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
  if (toDos && !argument.empty() && argument[0] == L'/') {
    // The first call returns the UTF-8 size with its terminator, and the second call fills a
    // buffer of exactly that size.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, argument.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string unixPath(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argument.c_str(), -1, unixPath.data(), bytes, nullptr, nullptr);
    if (wchar_t* dos = toDos(unixPath.c_str())) {
      std::wstring path = dos;
      // The caller owns the returned name and releases it from the process heap.
      HeapFree(GetProcessHeap(), 0, dos);
      return path;
    }
  }
  return win32::FullPathOf(argument);
}

}  // namespace

// destroy_ is code inside module_, so the installers must be destroyed before FreeLibrary unloads
// it.
CustomActionHost::~CustomActionHost() {
  DestroyInstallers();
  if (module_) FreeLibrary(module_);
}

void CustomActionHost::DestroyInstallers() {
  for (Installer* installer : installers_) {
    installer->Dispose();
    destroy_(installer);
  }
  installers_.clear();
}

bool CustomActionHost::Load(const std::wstring& libraryPath, std::wstring* error) {
  module_ = LoadLibraryW(libraryPath.c_str());
  if (!module_) {
    *error = L"cannot load \"" + libraryPath + L"\": " + win32::ErrorText(GetLastError());
    return false;
  }
  auto create = reinterpret_cast<CreateInstallersFunction>(
      reinterpret_cast<void*>(GetProcAddress(module_, kCreateInstallersExport)));
  destroy_ = reinterpret_cast<DestroyInstallerFunction>(
      reinterpret_cast<void*>(GetProcAddress(module_, kDestroyInstallerExport)));
  if (!create || !destroy_) {
    *error = L"\"" + libraryPath + L"\" is not a custom-action library (it has no installer entry points)";
    return false;
  }
  // create is called twice: with no buffer it returns the count, and the second call fills the
  // vector it sized.
  installers_.resize(static_cast<size_t>(create(nullptr, 0)));
  create(installers_.data(), static_cast<int>(installers_.size()));
  return true;
}

bool CustomActionHost::InstallAndCommit(const InstallContext& context, std::wstring* error) {
  // Each installer has its own SavedState, and the same index is passed to its Install, Rollback
  // and Commit.
  std::vector<SavedState> states(installers_.size());
  for (Installer* installer : installers_) installer->SetContext(&context);
  for (size_t i = 0; i < installers_.size(); ++i) {
    if (RunPhase([&] { installers_[i]->Install(states[i]); }, L"Install", i, error)) continue;
    // Counting j down from i+1 covers i, the installer that failed, and every one before it,
    // without an unsigned wrap below 0; for i = 2 it visits 2, 1, 0. Rollback errors are dropped
    // so that the Install message is the one reported.
    for (size_t j = i + 1; j-- > 0;) {
      std::wstring ignored;
      RunPhase([&] { installers_[j]->Rollback(states[j]); }, L"Rollback", j, &ignored);
    }
    return false;
  }
  // Commit starts only after every Install has succeeded; a Commit failure stops there, with no
  // rollback.
  for (size_t i = 0; i < installers_.size(); ++i)
    if (!RunPhase([&] { installers_[i]->Commit(states[i]); }, L"Commit", i, error)) return false;
  return true;
}

int RunSetupHost(const std::vector<std::wstring>& arguments) {
  InstallContext context;
  std::wstring library;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::wstring name, value;
    // Every argument but the last must be a parameter, and the last must be a non-empty library.
    // Any other shape breaks out with library empty, which prints the usage: for {"/a=1",
    // "x.dll"}, a=1 is set and x.dll is the library.
    if (i + 1 < arguments.size() && IsParameter(arguments[i], &name, &value)) {
      context.SetParameter(name, value);
    } else if (i + 1 == arguments.size() && !arguments[i].empty() && !IsParameter(arguments[i], &name, &value)) {
      library = arguments[i];
    } else {
      break;
    }
  }
  if (library.empty()) {
    PrintError(L"usage: SetupHost.exe [/name=value ...] DLL");
    return 2;
  }
  const std::wstring path = LibraryPath(library);
  // Installers read the resolved library path from the context under this name.
  context.SetParameter(L"assemblyPath", path);
  CustomActionHost host;
  std::wstring error;
  if (!host.Load(path, &error)) {
    PrintError(error);
    return 3;
  }
  if (!host.InstallAndCommit(context, &error)) {
    PrintError(error);
    return 1;
  }
  // Exit codes are 0 on success, 1 when an install or commit fails, 2 on bad usage and 3 when the
  // library cannot be loaded.
  return 0;
}

}  // namespace setup
