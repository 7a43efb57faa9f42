// Dialog templates scaled for the VGA screen, and the device's dialog units.
#include "platform/pocketpc/DeviceDialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/pocketpc/DeviceScreen.h"

namespace {

using namespace pocketpc;

// A template in words, as a resource compiler writes it.
struct TemplateBytes {
  // 16-bit words in memory order, as ScaleDialogTemplate reads them with memcpy.
  std::vector<WORD> words;
  // The low word is stored first, which matches the little-endian DWORD the reader copies out.
  void Dword(DWORD v) {
    words.push_back(LOWORD(v));
    words.push_back(HIWORD(v));
  }
  // Strings are UTF-16 words followed by a zero terminator.
  void Text(const std::wstring& s) {
    for (wchar_t c : s) words.push_back(static_cast<WORD>(c));
    words.push_back(0);
  }
  // Header up to the caption: style, extended style, no items, 0 0 100 50.
  static TemplateBytes Plain(DWORD style) {
    // Laid out as style, extended style, then item count, x, y, cx, cy. The point-size word
    // follows the caption when DS_SETFONT is set.
    TemplateBytes t;
    t.Dword(style);
    t.Dword(0);
    t.words.insert(t.words.end(), {0, 0, 0, 100, 50});
    t.words.insert(t.words.end(), {0xFFFF, 7});  // menu by ordinal
    t.words.push_back(0);                        // standard class
    t.Text(L"Caption");
    return t;
  }
  // The version 1 and 0xFFFF signature mark DLGTEMPLATEEX. Help id and extended style come before
  // the style, which is why the reader skips 8 bytes before reading it.
  static TemplateBytes Extended(DWORD style) {
    TemplateBytes t;
    t.words.insert(t.words.end(), {1, 0xFFFF});
    t.Dword(0);  // help id
    t.Dword(0);  // extended style
    t.Dword(style);
    t.words.insert(t.words.end(), {0, 0, 0, 100, 50});
    t.words.push_back(0);  // no menu
    // The class is given by name and the caption is just a terminator, so SkipString is exercised
    // on both.
    t.Text(L"MyClass");
    t.Text(L"");
    return t;
  }
};

TEST(DeviceDialogTemplate, FontSizeIsScaledWhereverTheHeaderPutsIt) {
  TemplateBytes plain = TemplateBytes::Plain(DS_SETFONT | WS_POPUP);
  // Captured before the point size is pushed, so it is that word's index.
  const size_t plainPoints = plain.words.size();
  plain.words.push_back(9);
  plain.Text(L"System");
  TemplateBytes extended = TemplateBytes::Extended(DS_SETFONT | WS_POPUP);
  const size_t extendedPoints = extended.words.size();
  // Point size 8, then the weight, then a zero word before the face name.
  extended.words.insert(extended.words.end(), {8, FW_NORMAL, 0});
  extended.Text(L"Tahoma");
  const struct {
    const char* what;
    TemplateBytes* bytes;
    size_t pointsAt;
  } cases[] = {{"DIALOG", &plain, plainPoints}, {"DIALOGEX", &extended, extendedPoints}};
  for (const auto& c : cases) {
    const std::vector<WORD>& in = c.bytes->words;
    ScaledTemplate out;
    // The size passed is in bytes, two per word.
    ASSERT_TRUE(ScaleDialogTemplate(in.data(), in.size() * 2, 2, &out)) << c.what;
    ASSERT_EQ(out.size, in.size() * 2) << c.what;
    std::vector<WORD> words(in.size());
    std::memcpy(words.data(), out.Bytes(), out.size);
    // Only the point-size word doubles, 9 to 18 and 8 to 16. It is put back before the whole copy
    // is compared with the input.
    EXPECT_EQ(words[c.pointsAt], in[c.pointsAt] * 2) << c.what;
    words[c.pointsAt] = in[c.pointsAt];
    EXPECT_EQ(words, in) << c.what << ": nothing else changes";
  }
}

TEST(DeviceDialogTemplate, WithoutFontIsCopiedAndBrokenOnesAreRefused) {
  TemplateBytes noFont = TemplateBytes::Plain(WS_POPUP);
  ScaledTemplate out;
  ASSERT_TRUE(ScaleDialogTemplate(noFont.words.data(), noFont.words.size() * 2, 2, &out));
  // A template without DS_SETFONT comes back byte for byte.
  EXPECT_EQ(std::memcmp(out.Bytes(), noFont.words.data(), out.size), 0);

  TemplateBytes withFont = TemplateBytes::Plain(DS_SETFONT | WS_POPUP);
  // The byte length of the header, up to and including the caption's terminator.
  const size_t header = withFont.words.size() * 2;
  withFont.words.push_back(9);
  withFont.Text(L"System");
  // Cut inside the header, inside the caption, and where the font size belongs.
  for (size_t cut : {size_t{10}, header - 4, header}) {
    EXPECT_FALSE(ScaleDialogTemplate(withFont.words.data(), cut, 2, &out)) << cut;
  }
  TemplateBytes unterminated = TemplateBytes::Plain(WS_POPUP);
  // Without the terminator, SkipString runs past the end and the template is refused.
  unterminated.words.pop_back();  // the caption's terminating zero
  EXPECT_FALSE(ScaleDialogTemplate(unterminated.words.data(), unterminated.words.size() * 2, 2, &out));
}

// Filled in by MeasureDlgProc with the pixel size of a 4 by 8 dialog-unit rectangle.
SIZE g_fourByEight = {0, 0};

INT_PTR CALLBACK MeasureDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  RECT r = {0, 0, 4, 8};
  // MapDialogRect converts through the dialog's font, so the scaled font shows in these pixels.
  MapDialogRect(dialog, &r);
  g_fourByEight = SIZE{r.right, r.bottom};
  // The dialog closes at once with 7, which tells the test that it actually ran.
  EndDialog(dialog, 7);
  return TRUE;
}

