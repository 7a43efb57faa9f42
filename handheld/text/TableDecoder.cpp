/*
 * Fills the lead and trail byte tables of the table decoders and gives each encoding its ranges
 * and mask. EUC-JP also handles its single shifts.
 */
#include "handheld/text/TableDecoder.h"

namespace {
// Marks first to last inclusive; the int counter lets last = 0xFF end the loop.
void Mark(std::array<bool, 256>& table, uint8_t first, uint8_t last) {
  for (int b = first; b <= last; ++b) table[static_cast<size_t>(b)] = true;
}
}  // namespace

CTableDecoder::CTableDecoder(fileio::CoreFile& file, Range lead, Range trail, Range secondTrail,
                             uint8_t mask)
    : CCharDecoder(file), mask_(mask) {
  Mark(lead_, lead.first, lead.last);
  Mark(trail_, trail.first, trail.last);
  // Both trail ranges go into one table, so Big5 accepts trail bytes 0x40-0x7E and 0xA1-0xFE.
  Mark(trail_, secondTrail.first, secondTrail.last);
}

CEUCJPDecoder::CEUCJPDecoder(fileio::CoreFile& file)
    : CTableDecoder(file, {0xA0, 0xFF}, {0xA0, 0xFF}, {0xA0, 0xFF}, 0x7F) {}

std::optional<GlyphCode> CEUCJPDecoder::ReadOtherByte(int byte) {
  constexpr int kSingleShift2 = 0x8E, kSingleShift3 = 0x8F;
  if (byte == kSingleShift3) return SingleByte(byte);
  if (byte != kSingleShift2) return std::nullopt;
  int next = ReadByte();
  // Half-width katakana have no glyphs in the lesson fonts.
  if (next < 0 || next >= 0xA0) return std::nullopt;
  return SingleByte(next);
}

CEUCKRDecoder::CEUCKRDecoder(fileio::CoreFile& file)
    : CTableDecoder(file, {0xA1, 0xFE}, {0xA1, 0xFE}, {0xA1, 0xFE}, 0xFF) {}

CBig5Decoder::CBig5Decoder(fileio::CoreFile& file)
    : CTableDecoder(file, {0xA1, 0xFE}, {0x40, 0x7E}, {0xA1, 0xFE}, 0xFF) {}

CGBDecoder::CGBDecoder(fileio::CoreFile& file)
    : CTableDecoder(file, {0xA0, 0xFF}, {0xA0, 0xFF}, {0xA0, 0xFF}, 0xFF) {}
