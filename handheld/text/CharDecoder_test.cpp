/*
 * Tests the decoders by writing bytes to a temporary file and reading them back through
 * CreateDecoder. Each character is recorded with its single- or double-byte flag in one text,
 * which a table of cases compares. Further tests cover the JIS end state, stepping back two bytes,
 * reading across a 64 KiB block boundary, the charset chosen from a file name and the JIS to
 * Shift-JIS arithmetic.
 */
#include "handheld/text/CharDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "handheld/text/JISDecoder.h"
#include "platform/testsupport/TempDir.h"

namespace {

// Every ReadChar as "3021d" (double-byte), "0061s" (single-byte) or "-"
// (nothing), until nothing comes three times in a row.
std::string DecodeAll(CharsetKind kind, const std::string& bytes) {
  testsupport::TempDir dir;
  fileio::CoreFile file;
  if (!file.OpenRead(dir.Write("lesson", bytes))) return "cannot open";
  std::unique_ptr<CCharDecoder> decoder = CreateDecoder(kind, file);
  std::string out;
  int nothingInARow = 0;
  // At most 64 reads; stopping after three empty reads in a row is why every expected text ends in
  // "- - -".
  for (int reads = 0; reads < 64 && nothingInARow < 3; ++reads) {
    std::optional<GlyphCode> c = decoder->ReadChar();
    nothingInARow = c ? 0 : nothingInARow + 1;
    char token[16];
    // The flag is read right after a delivered character, because an empty read leaves it
    // unchanged.
    if (c)
      std::snprintf(token, sizeof token, "%04x%c", c->Value(), decoder->IsDoubleByte() ? 'd' : 's');
    else
      std::snprintf(token, sizeof token, "-");
    out += out.empty() ? token : std::string(" ") + token;
  }
  return out;
}

struct DecodeCase {
  CharsetKind kind;
  std::string bytes;
  const char* expected;
};

// A "-" inside a row marks a byte the decoder refused; the characters after it still come because
// that byte is consumed. The Shift-JIS and Unicode rows match the EUC-JP row with the same bytes,
// since they get the same decoder.
const DecodeCase kDecodeCases[] = {
    // The table-driven decoders.
    {CHARSET_EUCJP, "\xB0\xA1", "3021d - - -"},
    {CHARSET_GB, "\xB0\xA1", "b0a1d - - -"},
    {CHARSET_EUCKR, "\xB0\xA1", "b0a1d - - -"},
    {CHARSET_BIG5, "\xA4\x40\xA4\xA1", "a440d a4a1d - - -"},
    {CHARSET_EUCJP, "\xB0\x41\x42", "00b0s 0042s - - -"},
    {CHARSET_BIG5, "\xA4\x7F!", "00a4s 0021s - - -"},
    {CHARSET_EUCJP, "\x8E\x41", "0041s - - -"},
    {CHARSET_EUCJP, "\x8E\xB1z", "- 007as - - -"},
    {CHARSET_EUCJP, "\x8F\xB0\xA1", "008fs 3021d - - -"},
    {CHARSET_EUCJP, "a\tb", "0061s - 0062s - - -"},
    {CHARSET_GB, "\r\n~", "000ds 000as 007es - - -"},
    {CHARSET_EUCJP, "\xB0", "- - -"},
    {CHARSET_EUCJP, "\x7F\x80" "a\x01", "- - 0061s - - -"},
    {CHARSET_EUCKR, "\xA0\xFF\xFE\xFE", "- - fefed - - -"},
    {CHARSET_SJIS, "\xB0\xA1", "3021d - - -"},
    {CHARSET_UNICODE, "\xB0\xA1", "3021d - - -"},
    // The JIS state machine.
    {CHARSET_JIS, "\x1B$B\x30\x21\x1B(Ba", "3021d 0061s - - -"},
    {CHARSET_JIS, "\x1B$B\x30\x21\n\x1B(Ba", "3021d 0061s - - -"},
    {CHARSET_JIS, "\x1B$@\x30\x21\x1B(Jb\x1B(Hc", "3021d 0062s 0063s - - -"},
    {CHARSET_JIS, "\x1B&@\x1B$B\x30\x21", "3021d - - -"},
    {CHARSET_JIS, "\x1B&@\x1B$X\x30\x21\nz", "007as - - -"},
    {CHARSET_JIS, "\x1B(I1\x1B(Ba", "- 0061s - - -"},
    {CHARSET_JIS, "\x1Bx rest of line\nab", "0061s 0062s - - -"},
    {CHARSET_JIS, "ab\r\ncd", "0061s 0062s 0063s 0064s - - -"},
    {CHARSET_JIS, "\x0E\xB1\x0F" "a", "- 0061s - - -"},
    {CHARSET_JIS, "\x0E" "x\n\x0F" "a", "0061s - - -"},
    {CHARSET_JIS, "\x1B$(D\x30\x21\n\x0F" "a", "0061s - - -"},
    {CHARSET_JIS, "\x1B$B\x30\x1B(Ba\n\x30\x22", "3022d - - -"},
    {CHARSET_JIS, "\x1B$B \x30\x21\n\x30\x22", "3022d - - -"},
    {CHARSET_JIS, "\x1B$B\x30", "- - -"},
    {CHARSET_JIS, "\x1B(", "- - -"},
};

TEST(CharDecoder, DecodesEveryKindByItsRules) {
  for (const DecodeCase& c : kDecodeCases) {
    EXPECT_EQ(DecodeAll(c.kind, c.bytes), c.expected) << "kind " << c.kind << ", bytes \"" << c.bytes << "\"";
  }
}

// The three bytes are all one escape: the read ends in STATE_END with nothing delivered, and
// Unget(3) moves the reader back over them, yet the state keeps ReadChar empty.
TEST(CharDecoder, JisEscapeSetsTheFlagAndEndIsFinal) {
  testsupport::TempDir dir;
  fileio::CoreFile file;
  ASSERT_TRUE(file.OpenRead(dir.Write("a.jis", "\x1B$B")));
  CJISDecoder decoder(file);
  EXPECT_FALSE(decoder.ReadChar());
  EXPECT_TRUE(decoder.IsDoubleByte()) << "ESC $ B announces double-byte text";
  EXPECT_EQ(decoder.GetState(), CJISDecoder::STATE_END);
  decoder.Unget(3);
  EXPECT_FALSE(decoder.ReadChar()) << "the end state is never left";
}

// Each input starts with a single-byte 'a' so the pair is not at the file's start. Unget(2) steps
// back over the pair only; for JIS the escape before it is not reread, so the same value and flag
// show the decoder kept its mode.
TEST(CharDecoder, UngetTwoReadsTheSameCharacterAgain) {
  const struct {
    CharsetKind kind;
    std::string bytes;
  } cases[] = {
      {CHARSET_EUCJP, "a\xB0\xA1"}, {CHARSET_GB, "a\xB0\xA1"},         {CHARSET_EUCKR, "a\xB0\xA1"},
      {CHARSET_BIG5, "a\xA4\x40"}, {CHARSET_JIS, "a\x1B$B\x30\x21"},
  };
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    fileio::CoreFile file;
    ASSERT_TRUE(file.OpenRead(dir.Write("u", c.bytes)));
    std::unique_ptr<CCharDecoder> decoder = CreateDecoder(c.kind, file);
    ASSERT_TRUE(decoder->ReadChar());
    std::optional<GlyphCode> first = decoder->ReadChar();
    ASSERT_TRUE(first && decoder->IsDoubleByte()) << c.kind;
    EXPECT_TRUE(decoder->Unget(2));
    std::optional<GlyphCode> again = decoder->ReadChar();
    ASSERT_TRUE(again) << c.kind;
    EXPECT_EQ(again->Value(), first->Value()) << c.kind;
    EXPECT_TRUE(decoder->IsDoubleByte());
  }
}

