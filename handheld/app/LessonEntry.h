#pragma once
// One flash card of a lesson, and the reading of one entry from a decoder.

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "handheld/text/CharDecoder.h"
#include "handheld/text/GlyphCode.h"

// An entry is one block of memory: this header, then the written form's
// characters, the reading's characters, one stroke flag per written
// character and the meaning's single-byte text. A lesson of a quarter of a
// million entries then costs little more than its file: no row keeps room to
// grow, and the meaning is widened only when a card shows it.
class CLessonEntry {
 public:
  // The flag every reading character carries: both kinds of stroke data.
  static constexpr uint8_t kReadingFlag = 3;

  struct Deleter {
    void operator()(CLessonEntry* entry) const;
  };
  using Owned = std::unique_ptr<CLessonEntry, Deleter>;

  // A new entry in `memory` (freed with it) holding copies of the texts; its
  // written flags are 0. Throws std::bad_alloc when a text is too long to hold.
  static CLessonEntry* Create(std::pmr::memory_resource& memory, GlyphSpan written, GlyphSpan reading,
                              std::string_view meaning);
  // The same on the heap, for a card made outside a deck.
  static Owned New(GlyphSpan written, GlyphSpan reading, std::string_view meaning);

  CLessonEntry(const CLessonEntry&) = delete;
  CLessonEntry& operator=(const CLessonEntry&) = delete;

  GlyphSpan Written() const { return {Codes(), written_}; }
  GlyphSpan Reading() const { return {Codes() + written_, reading_}; }
  // One byte per written character: which stroke data exists (set when a
  // lesson is opened; 0 after parsing).
  std::span<uint8_t> WrittenFlags() { return {Bytes() + FlagsOffset(), written_}; }
  std::span<const uint8_t> WrittenFlags() const { return {Bytes() + FlagsOffset(), written_}; }
  // One byte per reading character, always kReadingFlag.
  std::vector<uint8_t> ReadingFlags() const { return std::vector<uint8_t>(reading_, kReadingFlag); }
  // The meaning as the lesson holds it (single-byte text, senses joined by
  // "; "), and as text in the device's default code page.
  std::string_view MeaningBytes() const {
    return {reinterpret_cast<const char*>(Bytes() + FlagsOffset() + written_), meaning_};
  }
  std::wstring Meaning() const;

 private:
  CLessonEntry(uint32_t written, uint32_t reading, uint32_t meaning)
      : written_(written), reading_(reading), meaning_(meaning) {}
  // Bytes of the whole block; throws std::bad_alloc when a length does not fit the header.
  static size_t BlockSize(GlyphSpan written, GlyphSpan reading, std::string_view meaning);
  static CLessonEntry* Place(void* block, GlyphSpan written, GlyphSpan reading, std::string_view meaning);

  // The texts follow the header.
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this + 1); }
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this + 1); }
  const GlyphCode* Codes() const { return reinterpret_cast<const GlyphCode*>(Bytes()); }
  size_t FlagsOffset() const { return sizeof(GlyphCode) * (size_t{written_} + reading_); }

  uint32_t written_;
  uint32_t reading_;
  uint32_t meaning_;
};

// Reads entries one after another from a decoder: the written form
// (double-byte characters), the reading (in brackets or up to "]"; a
// single-byte "/" becomes the separator) and the meaning (single-byte text,
// "/sense/sense/" joined with "; "). Characters are collected in buffers that
// are reused from entry to entry; only a valid entry is made, in one block.
class CLessonEntryReader {
 public:
  CLessonEntryReader(CCharDecoder& decoder, GlyphCode separator);

  // The next entry, made in `memory`, or null when no valid entry follows (a
  // written form and a reading or a meaning must be found).
  CLessonEntry* Read(std::pmr::memory_resource& memory);

 private:
  // Instantiated for the decoder's own class where it is known, so that
  // reading a character is inlined; the results are the same either way.
  template <class Decoder>
  bool ReadAs(Decoder& decoder);
  template <class Decoder>
  bool ReadWrittenForm(Decoder& decoder);
  template <class Decoder>
  bool ReadReading(Decoder& decoder);
  template <class Decoder>
  bool ReadMeaning(Decoder& decoder);

  CCharDecoder& decoder_;
  class CTableDecoder* table_;
  class CJISDecoder* jis_;
  GlyphCode separator_;
  // Plain vectors: appending a character inlines, where a pool vector's does not.
  std::vector<GlyphCode> written_;
  std::vector<GlyphCode> reading_;
  std::string meaning_;
};
