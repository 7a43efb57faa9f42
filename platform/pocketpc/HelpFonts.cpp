#include "platform/pocketpc/HelpFonts.h"

namespace pocketpc {

namespace {

using helpfile::FontRole;

// Pixel heights on the quarter-VGA screen: 9-point text as on the device.
int PixelHeight(FontRole role) {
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

}  // namespace

HelpFonts::HelpFonts(int scale) : scale_(scale < 1 ? 1 : scale) {}

HFONT HelpFonts::Get(int font) {
  if (font < 0 || font >= helpfile::kFontCount) font = 0;
  win32::ScopedFont& slot = fonts_[static_cast<size_t>(font)];
  if (!slot) {
    const FontRole role = helpfile::RoleOf(font);
    const unsigned face = helpfile::FaceOf(font);
    const bool heading = role == FontRole::kHeading1 || role == FontRole::kHeading2 || role == FontRole::kHeading3;
    LOGFONTW lf{};
    lf.lfHeight = -PixelHeight(role) * scale_;
    lf.lfWeight = heading || (face & helpfile::kBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (face & helpfile::kItalic) ? TRUE : FALSE;
    lf.lfUnderline = (face & helpfile::kUnderline) ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, role == FontRole::kCode ? L"Courier New" : L"Tahoma", LF_FACESIZE);
    slot.Reset(CreateFontIndirectW(&lf));
  }
  return slot ? slot.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

const HelpFonts::Metrics& HelpFonts::MetricsOf(int font) {
  if (font < 0 || font >= helpfile::kFontCount) font = 0;
  Metrics& metrics = metrics_[static_cast<size_t>(font)];
  if (metrics.ascent < 0) {
    win32::ScopedSelect select(dc_.Get(), Get(font));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_.Get(), &tm);
    metrics.ascent = tm.tmAscent;
    metrics.height = tm.tmHeight + tm.tmExternalLeading;
  }
  return metrics;
}

int HelpFonts::TextWidth(int font, const std::wstring& text) {
  win32::ScopedSelect select(dc_.Get(), Get(font));
  SIZE size{};
  GetTextExtentPoint32W(dc_.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

int HelpFonts::Ascent(int font) { return MetricsOf(font).ascent; }

int HelpFonts::LineHeight(int font) { return MetricsOf(font).height; }

}  // namespace pocketpc
