#pragma once
// The platform's own file functions behind the core's file interface; the
// public ones in CoreFile.h turn to a mounted memory volume first.

#include <string>

namespace fileio {

bool PlatformFileExists(const std::wstring& path);
bool PlatformRemoveFile(const std::wstring& path);
bool PlatformReplaceFileWith(const std::wstring& source, const std::wstring& target);
bool PlatformSetFileHidden(const std::wstring& path);
bool PlatformIsFileHidden(const std::wstring& path);
bool PlatformIsFileReadOnly(const std::wstring& path);
std::string PlatformLastError();

}  // namespace fileio
