/*
 * Picks a lesson file's character set from its name, builds the decoder for that set, and converts
 * one JIS pair to Shift-JIS. A set with no decoder of its own, such as Shift-JIS or Unicode, is
 * read with the EUC-JP decoder.
 */
#include "handheld/text/CharDecoder.h"

#include <cwctype>

#include "handheld/text/JISDecoder.h"
#include "handheld/text/TableDecoder.h"

CharsetKind GetCharsetFromFileName(const std::wstring& path) {
  // The last dot in the whole path, so a dot in a folder name counts: for \My.jis\lesson the
  // extension is .jis\lesson, which matches nothing and falls to EUC-JP.
  size_t dot = path.rfind(L'.');
  if (dot == std::wstring::npos) return CHARSET_EUCJP;
  std::wstring extension;
  for (size_t i = dot; i < path.size(); ++i) {
    wchar_t c = path[i];
    extension.push_back(c == L'.' ? c : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))));
  }
  static const struct {
    const wchar_t* extension;
    CharsetKind kind;
  } kTable[] = {
      {L".kf", CHARSET_EUCJP}, {L".kg", CHARSET_EUCJP},  {L".sjs", CHARSET_SJIS},
      {L".jis", CHARSET_JIS},  {L".b5", CHARSET_BIG5},   {L".gb", CHARSET_GB},
      {L".euk", CHARSET_EUCKR}, {L".uc", CHARSET_UNICODE}, {L".uni", CHARSET_UNICODE},
  };
  for (const auto& entry : kTable) {
    if (extension == entry.extension) return entry.kind;
  }
  return CHARSET_EUCJP;
}

std::unique_ptr<CCharDecoder> CreateDecoder(CharsetKind kind, fileio::CoreFile& file) {
  switch (kind) {
    case CHARSET_JIS: return std::make_unique<CJISDecoder>(file);
    case CHARSET_BIG5: return std::make_unique<CBig5Decoder>(file);
    case CHARSET_GB: return std::make_unique<CGBDecoder>(file);
    case CHARSET_EUCKR: return std::make_unique<CEUCKRDecoder>(file);
    default: return std::make_unique<CEUCJPDecoder>(file);
  }
}

void JisToShiftJis(const uint8_t in[2], uint8_t out[2]) {
  int j1 = in[0] & 0x7F;
  int j2 = in[1] & 0x7F;
  // Example: 0x30 0x21 gives j1 = 0x30, so (0x31 >> 1) + 0x70 = 0x88; j1 is even, so the second
  // byte is 0x21 + 0x7E = 0x9F.
  out[0] = static_cast<uint8_t>(((j1 + 1) >> 1) + (j1 < 0x5F ? 0x70 : 0xB0));
  if (j1 & 1)
    out[1] = static_cast<uint8_t>(j2 + 0x1F + (j2 > 0x5F ? 1 : 0));
  else
    out[1] = static_cast<uint8_t>(j2 + 0x7E);
}
