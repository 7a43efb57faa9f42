#include "handheld/app/LessonEntry.h"

#include "handheld/text/DefaultCodePage.h"

namespace {

constexpr uint8_t kOpenBracket = '[', kCloseBracket = ']', kSlash = '/', kSpace = ' ';
constexpr uint8_t kCarriageReturn = 0x0D, kLineFeed = 0x0A;
constexpr int kPairBytes = 2;

bool IsSingle(const CCharDecoder& decoder, const std::optional<GlyphCode>& c, uint8_t byte) {
  return c && !decoder.IsDoubleByte() && c->low == byte;
}

// The first byte of the character as the decoder delivered it.
uint8_t FirstByte(const CCharDecoder& decoder, GlyphCode c) { return decoder.IsDoubleByte() ? c.high : c.low; }

// Skips single-byte text (line ends, blank lines, stray ASCII) up to the first
// double-byte character, then takes the run of double-byte characters; the
// byte that ends the run is dropped. False at the end of the input.
bool ReadWrittenForm(CCharDecoder& decoder, CLessonEntry& entry) {
  while (!decoder.IsDoubleByte()) {
    if (!decoder.ReadChar()) return false;
    if (decoder.IsDoubleByte()) decoder.Unget(kPairBytes);
  }
  for (;;) {
    std::optional<GlyphCode> c = decoder.ReadChar();
    if (!c || !decoder.IsDoubleByte()) break;
    entry.written.push_back(*c);
  }
  entry.writtenFlags.assign(entry.written.size(), 0);
  return true;
}

// True when the reading counts as found (a "/" instead of "[" also counts:
// the entry simply has no reading).
bool ReadReading(CCharDecoder& decoder, GlyphCode separator, CLessonEntry& entry) {
  std::optional<GlyphCode> c = decoder.ReadChar();
  while (c && !decoder.IsDoubleByte() && c->low != kOpenBracket && c->low != kSlash) c = decoder.ReadChar();
  if (IsSingle(decoder, c, kSlash)) {
    // The "/" and the byte before it are read again by the meaning.
    decoder.Unget(kPairBytes);
    return true;
  }
  if (IsSingle(decoder, c, kOpenBracket)) c = decoder.ReadChar();
  bool closed = false;
  for (; c; c = decoder.ReadChar()) {
    if (FirstByte(decoder, *c) == kCloseBracket) {
      closed = true;
      break;
    }
    if (decoder.IsDoubleByte())
      entry.reading.push_back(*c);
    else if (c->low == kSlash)
      entry.reading.push_back(separator);
    else
      entry.reading.push_back(GlyphCode{0, c->low});
  }
  if (closed && entry.reading.empty()) entry.reading.push_back(GlyphCode{0, kSpace});
  entry.readingFlags.assign(entry.reading.size(), 3);
  return !entry.reading.empty();
}

// True when the meaning counts as found.
bool ReadMeaning(CCharDecoder& decoder, CLessonEntry& entry, std::string& bytes) {
  // In the line form these are the space after "]" and the opening "/".
  if (!decoder.IsDoubleByte()) {
    decoder.ReadChar();
    if (!decoder.IsDoubleByte()) decoder.ReadChar();
  }
  bytes.clear();
  bool pending = false;
  for (;;) {
    std::optional<GlyphCode> c = decoder.ReadChar();
    if (!c) break;
    if (decoder.IsDoubleByte()) {
      decoder.Unget(kPairBytes);  // the first character of the next entry
      break;
    }
    uint8_t byte = c->low;
    if (byte == kCarriageReturn || byte == kLineFeed) continue;
    if (pending) {
      bytes += "; ";
      pending = false;
    }
    if (byte == kSlash)
      pending = true;
    else if (byte != 0)  // a NUL would end the text for every window that shows it
      bytes.push_back(static_cast<char>(byte));
  }
  entry.meaning = DefaultCodePageToWide(bytes);
  return !entry.meaning.empty() || pending;
}

}  // namespace

std::unique_ptr<CLessonEntry> ParseLessonEntry(CCharDecoder& decoder, GlyphCode separator,
                                               std::string& scratch) {
  auto entry = std::make_unique<CLessonEntry>();
  if (!ReadWrittenForm(decoder, *entry)) return entry;
  bool written = !entry->written.empty();
  bool reading = ReadReading(decoder, separator, *entry);
  bool meaning = ReadMeaning(decoder, *entry, scratch);
  entry->valid = written && (reading || meaning) ? 1 : 0;
  return entry;
}
