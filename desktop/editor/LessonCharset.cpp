/*
 * Maps a lesson file name to its character set, and converts single characters of that set to and
 * from its bytes. Byte ranges are checked here and the conversion is left to the platform
 * Converter. Each Basic Multilingual Plane answer is cached in a 65536-entry table, so ToBytes can
 * answer a repeated character inline.
 */
#include "desktop/editor/LessonCharset.h"

#include <cwctype>

#include "desktop/editor/LessonCharsetConverter.h"

namespace {

// The values ToBytes reads inline.
constexpr uint16_t kNotAsked = 0;
// A found pair always has a lead byte of at least 0xA1 under ValidPair, so its cached value, such
// as 0xB0A1, never equals either marker.
constexpr uint16_t kNone = 1;
constexpr size_t kPlane = 0x10000;

bool Between(unsigned char b, unsigned char first, unsigned char last) { return b >= first && b <= last; }

}  // namespace

bool LessonEncodingOf(const std::wstring& path, LessonEncoding* encoding) {
  const size_t dot = path.rfind(L'.');
  const size_t slash = path.find_last_of(L"\\/");
  std::wstring extension;
  // The dot counts only after the last separator, so "old.set\\verbs" has no extension. The
  // extension keeps its dot and is lowercased, so "Verbs.GB" gives ".gb".
  if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) {
    for (size_t i = dot; i < path.size(); ++i)
      extension.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(path[i]))));
  }
  static const struct {
    const wchar_t* extension;
    bool text;
    LessonEncoding encoding;
  } kTable[] = {{L".jis", true, LessonEncoding::kJis},      {L".gb", true, LessonEncoding::kGb},
                {L".b5", true, LessonEncoding::kBig5},      {L".euk", true, LessonEncoding::kEucKr},
                {L".sjs", false, LessonEncoding::kEucJp},   {L".uc", false, LessonEncoding::kEucJp},
                {L".uni", false, LessonEncoding::kEucJp}};
  // A listed kind that holds no text returns false and leaves *encoding untouched. An unlisted or
  // missing extension falls through to EUC-JP.
  for (const auto& entry : kTable) {
    if (extension != entry.extension) continue;
    if (entry.text) *encoding = entry.encoding;
    return entry.text;
  }
  *encoding = LessonEncoding::kEucJp;
  return true;
}

CLessonCharset::CLessonCharset(LessonEncoding encoding)
    : encoding_(encoding), converter_(std::make_unique<Converter>(encoding)), toBytes_(new uint16_t[kPlane]()) {}

CLessonCharset::~CLessonCharset() = default;

bool CLessonCharset::ValidPair(unsigned char lead, unsigned char trail) const {
  switch (encoding_) {
    case LessonEncoding::kGb: return Between(lead, 0xA1, 0xF7) && Between(trail, 0xA1, 0xFE);
    case LessonEncoding::kBig5:
      return Between(lead, 0xA1, 0xF9) && (Between(trail, 0x40, 0x7E) || Between(trail, 0xA1, 0xFE));
    // EUC-JP, JIS (whose pairs are handled as EUC-JP bytes) and EUC-KR share the 0xA1 to 0xFE
    // range for both bytes.
    default: return Between(lead, 0xA1, 0xFE) && Between(trail, 0xA1, 0xFE);
  }
}

bool CLessonCharset::FindBytes(char32_t c, unsigned char bytes[2]) {
  if (c < 0x80 || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) return false;
  // Characters beyond the plane are not cached and go to the converter on every call.
  if (c >= kPlane) return converter_->Encode(c, bytes) && ValidPair(bytes[0], bytes[1]);
  uint16_t& cached = toBytes_[c];
  // The first ask stores lead<<8|trail (0xB0 and 0xA1 give 0xB0A1) or kNone, so later asks skip
  // the converter.
  if (cached == kNotAsked) {
    unsigned char found[2] = {0, 0};
    const bool ok = converter_->Encode(c, found) && ValidPair(found[0], found[1]);
    cached = ok ? static_cast<uint16_t>(found[0] << 8 | found[1]) : kNone;
  }
  if (cached == kNone) return false;
  bytes[0] = static_cast<unsigned char>(cached >> 8);
  bytes[1] = static_cast<unsigned char>(cached & 0xFF);
  return true;
}

char32_t CLessonCharset::FromBytes(unsigned char lead, unsigned char trail) {
  if (!ValidPair(lead, trail)) return 0;
  const unsigned char bytes[2] = {lead, trail};
  return converter_->Decode(bytes, 2);
}

char32_t CLessonCharset::FromThreeBytes(unsigned char second, unsigned char third) {
  const bool euc = encoding_ == LessonEncoding::kEucJp || encoding_ == LessonEncoding::kJis;
  if (!euc || !Between(second, 0xA1, 0xFE) || !Between(third, 0xA1, 0xFE)) return 0;
  const unsigned char bytes[3] = {0x8F, second, third};
  return converter_->Decode(bytes, 3);
}
