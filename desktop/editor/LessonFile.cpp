#include "desktop/editor/LessonFile.h"

#include <string>

#include "platform/classlib/TextStream.h"
#include "platform/fileio/CoreFile.h"
#include "platform/fileio/WideText.h"

namespace {

std::wstring Problem(const wchar_t* what, const std::wstring& path, const std::string& reason) {
  return std::wstring(what) + L" \"" + path + L"\": " + fileio::Utf8ToWide(reason) + L".";
}

}  // namespace

bool CLessonFile::Read(const std::wstring& path, CLesson& lesson, std::wstring& error) {
  // Read whole first: a read that stops early is an error, never a shorter lesson.
  std::string bytes, reason;
  if (!fileio::ReadFileWhole(path, &bytes, &reason)) {
    lesson.Clear();
    error = Problem(L"Could not open", path, reason);
    return false;
  }
  classlib::CMemorySource source(bytes);
  classlib::CTextInStream in(source);
  if (!lesson.Read(in)) {
    error = L"Could not open \"" + path + L"\": not enough memory to read it.";
    return false;
  }
  return true;
}

bool CLessonFile::Write(const std::wstring& path, const CLesson& lesson, std::wstring& error) {
  classlib::CStringSink sink;
  classlib::CTextOutStream out(sink);
  lesson.Write(out);
  std::string reason;
  // A read-only lesson stays as it is; the new file takes its place only when complete.
  if (!out.Flush() || !fileio::WriteFileWhole(path, sink.Bytes(), false, &reason)) {
    error = Problem(L"Could not save", path, reason.empty() ? "not enough memory" : reason);
    return false;
  }
  return true;
}
