#include "desktop/editor/LessonFile.h"

#include <windows.h>

#include "platform/classlib/FileStreams.h"

namespace {

std::wstring Problem(const wchar_t* what, const std::wstring& path, DWORD code) {
  return std::wstring(what) + L" \"" + path + L"\": " + classlib::DescribeError(code);
}

std::wstring FolderOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  if (slash == 0 || path[slash - 1] == L':') return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

}  // namespace

bool CLessonFile::Read(const std::wstring& path, CLesson& lesson, std::wstring& error) {
  classlib::CFileSource source;
  if (!source.Open(path)) {
    error = Problem(L"Could not open", path, source.Error());
    return false;
  }
  classlib::CTextInStream in(source);
  bool whole = lesson.Read(in);
  // Part of a lesson would lose the rest at the next save: a read that stops early keeps nothing.
  if (source.Error() != ERROR_SUCCESS) {
    lesson.Clear();
    error = Problem(L"Could not read", path, source.Error());
    return false;
  }
  if (!whole) {
    error = L"Could not open \"" + path + L"\": not enough memory to read it.";
    return false;
  }
  return true;
}

bool CLessonFile::Write(const std::wstring& path, const CLesson& lesson, std::wstring& error) {
  // A read-only lesson stays as it is, as opening it for writing would refuse.
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    error = Problem(L"Could not save", path, ERROR_ACCESS_DENIED);
    return false;
  }
  wchar_t temp[MAX_PATH];
  if (!GetTempFileNameW(FolderOf(path).c_str(), L"dw", 0, temp)) {
    error = Problem(L"Could not save", path, GetLastError());
    return false;
  }
  classlib::CFileSink sink;
  bool written = sink.Create(temp);
  if (written) {
    classlib::CTextOutStream out(sink);
    lesson.Write(out);
    written = out.Flush();
  }
  written = sink.Close() && written;
  DWORD code = sink.Error();
  if (written && !MoveFileExW(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    written = false;
    code = GetLastError();
  }
  if (!written) {
    DeleteFileW(temp);
    error = Problem(L"Could not save", path, code ? code : ERROR_WRITE_FAULT);
  }
  return written;
}
