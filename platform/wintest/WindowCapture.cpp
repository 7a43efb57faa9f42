#include "platform/wintest/WindowCapture.h"

#include <cwchar>

#include "platform/win32/ScopedHandles.h"

namespace wintest {

namespace {

SIZE AreaSize(HWND hwnd, bool wholeWindow) {
  RECT rc{};
  if (wholeWindow)
    GetWindowRect(hwnd, &rc);
  else
    GetClientRect(hwnd, &rc);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

std::wstring ScreenshotFolder() {
  wchar_t buffer[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"BM_SCREENSHOT_DIR", buffer, MAX_PATH);
  std::wstring folder = (n > 0 && n < MAX_PATH) ? std::wstring(buffer, n) : L"screenshots";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

void PutLE(std::vector<unsigned char>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

WindowPixels CaptureWindow(HWND hwnd, bool wholeWindow) {
  WindowPixels image;
  SIZE size = AreaSize(hwnd, wholeWindow);
  if (size.cx <= 0 || size.cy <= 0) return image;

  win32::ScopedWindowDC source(hwnd, wholeWindow);
  win32::ScopedMemoryDC memory(source.Get());
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  win32::ScopedBitmap bitmap(CreateDIBSection(memory.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!source || !memory || !bitmap) return image;
  {
    win32::ScopedSelect select(memory.Get(), bitmap.Get());
    if (!BitBlt(memory.Get(), 0, 0, size.cx, size.cy, source.Get(), 0, 0, SRCCOPY)) return image;
    GdiFlush();
  }
  image.width = size.cx;
  image.height = size.cy;
  image.pixels.resize(static_cast<size_t>(size.cx) * size.cy);
  const uint32_t* quads = static_cast<const uint32_t*>(bits);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    uint32_t q = quads[i];  // 0x00RRGGBB in a DIB
    image.pixels[i] = RGB((q >> 16) & 0xFF, (q >> 8) & 0xFF, q & 0xFF);
  }
  return image;
}

bool SaveBitmapFile(const WindowPixels& image, const std::wstring& path) {
  if (image.Empty()) return false;
  const uint32_t rowBytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
  const uint32_t dataBytes = rowBytes * image.height;
  std::vector<unsigned char> file;
  file.reserve(54 + dataBytes);
  file.push_back('B');
  file.push_back('M');
  PutLE(file, 54 + dataBytes, 4);
  PutLE(file, 0, 4);
  PutLE(file, 54, 4);
  PutLE(file, 40, 4);
  PutLE(file, image.width, 4);
  PutLE(file, image.height, 4);  // bottom-up rows
  PutLE(file, 1, 2);
  PutLE(file, 24, 2);
  PutLE(file, BI_RGB, 4);
  PutLE(file, dataBytes, 4);
  PutLE(file, 2835, 4);
  PutLE(file, 2835, 4);
  PutLE(file, 0, 4);
  PutLE(file, 0, 4);
  for (int y = image.height - 1; y >= 0; --y) {
    size_t start = file.size();
    for (int x = 0; x < image.width; ++x) {
      COLORREF c = image.At(x, y);
      file.push_back(GetBValue(c));
      file.push_back(GetGValue(c));
      file.push_back(GetRValue(c));
    }
    file.resize(start + rowBytes, 0);
  }
  win32::ScopedHandle out(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return out && WriteFile(out.Get(), file.data(), static_cast<DWORD>(file.size()), &written, nullptr) &&
         written == file.size();
}

std::wstring SaveWindowImage(HWND hwnd, const std::wstring& name) {
  std::wstring path = ScreenshotFolder() + L"\\" + name + L".bmp";
  return SaveBitmapFile(CaptureWindow(hwnd, true), path) ? path : std::wstring();
}

}  // namespace wintest