// The decoders read through a block buffer: a character and an Unget across
// the block boundary, a step back before the start, and the file position
// left behind must all be as with one read per byte.
TEST(CharDecoder, BufferIsInvisible) {
  // The pair's first byte is the last byte of the first 64 KiB block and its second byte is the
  // first of the next, so the character spans the boundary.
  testsupport::TempDir dir;
  const size_t block = 64 * 1024;
  std::string bytes(block - 1, 'a');
  bytes += "\xB0\xA1z";
  fileio::CoreFile file;
  ASSERT_TRUE(file.OpenRead(dir.Write("big.kf", bytes)));
  {
    std::unique_ptr<CCharDecoder> decoder = CreateDecoder(CHARSET_EUCJP, file);
    EXPECT_FALSE(decoder->Unget(1)) << "before the start of the file";
    for (size_t i = 0; i + 1 < block; ++i) ASSERT_EQ(decoder->ReadChar()->low, 'a');
    EXPECT_EQ(decoder->ReadChar()->Value(), 0x3021);
    decoder->Unget(2);
    EXPECT_EQ(decoder->ReadChar()->Value(), 0x3021);
    // After block - 1 letters and the pair the reader stands at block + 1, so this Unget goes back
    // to the very first byte.
    decoder->Unget(static_cast<int>(block) + 1);
    EXPECT_EQ(decoder->ReadChar()->low, 'a');
    EXPECT_EQ(decoder->ReadChar()->low, 'a');
  }
  // The inner scope has destroyed the decoder by now, so this checks where it leaves the shared
  // file.
  EXPECT_EQ(file.Tell(), 2) << "the file stands after the last byte handed out";
}

