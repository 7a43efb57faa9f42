/*
 * Creates and caches the fonts that help text is drawn and measured with, and measures text with
 * them. Each font index has two lazily created variants: a Latin face, and an East Asian face for
 * pieces whose first character needs it. Both are scaled by the screen factor. All measuring
 * selects the chosen font into the object's own device context, which holds a 1 x 1 bitmap
 * compatible with the screen. Line metrics are cached per index and take the larger value of the
 * two variants.
 */
#include "platform/pocketpc/HelpFonts.h"

#include <algorithm>

namespace pocketpc {

namespace {

using helpfile::FontRole;

// Pixel heights on the quarter-VGA screen: 9-point text as on the device.
int PixelHeight(FontRole role) {
  // Body text and code share the default 12 pixels; at scale 2 a first-level heading asks for 36.
  switch (role) {
    case FontRole::kHeading1:
      return 18;
    case FontRole::kHeading2:
      return 15;
    case FontRole::kHeading3:
      return 13;
    default:
      return 12;
  }
}

// The Latin faces lack the East Asian characters; the layout gives each of
// those a piece of its own, so the piece's first character decides.
bool IsEastAsian(const std::wstring& text) { return !text.empty() && text[0] >= 0x2E80 && text[0] != 0xFEFF; }

// Any index outside 0 to kFontCount - 1, for example -1, falls back to font 0.
int Clamp(int font) { return font < 0 || font >= helpfile::kFontCount ? 0 : font; }

}  // namespace

// A scale below 1 counts as 1. The bitmap is selected only when both it and the context exist.
HelpFonts::HelpFonts(int scale) : scale_(scale < 1 ? 1 : scale) {
  win32::ScopedWindowDC screen(nullptr);
  bitmap_.Reset(CreateCompatibleBitmap(screen.Get(), 1, 1));
  if (bitmap_ && dc_) selectBitmap_.emplace(dc_.Get(), bitmap_.Get());
}

// A negative lfHeight asks for the character height rather than the cell height; a second-level
// heading at scale 2 gives -30. Headings are always bold. If creation fails, the slot stays empty,
// so it is tried again on the next call, and the stock GUI font is returned meanwhile.
HFONT HelpFonts::Slot(int font, bool eastAsian) {
  font = Clamp(font);
  win32::ScopedFont& slot = (eastAsian ? eastAsianFonts_ : fonts_)[static_cast<size_t>(font)];
  if (!slot) {
    const FontRole role = helpfile::RoleOf(font);
    const unsigned face = helpfile::FaceOf(font);
    const bool heading = role == FontRole::kHeading1 || role == FontRole::kHeading2 || role == FontRole::kHeading3;
    LOGFONTW lf{};
    lf.lfHeight = -PixelHeight(role) * scale_;
    lf.lfWeight = heading || (face & helpfile::kBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (face & helpfile::kItalic) ? TRUE : FALSE;
    lf.lfUnderline = (face & helpfile::kUnderline) ? TRUE : FALSE;
    lf.lfCharSet = eastAsian ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    const wchar_t* name = eastAsian ? L"MS Gothic" : role == FontRole::kCode ? L"Courier New" : L"Tahoma";
    if (role == FontRole::kCode) lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynW(lf.lfFaceName, name, LF_FACESIZE);
    slot.Reset(CreateFontIndirectW(&lf));
  }
  return slot ? slot.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HFONT HelpFonts::Get(int font, const std::wstring& text) { return Slot(font, IsEastAsian(text)); }

const HelpFonts::Metrics& HelpFonts::MetricsOf(int font) {
  font = Clamp(font);
  Metrics& metrics = metrics_[static_cast<size_t>(font)];
  // A negative ascent marks an entry that has not been measured yet; once filled, it is reused on
  // later calls.
  if (metrics.ascent < 0) {
    // A line holds both faces: it is as tall as the taller of them.
    for (bool eastAsian : {false, true}) {
      win32::ScopedSelect select(dc_.Get(), Slot(font, eastAsian));
      TEXTMETRICW tm{};
      GetTextMetricsW(dc_.Get(), &tm);
      metrics.ascent = std::max(metrics.ascent, static_cast<int>(tm.tmAscent));
      metrics.height = std::max(metrics.height, static_cast<int>(tm.tmHeight + tm.tmExternalLeading));
    }
  }
  return metrics;
}

int HelpFonts::TextWidth(int font, const std::wstring& text) {
  win32::ScopedSelect select(dc_.Get(), Get(font, text));
  SIZE size{};
  GetTextExtentPoint32W(dc_.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// Each entry of "ends" is the width of the text up to and including that character, so the
// differences give each character's advance: ends {7,14,18} yields {7,7,4}. Empty text yields an
// empty vector.
std::vector<INT> HelpFonts::Advances(int font, const std::wstring& text) {
  std::vector<INT> ends(text.size(), 0);
  win32::ScopedSelect select(dc_.Get(), Get(font, text));
  SIZE size{};
  INT fit = 0;
  GetTextExtentExPointW(dc_.Get(), text.c_str(), static_cast<int>(text.size()), 0, &fit, ends.data(), &size);
  std::vector<INT> advances(text.size(), 0);
  for (size_t i = 0; i < text.size(); ++i) advances[i] = ends[i] - (i ? ends[i - 1] : 0);
  return advances;
}

int HelpFonts::Ascent(int font) { return MetricsOf(font).ascent; }

int HelpFonts::LineHeight(int font) { return MetricsOf(font).height; }

}  // namespace pocketpc
