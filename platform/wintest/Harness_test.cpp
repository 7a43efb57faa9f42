// Proves that the Windows test harness gives real windows, GDI surfaces,
// the registry, the clipboard and child processes under Wine (and on Windows).
#include <windows.h>
#include <process.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/win32/ProgramFolder.h"
#include "platform/win32/ScopedHandles.h"
#include "platform/wintest/WindowCapture.h"

namespace {

constexpr COLORREF kInk = RGB(200, 30, 40);
// FillRect leaves out the right and bottom edges, so the ink covers x 10..59 and y 10..39.
constexpr RECT kInkRect = {10, 10, 60, 40};

LRESULT CALLBACK PaintingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    win32::ScopedPaint paint(hwnd);
    win32::ScopedBrush brush(CreateSolidBrush(kInk));
    FillRect(paint.Get(), &kInkRect, brush.Get());
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// Registers its own window class and shows a 200 by 150 window that PaintingProc paints. It is
// destroyed before the class is unregistered, because a class cannot be unregistered while a
// window of it still exists.
class TestWindow {
 public:
  TestWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PaintingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"BrushmarkHarnessWindow";
    atom_ = RegisterClassW(&wc);
    hwnd_ = CreateWindowW(L"BrushmarkHarnessWindow", L"Harness", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                          200, 150, nullptr, nullptr, wc.hInstance, nullptr);
    // UpdateWindow sends WM_PAINT at once, so the ink is present before a test reads pixels.
    if (hwnd_) UpdateWindow(hwnd_);
  }
  ~TestWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (atom_) UnregisterClassW(L"BrushmarkHarnessWindow", GetModuleHandleW(nullptr));
  }
  HWND Get() const { return hwnd_; }
  ATOM Atom() const { return atom_; }

 private:
  ATOM atom_ = 0;
  HWND hwnd_ = nullptr;
};

TEST(Harness, WindowPaintsAndPixelsReadBack) {
  TestWindow window;
  ASSERT_NE(window.Atom(), 0);
  ASSERT_NE(window.Get(), nullptr);
  wintest::WindowPixels image = wintest::CaptureWindow(window.Get());
  ASSERT_FALSE(image.Empty());
  EXPECT_EQ(image.At(kInkRect.left, kInkRect.top), kInk);
  EXPECT_EQ(image.At(kInkRect.right - 1, kInkRect.bottom - 1), kInk);
  // The pixel at (right, bottom) lies just outside the filled rectangle and shows the white class
  // brush.
  EXPECT_EQ(image.At(kInkRect.right, kInkRect.bottom), RGB(255, 255, 255)) << "background brush";
}

// SaveWindowImage captures the whole window, frame included, so the PNG size is compared with
// GetWindowRect rather than the client rectangle.
TEST(Harness, WindowImageIsSavedAsPngFile) {
  TestWindow window;
  std::wstring path = wintest::SaveWindowImage(window.Get(), L"harness-window");
  ASSERT_FALSE(path.empty());
  std::ifstream in(path.c_str(), std::ios::binary);
  std::string head(24, '\0');
  in.read(head.data(), 24);
  EXPECT_EQ(head.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  RECT rc;
  GetWindowRect(window.Get(), &rc);
  auto be32 = [&](size_t at) {
    return (unsigned char)head[at] << 24 | (unsigned char)head[at + 1] << 16 | (unsigned char)head[at + 2] << 8 |
           (unsigned char)head[at + 3];
  };
  // In a PNG the IHDR chunk follows the 8-byte signature and its 4-byte length. Its type sits at
  // bytes 12 to 15, and its width and height are big-endian words at bytes 16 and 20.
  EXPECT_EQ(head.substr(12, 4), "IHDR");
  EXPECT_EQ(be32(16), rc.right - rc.left);
  EXPECT_EQ(be32(20), rc.bottom - rc.top);
}

TEST(Harness, RegistryValuesWriteReadAndDelete) {
  const wchar_t* kKey = L"Software\\Tollivane\\BrushmarkHarnessTest";
  {
    // The key is closed at the end of this scope, so the reads below go through RegGetValueW on a
    // fresh open.
    win32::ScopedRegKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Receive(),
                              nullptr),
              ERROR_SUCCESS);
    DWORD number = 0x7B;
    ASSERT_EQ(RegSetValueExW(key.Get(), L"Mode", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), sizeof number),
              ERROR_SUCCESS);
    const wchar_t text[] = L"\\My Documents\\verbs.kf";
    // sizeof text counts the terminating null, which REG_SZ data is stored with.
    ASSERT_EQ(RegSetValueExW(key.Get(), L"ToOpen", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_SUCCESS);
  }
  DWORD number = 0, size = sizeof number, type = 0;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kKey, L"Mode", RRF_RT_REG_DWORD, &type, &number, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(number, 0x7Bu);
  wchar_t text[64] = {};
  size = sizeof text;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kKey, L"ToOpen", RRF_RT_REG_SZ, &type, text, &size), ERROR_SUCCESS);
  EXPECT_STREQ(text, L"\\My Documents\\verbs.kf");

  // RegDeleteTreeW removes the key with its values, so opening it afterwards must report
  // ERROR_FILE_NOT_FOUND.
  ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
  win32::ScopedRegKey gone;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, gone.Receive()), ERROR_FILE_NOT_FOUND);
}

TEST(Harness, ClipboardTextRoundTrips) {
  TestWindow window;
  const std::wstring text = L"\u6f22\u5b57 kanji";
  ASSERT_TRUE(OpenClipboard(window.Get()));
  EmptyClipboard();
  // Clipboard data has to be a movable global block. The size includes the null terminator that
  // the read-back relies on.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  ASSERT_NE(block, nullptr);
  memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(block);
  EXPECT_NE(SetClipboardData(CF_UNICODETEXT, block), nullptr);  // the clipboard owns it now
  CloseClipboard();

  // The clipboard is reopened without an owner window to show that the data outlives the writer's
  // session.
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  std::wstring readBack(static_cast<const wchar_t*>(GlobalLock(data)));
  GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(readBack, text);
}

TEST(Harness, ChildProcessExitCodeComesBackThroughSpawnWait) {
  std::wstring child = win32::ProgramFolder() + L"\\harness_child.exe";
  const wchar_t* args[] = {child.c_str(), L"42", nullptr};
  // With _P_WAIT, _wspawnv returns the child's exit code. It returns 99 when no argument is given,
  // matching the child's default, and -1 when the program cannot be started.
  EXPECT_EQ(_wspawnv(_P_WAIT, child.c_str(), args), 42);
  const wchar_t* noArgs[] = {child.c_str(), nullptr};
  EXPECT_EQ(_wspawnv(_P_WAIT, child.c_str(), noArgs), 99);
  std::wstring missing = win32::ProgramFolder() + L"\\no_such_program.exe";
  const wchar_t* missingArgs[] = {missing.c_str(), nullptr};
  EXPECT_EQ(_wspawnv(_P_WAIT, missing.c_str(), missingArgs), -1);
}

}  // namespace
