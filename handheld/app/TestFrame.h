#pragma once
// Test helper: the study program's frame running inside the test process,
// as WinMain creates it, on an emulated device with two lessons.

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "handheld/app/FrameWindow.h"
#include "handheld/app/MainWindow.h"
#include "handheld/app/Program.h"
#include "platform/fileio/DevicePath.h"
#include "platform/testsupport/TempDir.h"
#include "platform/wintest/TestWindows.h"

namespace brushmark::testing {

inline constexpr wchar_t kSettingsKey[] = L"Software\\Tollivane\\Brushmark";

// A device root with "\My Documents\a.kf" and "\My Documents\b.kf", also
// handed to child processes through BM_DEVICE_ROOT; a fresh settings key.
class TestDevice {
 public:
  TestDevice() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    // The tips would stop every test at start-up; tests that want them turn them on.
    SetNumber(L"tips", 0);
    // Lessons open with the Japanese fonts of the build's data folder, put
    // in the device's "\Windows" folder (the last data folder).
    if (const char* data = std::getenv("BM_DATA_DIR"); data && *data) {
      const std::wstring from(data, data + std::strlen(data));
      std::filesystem::create_directories(dir_.Root() / "Windows");
      for (const wchar_t* font : {L"kanji24.hbf", L"kanji24.bin", L"JIS16.hbf", L"JIS16.bin"})
        CopyFileW((from + L"\\" + font).c_str(), (dir_.Root() / "Windows" / font).wstring().c_str(), FALSE);
    }
    dir_.Write("My Documents/a.kf", "a [a] /a/\n");
    dir_.Write("My Documents/b.kf", "b [b] /b/\n");
    fileio::SetDeviceRoot(dir_.Root().wstring());
    SetEnvironmentVariableW(L"BM_DEVICE_ROOT", dir_.Root().wstring().c_str());
  }
  ~TestDevice() {
    fileio::SetDeviceRoot(L"");
    SetEnvironmentVariableW(L"BM_DEVICE_ROOT", nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
  }
  const testsupport::TempDir& Dir() const { return dir_; }

  // Settings as a previous run left them.
  static void SetNumber(const wchar_t* name, DWORD value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)) return;
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
  }
  static void SetString(const wchar_t* name, const std::wstring& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)) return;
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }

 private:
  testsupport::TempDir dir_;
};

using wintest::PumpMessages;

// The frame and its main object; torn down as WinMain does after its loop.
class RunningFrame {
 public:
  explicit RunningFrame(const wchar_t* commandLine = L"") {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    SetProgramInstance(instance);
    static const bool registered = RegisterFrameClass(instance, L"Brushmark", GetSysColorBrush(COLOR_BTNFACE));
    (void)registered;
    frame_ = CreateFrame(instance, L"Brushmark", commandLine);
  }
  ~RunningFrame() {
    if (IsWindow(frame_)) DestroyWindow(frame_);
    PumpMessages();
    delete MainObject();
    SetMainObject(nullptr);
    SetFrameWindow(nullptr);
  }
  HWND Frame() const { return frame_; }
  CBrushmark* Main() const { return MainObject(); }
  std::wstring Caption() const {
    wchar_t text[256] = L"";
    GetWindowTextW(frame_, text, 256);
    return text;
  }

 private:
  HWND frame_ = nullptr;
};

}  // namespace brushmark::testing
