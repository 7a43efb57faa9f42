#include "handheld/app/LessonEntry.h"

#include <array>
#include <type_traits>

#include "handheld/text/DefaultCodePage.h"
#include "handheld/text/JISDecoder.h"
#include "handheld/text/TableDecoder.h"

namespace {

constexpr uint8_t kOpenBracket = '[', kCloseBracket = ']', kSlash = '/', kSpace = ' ';
constexpr uint8_t kCarriageReturn = 0x0D, kLineFeed = 0x0A;
constexpr int kPairBytes = 2;

// A single-byte character that a meaning takes as it is.
constexpr std::array<bool, 256> kPlainMeaningByte = [] {
  std::array<bool, 256> table{};
  for (int b = 0x0A; b <= 0x7E; ++b) table[static_cast<size_t>(b)] = true;
  table[kCarriageReturn] = table[kLineFeed] = table[kSlash] = false;
  return table;
}();
bool IsPlainMeaningByte(uint8_t byte) { return kPlainMeaningByte[byte]; }

template <class Decoder>
bool IsSingle(const Decoder& decoder, const std::optional<GlyphCode>& c, uint8_t byte) {
  return c && !decoder.IsDoubleByte() && c->low == byte;
}

// The first byte of the character as the decoder delivered it.
template <class Decoder>
uint8_t FirstByte(const Decoder& decoder, GlyphCode c) { return decoder.IsDoubleByte() ? c.high : c.low; }

}  // namespace

// Skips single-byte text (line ends, blank lines, stray ASCII) up to the first
// double-byte character, then takes the run of double-byte characters; the
// byte that ends the run is dropped. False at the end of the input.
template <class Decoder>
bool CLessonEntryReader::ReadWrittenForm(Decoder& decoder) {
  written_.clear();
  while (!decoder.IsDoubleByte()) {
    if (!decoder.ReadChar()) return false;
    if (decoder.IsDoubleByte()) decoder.Unget(kPairBytes);
  }
  for (;;) {
    std::optional<GlyphCode> c = decoder.ReadChar();
    if (!c || !decoder.IsDoubleByte()) break;
    written_.push_back(*c);
  }
  return true;
}

// True when the reading counts as found (a "/" instead of "[" also counts:
// the entry simply has no reading).
template <class Decoder>
bool CLessonEntryReader::ReadReading(Decoder& decoder) {
  reading_.clear();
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
      reading_.push_back(*c);
    else if (c->low == kSlash)
      reading_.push_back(separator_);
    else
      reading_.push_back(GlyphCode{0, c->low});
  }
  if (closed && reading_.empty()) reading_.push_back(GlyphCode{0, kSpace});
  return !reading_.empty();
}

// True when the meaning counts as found.
template <class Decoder>
bool CLessonEntryReader::ReadMeaning(Decoder& decoder) {
  std::string& bytes = meaning_;
  // In the line form these are the space after "]" and the opening "/".
  if (!decoder.IsDoubleByte()) {
    decoder.ReadChar();
    if (!decoder.IsDoubleByte()) decoder.ReadChar();
  }
  bytes.clear();
  bool pending = false;
  for (;;) {
    if constexpr (std::is_same_v<Decoder, CTableDecoder>) {
      // The plain text of a sense in one step; the rest goes the slow way.
      size_t start = bytes.size();
      if (decoder.ReadSingleByteRun(bytes, IsPlainMeaningByte) > 0 && pending) {
        bytes.insert(start, "; ");
        pending = false;
      }
    }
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
  return !bytes.empty() || pending;
}

CLessonEntryReader::CLessonEntryReader(CCharDecoder& decoder, GlyphCode separator)
    : decoder_(decoder),
      table_(dynamic_cast<CTableDecoder*>(&decoder)),
      jis_(dynamic_cast<CJISDecoder*>(&decoder)),
      separator_(separator) {}

bool CLessonEntryReader::Read(CLessonEntry& entry) {
  if (table_) return ReadAs(*table_, entry);
  if (jis_) return ReadAs(*jis_, entry);
  return ReadAs(decoder_, entry);
}

template <class Decoder>
bool CLessonEntryReader::ReadAs(Decoder& decoder, CLessonEntry& entry) {
  meaning_.clear();
  reading_.clear();
  if (!ReadWrittenForm(decoder)) return false;
  bool written = !written_.empty();
  bool reading = ReadReading(decoder);
  bool meaning = ReadMeaning(decoder);
  entry.written.assign(written_.begin(), written_.end());
  entry.writtenFlags.assign(written_.size(), 0);
  entry.reading.assign(reading_.begin(), reading_.end());
  entry.readingFlags.assign(reading_.size(), 3);
  entry.meaning.resize(meaning_.size());
  DefaultCodePageToWide(meaning_, entry.meaning.data());
  entry.valid = written && (reading || meaning) ? 1 : 0;
  return entry.valid != 0;
}
