/*
 * Reads an installation .ini through the profile-string API into a SetDescription and checks it
 * before anything is installed. ReadSetDescription first checks that the file opens. It then takes
 * the section name from Component in [CEAppManager], and reads Description, InstallDir and three
 * comma-separated file lists from that section. The first problem stops the read with an error
 * message. Every listed file must be a bare name. When program or data files are named, InstallDir
 * must be a device folder: one leading backslash, then bare folder names.
 */
#include "tools/appmgr-standin/SetDescription.h"

#include <windows.h>

#include "platform/win32/ScopedHandles.h"

namespace appmgr {

namespace {

// A longer value comes back truncated to 4095 characters, since GetPrivateProfileStringW cuts
// rather than fails.
constexpr DWORD kValueUnits = 4096;

// The key's value, or "" when the section or key is missing.
std::wstring ReadValue(const std::wstring& path, const std::wstring& section, const wchar_t* key) {
  std::wstring value(kValueUnits, L'\0');
  // The "" default makes a missing section or key read the same as a blank value. The returned
  // count sizes the result.
  DWORD n = GetPrivateProfileStringW(section.c_str(), key, L"", value.data(), kValueUnits, path.c_str());
  value.resize(n);
  return value;
}

std::wstring Trim(const std::wstring& text) {
  // Only spaces and tabs are removed, and a value of nothing but blanks gives "".
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// A lesson is copied by its name only: no folders, drives or parent steps.
bool IsBareFileName(const std::wstring& name) {
  // A separator, colon, wildcard, quote, angle bracket or bar anywhere fails, as does a name that
  // is exactly "." or "..". A name such as "a..b" still passes.
  return !name.empty() && name.find_first_of(L"\\/:*?\"<>|") == std::wstring::npos && name != L"." &&
         name != L"..";
}

bool IsReadableFile(const std::wstring& path) {
  // The .ini is opened for reading, so it must be readable and not merely present.
  win32::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  return bool(file);
}

// A device folder: one leading backslash, then folder names that neither
// climb nor name a drive.
bool IsDeviceFolder(const std::wstring& path) {
  // A lone "\", a name starting "\\" and "C:\Windows" all fail here.
  if (path.size() < 2 || path[0] != L'\\' || path[1] == L'\\') return false;
  // Every part between backslashes must be a bare name. An empty part from a doubled or trailing
  // backslash fails, as does "..": "\Windows\..\.." fails at its second part.
  for (size_t start = 1; start <= path.size();) {
    size_t end = path.find(L'\\', start);
    if (end == std::wstring::npos) end = path.size();
    if (!IsBareFileName(path.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

// The comma-separated file names of `key`; false with `error` for a name
// that is not a bare file name.
bool ReadFileList(const std::wstring& iniPath, const std::wstring& section, const wchar_t* key,
                  std::vector<std::wstring>* names, std::wstring* error) {
  const std::wstring files = ReadValue(iniPath, section, key);
  // The list is cleared first, so nothing from an earlier read survives.
  names->clear();
  // start <= size lets the text after the last comma be read even when it is empty. Blank entries,
  // as in "a.kf,,b.kf", are skipped, but one bad name rejects the whole list.
  for (size_t start = 0; start <= files.size();) {
    size_t comma = files.find(L',', start);
    if (comma == std::wstring::npos) comma = files.size();
    std::wstring name = Trim(files.substr(start, comma - start));
    if (!name.empty()) {
      if (!IsBareFileName(name)) {
        *error = L"\"" + iniPath + L"\" names a file that is not a plain file name: \"" + name + L"\"";
        return false;
      }
      names->push_back(name);
    }
    start = comma + 1;
  }
  return true;
}

}  // namespace

bool ReadSetDescription(const std::wstring& iniPath, SetDescription* set, std::wstring* error) {
  if (!IsReadableFile(iniPath)) {
    *error = L"cannot read \"" + iniPath + L"\"";
    return false;
  }
  set->component = Trim(ReadValue(iniPath, L"CEAppManager", L"Component"));
  if (set->component.empty()) {
    *error = L"\"" + iniPath + L"\" names no component in its [CEAppManager] section";
    return false;
  }
  set->description = Trim(ReadValue(iniPath, set->component, L"Description"));
  set->installDir = Trim(ReadValue(iniPath, set->component, L"InstallDir"));
  // The lists are read in this order and the first bad name stops the rest, so `set` may be partly
  // filled when false comes back.
  if (!ReadFileList(iniPath, set->component, L"LessonFiles", &set->lessonFiles, error) ||
      !ReadFileList(iniPath, set->component, L"ProgramFiles", &set->programFiles, error) ||
      !ReadFileList(iniPath, set->component, L"DataFiles", &set->dataFiles, error))
    return false;
  if (set->lessonFiles.empty() && set->programFiles.empty() && set->dataFiles.empty()) {
    *error = L"\"" + iniPath + L"\" names no lesson, program or data files for \"" + set->component + L"\"";
    return false;
  }
  // InstallDir is checked only when something goes into it, so a lesson-only set may leave it
  // empty.
  if ((!set->programFiles.empty() || !set->dataFiles.empty()) && !IsDeviceFolder(set->installDir)) {
    *error = L"\"" + iniPath + L"\" names program or data files without a device folder to put them in "
             L"(InstallDir = \"" + set->installDir + L"\")";
    return false;
  }
  return true;
}

}  // namespace appmgr
