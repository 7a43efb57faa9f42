#pragma once
// Files as the byte sources and sinks of the text streams. Each keeps the
// system's error code of its first failure so the caller can say why.

#include <windows.h>

#include <string>

#include "platform/classlib/TextStream.h"
#include "platform/win32/ScopedHandles.h"

namespace classlib {

class CFileSource : public CByteSource {
 public:
  // Existing file only; others may go on reading and writing it.
  bool Open(const std::wstring& path);
  size_t ReadBytes(void* buffer, size_t size) override;
  DWORD Error() const { return m_error; }

 private:
  win32::ScopedHandle m_file;
  DWORD m_error = ERROR_SUCCESS;
};

class CFileSink : public CByteSink {
 public:
  // Creates the file or empties the one there.
  bool Create(const std::wstring& path);
  bool WriteBytes(const void* bytes, size_t size) override;
  // Puts the bytes on disk and closes; false when that or any write failed.
  bool Close();
  DWORD Error() const { return m_error; }

 private:
  win32::ScopedHandle m_file;
  DWORD m_error = ERROR_SUCCESS;
};

// The system's text for an error code, without the trailing line end.
std::wstring DescribeError(DWORD error);

}  // namespace classlib
