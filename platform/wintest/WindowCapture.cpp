/*
 * Captures a window's pixels through GDI and writes them as PNG files without a compression
 * library. CaptureWindow copies the window or client area into a 32-bit top-down DIB section and
 * turns each pixel into a COLORREF. SavePngFile packs the image as 8-bit RGB rows inside stored
 * zlib blocks, wrapped in IHDR, IDAT and IEND chunks, each with its CRC. SaveWindowImage joins the
 * two and names the file inside the screenshot folder.
 */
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
  // GetEnvironmentVariableW returns 0 when the variable is unset and the needed size when the
  // buffer is too small. Both cases fall back to the relative folder "screenshots".
  std::wstring folder = (n > 0 && n < MAX_PATH) ? std::wstring(buffer, n) : L"screenshots";
  // The result of CreateDirectoryW is ignored, so an existing folder is fine.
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
  // A zero-sized or unreadable area yields an empty image rather than a failed bitmap.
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
  // The handles are checked only after all three are created; any null one ends the capture with
  // an empty image.
  if (!source || !memory || !bitmap) return image;
  {
    win32::ScopedSelect select(memory.Get(), bitmap.Get());
    if (!BitBlt(memory.Get(), 0, 0, size.cx, size.cy, source.Get(), 0, 0, SRCCOPY)) return image;
    // GdiFlush makes sure the BitBlt has landed in the DIB bits before they are read below.
    GdiFlush();
  }
  image.width = size.cx;
  image.height = size.cy;
  image.pixels.resize(static_cast<size_t>(size.cx) * size.cy);
  const uint32_t* quads = static_cast<const uint32_t*>(bits);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    uint32_t q = quads[i];  // 0x00RRGGBB in a DIB
    // The DIB's 0x00RRGGBB order is swapped into COLORREF's 0x00BBGGRR order, so RGB rebuilds it
    // channel by channel.
    image.pixels[i] = RGB((q >> 16) & 0xFF, (q >> 8) & 0xFF, q & 0xFF);
  }
  return image;
}

namespace {

uint32_t Crc32(const unsigned char* data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // This is the bitwise, reflected CRC-32 that PNG uses. 0u - (crc & 1u) is all ones only when
    // the low bit is set, which applies the polynomial without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBE(std::vector<unsigned char>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void PutChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& body) {
  // The length counts only the body, and the CRC covers the type and body but not the length.
  PutBE(out, static_cast<uint32_t>(body.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBE(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) blocks: screenshots are small and
// this keeps the writer free of a compression library.
std::vector<unsigned char> StoredZlib(const std::vector<unsigned char>& raw) {
  std::vector<unsigned char> out = {0x78, 0x01};
  size_t pos = 0;
  // do-while emits one final block even for empty input. Each stored block holds at most 65535
  // bytes, so 70000 raw bytes become blocks of 65535 and 4465.
  do {
    size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    // The block header byte is 1 on the last block (final, stored) and 0 before it. LEN and its
    // one's complement NLEN follow, little-endian.
    out.push_back(pos + n == raw.size() ? 1 : 0);
    PutLE(out, static_cast<uint32_t>(n), 2);
    PutLE(out, static_cast<uint32_t>(~n & 0xFFFF), 2);
    out.insert(out.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  // The zlib trailer is the Adler-32 of the uncompressed data, written big-endian.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBE(out, (b << 16) | a);
  return out;
}

}  // namespace

bool SavePngFile(const WindowPixels& image, const std::wstring& path) {
  if (image.Empty()) return false;
  std::vector<unsigned char> header;
  PutBE(header, image.width);
  PutBE(header, image.height);
  // The IHDR fields are bit depth 8, colour type 2 (RGB), then the compression, filter and
  // interlace methods, all 0.
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  std::vector<unsigned char> raw;
  // Each row is a filter byte plus 3 bytes per pixel. A 200 by 150 image needs 601 * 150 = 90150
  // bytes, which is two stored blocks.
  raw.reserve((static_cast<size_t>(image.width) * 3 + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < image.width; ++x) {
      COLORREF c = image.At(x, y);
      raw.insert(raw.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
    }
  }
  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", StoredZlib(raw));
  PutChunk(file, "IEND", {});
  win32::ScopedHandle out(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return out && WriteFile(out.Get(), file.data(), static_cast<DWORD>(file.size()), &written, nullptr) &&
         written == file.size();
}

std::wstring SaveWindowImage(HWND hwnd, const std::wstring& name) {
  std::wstring path = ScreenshotFolder() + L"\\" + name + L".png";
  // The whole window, frame included, is saved. An empty path means the capture or the file write
  // failed.
  return SavePngFile(CaptureWindow(hwnd, true), path) ? path : std::wstring();
}

}  // namespace wintest
