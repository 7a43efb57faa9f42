#pragma once
// Dialogs, dialog units and the system font as the emulated device has
// them. The VGA screen (480 x 640) shows everything twice as fine as the
// quarter-VGA ones: its dialog font, and with it every dialog unit, is
// doubled, as are the system font and the metrics (SystemMetric).

#include <windows.h>

#include <cstddef>
#include <vector>

namespace pocketpc {

// DialogBoxParam for template `id`, with the template's font scaled by the
// screen (unchanged on the quarter-VGA screens). -1 when the template is
// missing or malformed.
INT_PTR DeviceDialogBox(HINSTANCE instance, UINT id, HWND owner, DLGPROC proc, LPARAM param);

// A copy of a dialog template (DLGTEMPLATE or DLGTEMPLATEEX) whose font size
// is multiplied by `scale`; empty when the bytes are not a template. A
// template without a font is copied unchanged.
struct ScaledTemplate {
  std::size_t size = 0;
  std::vector<DWORD> words;  // DWORD-aligned, as dialog templates must be
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words.data()); }
  const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(words.data()); }
};
bool ScaleDialogTemplate(const void* data, std::size_t size, int scale, ScaledTemplate* out);

// GetDialogBaseUnits of the device: both units scaled by the screen.
LONG DeviceDialogBaseUnits();

// A new font for windows that draw in the system font: the system font at
// the device's scale. Null on the quarter-VGA screens, where the stock
// system font is the device's (the caller keeps what the DC has). The
// caller owns the font.
HFONT CreateDeviceSystemFont();

}  // namespace pocketpc