// Needs dialog template 20 in the test module; 99 must not exist there.
TEST(DeviceDialog, VgaScreenDoublesDialogUnitsAndTheSystemFont) {
  const ScreenSize saved = GetScreenSize();
  // 240 x 320 gives scale 1, so DeviceDialogBox takes the plain DialogBoxParamW path.
  SetScreenSize(ScreenSize{240, 320});
  EXPECT_EQ(DeviceDialogBox(GetModuleHandleW(nullptr), 20, nullptr, MeasureDlgProc, 0), 7);
  const SIZE quarter = g_fourByEight;
  EXPECT_EQ(CreateDeviceSystemFont(), nullptr) << "the stock font is the device's";
  EXPECT_EQ(DeviceDialogBaseUnits(), GetDialogBaseUnits());

  SetScreenSize(ScreenSize{480, 640});
  EXPECT_EQ(DeviceDialogBox(GetModuleHandleW(nullptr), 20, nullptr, MeasureDlgProc, 0), 7);
  // A tolerance of one pixel allows for font rounding at the doubled point size.
  EXPECT_NEAR(g_fourByEight.cx, 2 * quarter.cx, 1);
  EXPECT_NEAR(g_fourByEight.cy, 2 * quarter.cy, 1);
  EXPECT_EQ(LOWORD(DeviceDialogBaseUnits()), 2 * LOWORD(GetDialogBaseUnits()));
  HFONT font = CreateDeviceSystemFont();
  ASSERT_NE(font, nullptr);
  LOGFONTW scaled{}, stock{};
  GetObjectW(font, sizeof scaled, &scaled);
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof stock, &stock);
  EXPECT_EQ(scaled.lfHeight, 2 * stock.lfHeight);
  DeleteObject(font);
  EXPECT_EQ(DeviceDialogBox(GetModuleHandleW(nullptr), 99, nullptr, MeasureDlgProc, 0), -1) << "no template";
  // The screen size is process-wide state, so it is restored for the other tests.
  SetScreenSize(saved);
}

}  // namespace
