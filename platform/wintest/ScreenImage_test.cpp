// The frame-buffer reader, and what an X display shows of text in an edit
// control (the on-screen test runs only on an X display; see scripts/test-x11).
#include "platform/wintest/ScreenImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win32/ScopedHandles.h"
#include "platform/wintest/TestWindows.h"

namespace {

void PutWord(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// An XWD image as Xvfb writes it: a big-endian header with the name after
// it, a colour map, then 32-bit pixels least significant byte first.
std::vector<uint8_t> Xwd(int width, int height, const std::vector<uint32_t>& pixels, int colours = 2) {
  const char name[] = "fb";
  std::vector<uint8_t> out;
  const uint32_t header[25] = {100 + sizeof name, 7, 2, 24, uint32_t(width), uint32_t(height), 0, 0, 32, 0, 32, 32,
                               uint32_t(width * 4), 4, 0xff0000, 0xff00, 0xff, 8, 256, uint32_t(colours),
                               uint32_t(width), uint32_t(height), 0, 0, 0};
  for (uint32_t v : header) PutWord(out, v);
  out.insert(out.end(), name, name + sizeof name);
  out.resize(out.size() + colours * 12, 0xEE);
  for (uint32_t v : pixels)
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
  return out;
}

TEST(ScreenImage, ReadsXvfbFrameBufferPixels) {
  const wintest::WindowPixels image = wintest::ReadXwd(Xwd(2, 2, {0x112233, 0xff0000, 0x00ff00, 0x0000ff}));
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.At(0, 0), RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(image.At(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(image.At(0, 1), RGB(0, 255, 0));
  EXPECT_EQ(image.At(1, 1), RGB(0, 0, 255));
}

TEST(ScreenImage, RefusesDamagedImages) {
  std::vector<uint8_t> truncated = Xwd(4, 4, std::vector<uint32_t>(16, 0));
  truncated.resize(truncated.size() - 1);
  std::vector<uint8_t> wrongVersion = Xwd(1, 1, {0});
  wrongVersion[7] = 6;
  for (const auto& bytes : {truncated, wrongVersion, std::vector<uint8_t>(40, 0)})
    EXPECT_TRUE(wintest::ReadXwd(bytes).Empty());
}

TEST(ScreenImage, InkRunsPartedByGapsAndInkHeight) {
  wintest::WindowPixels image;
  image.width = 10;
  image.height = 3;
  image.pixels.assign(30, RGB(255, 255, 255));
  for (int x : {1, 3, 7, 8}) image.pixels[10 + x] = RGB(0, 0, 0);
  image.pixels[2 * 10 + 7] = RGB(10, 10, 10);
  const wintest::InkExtent ink = wintest::MeasureInk(image);
  EXPECT_EQ(ink.runs, 2) << "one blank column parts letters, three part words";
  EXPECT_EQ(ink.top, 1);
  EXPECT_EQ(ink.bottom, 2);
  EXPECT_EQ(wintest::MeasureInk(image, 1).runs, 3);
}

// Wine's edit controls place glyphs by their own advances; with a fallback
// face for the dialog font they ran "w w" together on screen.
TEST(OnScreen, EditControlsKeepTheSpaceAfterAW) {
  if (!wintest::OnXDisplay()) GTEST_SKIP() << "needs an X display (scripts/test-x11)";
  const wchar_t* text = L"show the draw the";
  LOGFONTW face{};
  face.lfHeight = -11;  // the 8-point dialog font
  lstrcpyW(face.lfFaceName, L"MS Sans Serif");
  win32::ScopedFont font(CreateFontIndirectW(&face));  // outlives the controls
  wintest::TestHostWindow host(320, 80);
  HWND edit = CreateWindowW(L"EDIT", text, WS_CHILD | WS_VISIBLE | ES_READONLY, 10, 10, 200, 20, host.Get(), nullptr,
                            nullptr, nullptr);
  HWND label = CreateWindowW(L"STATIC", text, WS_CHILD | WS_VISIBLE, 10, 40, 200, 20, host.Get(), nullptr, nullptr,
                             nullptr);
  ASSERT_TRUE(edit && label);
  for (HWND control : {edit, label}) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
  RedrawWindow(host.Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  wintest::PumpMessages();
  const auto fourWords = [](const wintest::WindowPixels& image) { return wintest::MeasureInk(image).runs == 4; };
  EXPECT_EQ(wintest::MeasureInk(wintest::CaptureScreenWhen(wintest::ScreenClientRect(edit), fourWords)).runs, 4)
      << "the edit control's words";
  EXPECT_EQ(wintest::MeasureInk(wintest::CaptureScreenWhen(wintest::ScreenClientRect(label), fourWords)).runs, 4)
      << "the static control's words";
}

}  // namespace
