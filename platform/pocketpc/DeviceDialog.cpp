#include "platform/pocketpc/DeviceDialog.h"

#include <cstring>

#include "platform/pocketpc/DeviceScreen.h"

namespace pocketpc {

namespace {

constexpr WORD kExtendedSignature = 0xFFFF;

// Reads the template's words one by one, refusing to run past its end.
class TemplateWalker {
 public:
  TemplateWalker(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  bool Skip(std::size_t n) {
    if (n > size_ - at_) return false;
    at_ += n;
    return true;
  }
  bool Word(WORD* value) {
    if (size_ - at_ < 2) return false;
    std::memcpy(value, bytes_ + at_, 2);
    at_ += 2;
    return true;
  }
  // A menu or class field: 0x0000 (none), 0xFFFF and an ordinal, or a string.
  bool SkipNameOrOrdinal() {
    WORD first = 0;
    if (!Word(&first)) return false;
    if (first == 0) return true;
    if (first == 0xFFFF) return Skip(2);
    return SkipString();
  }
  bool SkipString() {
    for (WORD c = 1; c != 0;)
      if (!Word(&c)) return false;
    return true;
  }
  std::size_t At() const { return at_; }

 private:
  const unsigned char* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The offset of the template's point-size word; 0 when it has no font.
bool FindPointSize(const unsigned char* bytes, std::size_t size, std::size_t* offset) {
  TemplateWalker walk(bytes, size);
  WORD version = 0, signature = 0;
  if (!walk.Word(&version) || !walk.Word(&signature)) return false;
  const bool extended = version == 1 && signature == kExtendedSignature;
  DWORD style = 0;
  if (extended) {
    // help id, extended style, style, item count, x, y, cx, cy
    if (!walk.Skip(8) || size - walk.At() < 4) return false;
    std::memcpy(&style, bytes + walk.At(), 4);
    if (!walk.Skip(4 + 2 + 8)) return false;
  } else {
    std::memcpy(&style, bytes, 4);
    // style (read above), extended style, item count, x, y, cx, cy
    if (!walk.Skip(4 + 2 + 8)) return false;
  }
  if (!walk.SkipNameOrOrdinal() || !walk.SkipNameOrOrdinal() || !walk.SkipString()) return false;
  *offset = 0;
  if (!(style & DS_SETFONT)) return true;
  if (size - walk.At() < 2) return false;
  *offset = walk.At();
  return true;
}

}  // namespace

bool ScaleDialogTemplate(const void* data, std::size_t size, int scale, ScaledTemplate* out) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t pointSize = 0;
  if (!bytes || !out || size < 18 || !FindPointSize(bytes, size, &pointSize)) return false;
  out->words.assign((size + 3) / 4, 0);
  out->size = size;
  std::memcpy(out->words.data(), bytes, size);
  if (pointSize) {
    auto* target = reinterpret_cast<unsigned char*>(out->words.data()) + pointSize;
    WORD points = 0;
    std::memcpy(&points, target, 2);
    points = static_cast<WORD>(points * scale);
    std::memcpy(target, &points, 2);
  }
  return true;
}

INT_PTR DeviceDialogBox(HINSTANCE instance, UINT id, HWND owner, DLGPROC proc, LPARAM param) {
  const int scale = ScreenScale();
  if (scale == 1) return DialogBoxParamW(instance, MAKEINTRESOURCEW(id), owner, proc, param);
  HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
  HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  ScaledTemplate scaled;
  if (!bytes || !ScaleDialogTemplate(bytes, SizeofResource(instance, resource), scale, &scaled)) return -1;
  return DialogBoxIndirectParamW(instance, scaled.Get(), owner, proc, param);
}

LONG DeviceDialogBaseUnits() {
  const LONG units = GetDialogBaseUnits();
  const int scale = ScreenScale();
  return MAKELONG(LOWORD(units) * scale, HIWORD(units) * scale);
}

HFONT CreateDeviceSystemFont() {
  const int scale = ScreenScale();
  if (scale == 1) return nullptr;
  LOGFONTW font{};
  if (!GetObjectW(GetStockObject(SYSTEM_FONT), sizeof font, &font)) return nullptr;
  font.lfHeight *= scale;
  font.lfWidth = 0;  // the face's own proportions at the new height
  return CreateFontIndirectW(&font);
}

}  // namespace pocketpc
