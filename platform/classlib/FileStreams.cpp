/*
 * Wraps Win32 file handles as byte sources and sinks. Open and Create reset m_error to success or
 * to the opening failure's code. After that, only the first failing call stores its code, so later
 * failures never hide an earlier cause.
 */
#include "platform/classlib/FileStreams.h"

#include <algorithm>

namespace classlib {

bool CFileSource::Open(const std::wstring& path) {
  m_file.Reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  m_error = m_file ? ERROR_SUCCESS : GetLastError();
  return static_cast<bool>(m_file);
}

size_t CFileSource::ReadBytes(void* buffer, size_t size) {
  if (!m_file) return 0;
  DWORD got = 0;
  // ReadFile takes a DWORD count, so a single call asks for at most 1 GiB.
  DWORD want = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  if (!ReadFile(m_file.Get(), buffer, want, &got, nullptr)) {
    if (m_error == ERROR_SUCCESS) m_error = GetLastError();
    // A failed read returns 0, like the end of the file; Error tells the two apart.
    return 0;
  }
  return got;
}

bool CFileSink::Create(const std::wstring& path) {
  m_file.Reset(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  m_error = m_file ? ERROR_SUCCESS : GetLastError();
  return static_cast<bool>(m_file);
}

bool CFileSink::WriteBytes(const void* bytes, size_t size) {
  if (!m_file) return false;
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
    DWORD written = 0;
    // A write that reports success but writes nothing counts as a failure, or the loop would never
    // end. If there is no system code, ERROR_WRITE_FAULT is kept.
    if (!WriteFile(m_file.Get(), p, chunk, &written, nullptr) || written == 0) {
      if (m_error == ERROR_SUCCESS) m_error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
      return false;
    }
    p += written;
    size -= written;
  }
  return true;
}

bool CFileSink::Close() {
  if (!m_file) return false;
  // Flushing before closing lets disk errors reach m_error. The result also covers every earlier
  // write failure.
  if (!FlushFileBuffers(m_file.Get()) && m_error == ERROR_SUCCESS) m_error = GetLastError();
  m_file.Reset();
  return m_error == ERROR_SUCCESS;
}

std::wstring DescribeError(DWORD error) {
  wchar_t* text = nullptr;
  DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring result;
  if (length > 0 && text) result.assign(text, length);
  if (text) LocalFree(text);
  // Trailing line breaks and spaces of the system text are cut. An unknown code becomes "error "
  // followed by its decimal value.
  while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' || result.back() == L' '))
    result.pop_back();
  if (result.empty()) result = L"error " + std::to_wstring(error);
  return result;
}

}  // namespace classlib
