/*
 * Keeps one process-wide device root and rewrites handheld paths, those with a single leading
 * backslash, to lie under it with the platform's separator. SetDeviceRoot stores the root without
 * trailing separators. The one-argument MapDevicePath reads the root on every call, so a new root
 * applies to all later accesses.
 */
#include "platform/fileio/DevicePath.h"

namespace fileio {

namespace {
#ifdef _WIN32
constexpr wchar_t kSeparator = L'\\';
#else
constexpr wchar_t kSeparator = L'/';
#endif

// The emulated device has one root for the whole process, like a real one.
std::wstring& DeviceRoot() {
  // A function-local static, so it is built on first use and not in any static initialisation
  // order.
  static std::wstring root;
  return root;
}
}  // namespace

void SetDeviceRoot(const std::wstring& desktopFolder) {
  std::wstring root = desktopFolder;
  while (root.size() > 1 && (root.back() == L'\\' || root.back() == L'/')) root.pop_back();
  DeviceRoot() = root;
}

const std::wstring& GetDeviceRoot() { return DeviceRoot(); }

bool IsDevicePath(const std::wstring& path) {
  // A second backslash marks a network path, which is not on the device. A lone "\" is the device
  // root itself.
  return !path.empty() && path[0] == L'\\' && (path.size() == 1 || path[1] != L'\\');
}

std::wstring MapDevicePath(const std::wstring& path, const std::wstring& root) {
  if (root.empty() || !IsDevicePath(path)) return path;
  std::wstring mapped = root;
  // The leading backslash becomes the separator after the root. Example: root "/dev/root" and
  // "\x\y" give "/dev/root/x/y" on POSIX.
  for (wchar_t c : path) mapped.push_back(c == L'\\' ? kSeparator : c);
  return mapped;
}

}  // namespace fileio
