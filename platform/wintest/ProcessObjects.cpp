#include "platform/wintest/ProcessObjects.h"

#include <winternl.h>

#include <vector>

namespace wintest {

namespace {

constexpr size_t kGdiTableEntries = 0x10000;
constexpr size_t kGdiEntrySize = 24;
constexpr size_t kPebGdiTableOffset = 0xF8;  // 64-bit environment block

bool ReadFrom(HANDLE process, const void* address, void* buffer, size_t size) {
  if (process == GetCurrentProcess()) {
    memcpy(buffer, address, size);
    return true;
  }
  SIZE_T read = 0;
  return ReadProcessMemory(process, address, buffer, size, &read) && read == size;
}

// The platform's count is not kept under Wine, so the objects are counted in
// the handle table (24-byte entries; a live one has a type in byte 14 and its
// owner's process id in bytes 8 and 9, which Wine, keeping a table per
// process, leaves 0).
int CountGdiTableEntries(HANDLE process) {
  PROCESS_BASIC_INFORMATION info{};
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &info, sizeof info, nullptr) != 0) return -1;
  const unsigned char* table = nullptr;
  const auto* peb = reinterpret_cast<const unsigned char*>(info.PebBaseAddress);
  if (!peb || !ReadFrom(process, peb + kPebGdiTableOffset, &table, sizeof table) || !table) return -1;
  std::vector<unsigned char> entries(kGdiTableEntries * kGdiEntrySize);
  if (!ReadFrom(process, table, entries.data(), entries.size())) return -1;
  const USHORT pid = static_cast<USHORT>(GetProcessId(process) & 0xFFFF);
  int n = 0;
  for (size_t i = 0; i < kGdiTableEntries; ++i) {
    const unsigned char* entry = entries.data() + i * kGdiEntrySize;
    const USHORT owner = static_cast<USHORT>(entry[8] | (entry[9] << 8));
    if (entry[14] != 0 && (owner == 0 || owner == pid)) ++n;
  }
  return n;
}

struct WindowCount {
  DWORD pid;
  int n;
};

BOOL CALLBACK CountChild(HWND hwnd, LPARAM lParam) {
  auto* count = reinterpret_cast<WindowCount*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == count->pid) ++count->n;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM lParam) {
  CountChild(hwnd, lParam);
  EnumChildWindows(hwnd, CountChild, lParam);
  return TRUE;
}

}  // namespace

int CountGdiObjects(HANDLE process) {
  const DWORD counted = GetGuiResources(process, GR_GDIOBJECTS);
  if (counted) return static_cast<int>(counted);
  return CountGdiTableEntries(process);
}

int CountUserObjects(HANDLE process) {
  const DWORD counted = GetGuiResources(process, GR_USEROBJECTS);
  if (counted) return static_cast<int>(counted);
  WindowCount count{GetProcessId(process), 0};
  if (!count.pid) return -1;
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
  return count.n;
}

}  // namespace wintest