// Upper-case extensions match; a dot in a folder name, or a second extension after .jis, does not
// count; .kg, .euc, .txt and no extension all give EUC-JP.
TEST(CharDecoder, CharsetFromFileName) {
  const struct {
    const wchar_t* path;
    CharsetKind kind;
  } cases[] = {
      {L"lesson.KF", CHARSET_EUCJP},       {L"Lesson.Jis", CHARSET_JIS},   {L"a.b5", CHARSET_BIG5},
      {L"a.gb", CHARSET_GB},               {L"a.EUK", CHARSET_EUCKR},      {L"a.sjs", CHARSET_SJIS},
      {L"a.uc", CHARSET_UNICODE},          {L"a.uni", CHARSET_UNICODE},    {L"a.euc", CHARSET_EUCJP},
      {L"a.txt", CHARSET_EUCJP},           {L"\\My.Cards\\lesson", CHARSET_EUCJP},
      {L"\\My.jis\\lesson", CHARSET_EUCJP},  {L"lesson", CHARSET_EUCJP},     {L"a.jis.st", CHARSET_EUCJP},
      {L"a.unix", CHARSET_EUCJP},          {L"a.kg", CHARSET_EUCJP},
  };
  for (const auto& c : cases) EXPECT_EQ(GetCharsetFromFileName(c.path), c.kind);
}

// 0xB0 0xA1 expects the same result as 0x30 0x21 because the top bits are masked; 0x21 0x60 takes
// the odd branch: 0x60 + 0x1F + 1 = 0x80.
TEST(CharDecoder, JisToShiftJis) {
  const struct {
    uint8_t in[2];
    uint8_t out[2];
  } cases[] = {
      {{0x30, 0x21}, {0x88, 0x9F}}, {{0x21, 0x21}, {0x81, 0x40}}, {{0xB0, 0xA1}, {0x88, 0x9F}},
      {{0x5F, 0x21}, {0xE0, 0x40}}, {{0x21, 0x60}, {0x81, 0x80}}, {{0x74, 0x26}, {0xEA, 0xA4}},
      {{0x24, 0x22}, {0x82, 0xA0}},
  };
  for (const auto& c : cases) {
    uint8_t out[2] = {};
    JisToShiftJis(c.in, out);
    EXPECT_EQ(out[0], c.out[0]) << std::hex << int(c.in[0]) << int(c.in[1]);
    EXPECT_EQ(out[1], c.out[1]) << std::hex << int(c.in[0]) << int(c.in[1]);
  }
}

}  // namespace
