/*
 * Reads the Xvfb frame buffer file named by BM_X11_FRAMEBUFFER and cuts screen rectangles out of
 * it. ReadWholeFile loads the file, and ReadXwd checks the XWD header and turns the pixels into
 * COLORREFs through the header's channel masks. CaptureScreen crops the result to a rectangle.
 * CaptureScreenWhen repeats WaitForDisplay and a capture until a predicate accepts the image.
 * MeasureInk counts dark rows and runs of dark columns in an image, so tests can check what text
 * really reached the display.
 */
#include "platform/wintest/ScreenImage.h"

#include <cstdlib>

#include "platform/win32/ScopedHandles.h"

namespace wintest {

namespace {

constexpr size_t kHeaderFields = 25;
constexpr uint32_t kXwdVersion = 7;

// Indices of the header's 32-bit words, not byte offsets; byte offset is index times 4.
enum Field {
  kHeaderSize = 0,
  kFileVersion = 1,
  kWidth = 4,
  kHeight = 5,
  kByteOrder = 7,
  kBitsPerPixel = 11,
  kBytesPerLine = 12,
  kRedMask = 14,
  kGreenMask = 15,
  kBlueMask = 16,
  kColours = 19,
};

// Reads four bytes as one 32-bit word in the given byte order.
uint32_t Word(const uint8_t* p, bool bigEndian) {
  return bigEndian ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                   : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}

// A channel's 8-bit value under its mask.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  if (!mask) return 0;
  // The value is shifted down to the mask's lowest set bit. With mask 0xff00 and pixel 0x112233
  // this gives 0x22.
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  return static_cast<uint8_t>((pixel & mask) >> shift);
}

std::vector<uint8_t> ReadWholeFile(const std::wstring& path) {
  // FILE_SHARE_WRITE lets the file be opened while the X server still has it open for writing.
  win32::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
  std::vector<uint8_t> bytes;
  LARGE_INTEGER size{};
  // Files over 1 << 28 bytes (256 MiB) are refused and come back empty, as do unopenable or
  // short-read files.
  if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > (1 << 28)) return bytes;
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
    bytes.clear();
  return bytes;
}

std::wstring FramebufferPath() {
  const wchar_t* path = _wgetenv(L"BM_X11_FRAMEBUFFER");
  return path ? path : L"";
}

}  // namespace

bool OnXDisplay() { return !FramebufferPath().empty(); }

void WaitForDisplay(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  // Each wait is for the time still left. The unsigned subtraction of tick counts stays correct
  // across a GetTickCount wrap.
  for (DWORD waited = 0; waited < milliseconds; waited = GetTickCount() - start)
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - waited, QS_ALLINPUT);
}

WindowPixels ReadXwd(const std::vector<uint8_t>& bytes) {
  WindowPixels image;
  // The header is 25 words, 100 bytes; anything shorter is refused before any field is read.
  if (bytes.size() < kHeaderFields * 4) return image;
  // The header is written most significant byte first; accept the other order too.
  bool bigEndian = Word(&bytes[kFileVersion * 4], true) == kXwdVersion;
  if (!bigEndian && Word(&bytes[kFileVersion * 4], false) != kXwdVersion) return image;
  uint32_t h[kHeaderFields];
  for (size_t i = 0; i < kHeaderFields; ++i) h[i] = Word(&bytes[i * 4], bigEndian);
  const uint32_t bpp = h[kBitsPerPixel], stride = h[kBytesPerLine];
  // Only 24- and 32-bit pixels are read. Sizes are capped at 16384 and colours at 65536, so the
  // offset arithmetic below cannot overflow.
  if ((bpp != 32 && bpp != 24) || h[kWidth] == 0 || h[kHeight] == 0 || h[kWidth] > 16384 || h[kHeight] > 16384 ||
      stride < h[kWidth] * (bpp / 8) || h[kColours] > 65536)
    return image;
  // Pixels start after the header, whose size field includes the window name, and after the colour
  // map at 12 bytes per entry. For the test's image this is 103 + 2 * 12 = 127.
  const uint64_t start = uint64_t(h[kHeaderSize]) + uint64_t(h[kColours]) * 12;
  if (start + uint64_t(stride) * h[kHeight] > bytes.size()) return image;
  // A nonzero byte-order field means pixel words are stored most significant byte first.
  const bool pixelsBigEndian = h[kByteOrder] != 0;
  image.width = static_cast<int>(h[kWidth]);
  image.height = static_cast<int>(h[kHeight]);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = bytes.data() + start + uint64_t(stride) * y;
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = row + x * (bpp / 8);
      const uint32_t v = bpp == 32 ? Word(p, pixelsBigEndian)
                                   : (pixelsBigEndian ? (uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2])
                                                      : (uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]));
      image.pixels[static_cast<size_t>(y) * image.width + x] =
          RGB(Channel(v, h[kRedMask]), Channel(v, h[kGreenMask]), Channel(v, h[kBlueMask]));
    }
  }
  return image;
}

WindowPixels CaptureScreen(const RECT& screen) {
  WindowPixels part;
  const std::wstring path = FramebufferPath();
  if (path.empty()) return part;
  // The whole frame buffer is read and decoded on every call before the rectangle is checked
  // against it.
  const WindowPixels whole = ReadXwd(ReadWholeFile(path));
  if (whole.Empty() || screen.left < 0 || screen.top < 0 || screen.right > whole.width ||
      screen.bottom > whole.height || screen.right <= screen.left || screen.bottom <= screen.top)
    return part;
  part.width = screen.right - screen.left;
  part.height = screen.bottom - screen.top;
  part.pixels.reserve(static_cast<size_t>(part.width) * part.height);
  for (int y = screen.top; y < screen.bottom; ++y)
    for (int x = screen.left; x < screen.right; ++x) part.pixels.push_back(whole.At(x, y));
  return part;
}

RECT ScreenClientRect(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  // Passing two points maps both corners of the client rectangle to screen coordinates.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

WindowPixels CaptureScreenClient(HWND window) { return CaptureScreen(ScreenClientRect(window)); }

WindowPixels CaptureScreenWhen(const RECT& screen, const std::function<bool(const WindowPixels&)>& ready,
                               DWORD timeout) {
  const DWORD start = GetTickCount();
  for (;;) {
    // Waiting comes before each capture, so even the first attempt gives the X11 driver 100 ms to
    // copy to the display.
    WaitForDisplay(100);
    WindowPixels image = CaptureScreen(screen);
    // When the timeout passes, the last capture is returned even if it is empty or was rejected,
    // and the caller judges it.
    if ((!image.Empty() && ready(image)) || GetTickCount() - start >= timeout) return image;
  }
}

InkExtent MeasureInk(const WindowPixels& image, int gap, int threshold) {
  InkExtent ink;
  // Because blank starts at gap, the first ink column always opens a run.
  int blank = gap;  // blank columns since the last ink; the first ink starts a run
  for (int x = 0; x < image.width; ++x) {
    bool column = false;
    for (int y = 0; y < image.height; ++y) {
      const COLORREF pixel = image.At(x, y);
      if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) >= threshold) continue;
      column = true;
      if (ink.top < 0 || y < ink.top) ink.top = y;
      if (y > ink.bottom) ink.bottom = y;
    }
    if (!column) {
      ++blank;
      continue;
    }
    // In the test image, ink in columns 1, 3, 7 and 8 gives two runs with gap 3: the single blank
    // column 2 does not part them, but columns 4 to 6 do. With gap 1 it gives three runs.
    if (blank >= gap) ++ink.runs;
    blank = 0;
  }
  return ink;
}

}  // namespace wintest
