#pragma once
// Handheld paths are absolute from the device root ("\My Documents\a.kf").
// On the desktop that root is a folder chosen at start-up; every file access
// of the handheld program maps its paths through here.

#include <string>

namespace fileio {

// The folder that stands for the device root; empty means no mapping.
void SetDeviceRoot(const std::wstring& desktopFolder);
const std::wstring& GetDeviceRoot();

// True for "\x..." (one leading backslash): a path on the device.
bool IsDevicePath(const std::wstring& path);

// Maps a device path under `root` (with the platform's separator); any other
// path, or any path when `root` is empty, is returned unchanged.
std::wstring MapDevicePath(const std::wstring& path, const std::wstring& root);
inline std::wstring MapDevicePath(const std::wstring& path) {
  return MapDevicePath(path, GetDeviceRoot());
}

}  // namespace fileio
