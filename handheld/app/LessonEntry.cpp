#include "handheld/app/LessonEntry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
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

// How many of the `count` bytes at `bytes` a meaning takes as they are before
// the first other byte, eight at a time where a word can be loaded.
size_t PlainMeaningRun(const uint8_t* bytes, size_t count) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  // The top bit of each byte of x below `limit` (at most 0x80), or equal to
  // `byte`; a false mark can only follow a true one, so the lowest is exact.
  auto below = [](uint64_t x, uint64_t limit) { return (x - kOnes * limit) & ~x & kHighs; };
  auto equal = [&](uint64_t x, uint8_t byte) { return below(x ^ (kOnes * byte), 1); };
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= count; i += 8) {
      uint64_t x;
      std::memcpy(&x, bytes + i, sizeof x);
      uint64_t stop = (x & kHighs) | below(x, 0x0B) | equal(x, 0x7F) | equal(x, kCarriageReturn) | equal(x, kSlash);
      if (stop != 0) return i + static_cast<size_t>(std::countr_zero(stop) / 8);
    }
  }
  while (i < count && kPlainMeaningByte[bytes[i]]) ++i;
  return i;
}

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
    if constexpr (std::is_same_v<Decoder, CTableDecoder>) {
      decoder.ReadDoubleByteRun([&](GlyphCode c) {
        written_.push_back(c);
        return true;
      });
    }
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
    if (decoder.IsDoubleByte()) {
      reading_.push_back(*c);
      if constexpr (std::is_same_v<Decoder, CTableDecoder>) {
        // The double-byte characters that follow in one step, up to one
        // whose first byte reads as "]".
        decoder.ReadDoubleByteRun([&](GlyphCode next) {
          if (next.high == kCloseBracket) return false;
          reading_.push_back(next);
          return true;
        });
      }
    } else if (c->low == kSlash)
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
  bool dropped = false;  // a byte that counts as meaning text but is not stored
  for (;;) {
    if constexpr (std::is_same_v<Decoder, CTableDecoder>) {
      // The plain text of a sense in one step; the rest goes the slow way.
      auto measure = [](const uint8_t* run, size_t count) { return PlainMeaningRun(run, count); };
      decoder.ReadSingleByteRun(measure, [&](const char* run, size_t length) {
        if (pending) {
          bytes += "; ";
          pending = false;
        }
        bytes.append(run, length);
      });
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
    else
      dropped = true;
  }
  return !bytes.empty() || pending || dropped;
}

CLessonEntryReader::CLessonEntryReader(CCharDecoder& decoder, GlyphCode separator)
    : decoder_(decoder),
      table_(dynamic_cast<CTableDecoder*>(&decoder)),
      jis_(dynamic_cast<CJISDecoder*>(&decoder)),
      separator_(separator) {}

CLessonEntry* CLessonEntryReader::Read(std::pmr::memory_resource& memory) {
  bool valid = table_ ? ReadAs(*table_) : jis_ ? ReadAs(*jis_) : ReadAs(decoder_);
  if (!valid) return nullptr;
  return CLessonEntry::Create(memory, written_, reading_, meaning_);
}

template <class Decoder>
bool CLessonEntryReader::ReadAs(Decoder& decoder) {
  meaning_.clear();
  reading_.clear();
  if (!ReadWrittenForm(decoder)) return false;
  bool written = !written_.empty();
  bool reading = ReadReading(decoder);
  bool meaning = ReadMeaning(decoder);
  return written && (reading || meaning);
}

size_t CLessonEntry::BlockSize(GlyphSpan written, GlyphSpan reading, std::string_view meaning) {
  constexpr size_t kMost = UINT32_MAX;
  if (written.size() > kMost || reading.size() > kMost || meaning.size() > kMost) throw std::bad_alloc();
  return sizeof(CLessonEntry) + written.size_bytes() + reading.size_bytes() + written.size() + meaning.size();
}

CLessonEntry* CLessonEntry::Place(void* block, GlyphSpan written, GlyphSpan reading, std::string_view meaning) {
  auto* entry = new (block) CLessonEntry(static_cast<uint32_t>(written.size()), static_cast<uint32_t>(reading.size()),
                                         static_cast<uint32_t>(meaning.size()));
  GlyphCode* codes = std::uninitialized_copy(written.begin(), written.end(), reinterpret_cast<GlyphCode*>(entry->Bytes()));
  std::uninitialized_copy(reading.begin(), reading.end(), codes);
  std::span<uint8_t> flags = entry->WrittenFlags();
  std::fill(flags.begin(), flags.end(), uint8_t{0});
  if (!meaning.empty()) std::memcpy(flags.data() + flags.size(), meaning.data(), meaning.size());
  return entry;
}

CLessonEntry* CLessonEntry::Create(std::pmr::memory_resource& memory, GlyphSpan written, GlyphSpan reading,
                                   std::string_view meaning) {
  void* block = memory.allocate(BlockSize(written, reading, meaning), alignof(CLessonEntry));
  return Place(block, written, reading, meaning);
}

CLessonEntry::Owned CLessonEntry::New(GlyphSpan written, GlyphSpan reading, std::string_view meaning) {
  void* block = ::operator new(BlockSize(written, reading, meaning));
  return Owned(Place(block, written, reading, meaning));
}

// The header and its texts are trivially destructible: freeing the block is all.
void CLessonEntry::Deleter::operator()(CLessonEntry* entry) const { ::operator delete(entry); }

std::wstring CLessonEntry::Meaning() const { return DefaultCodePageToWide(MeaningBytes()); }
