#pragma once
// One flash card of a lesson, and the reading of one entry from a decoder.

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "handheld/text/CharDecoder.h"
#include "handheld/text/GlyphCode.h"

// The deck makes its entries in its own memory pool (`memory`), so that a
// lesson of a quarter of a million entries loads and is freed at once.
struct CLessonEntry {
  explicit CLessonEntry(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
      : meaning(memory), reading(memory), written(memory), readingFlags(memory), writtenFlags(memory) {}

  std::pmr::wstring meaning;
  GlyphRow reading;
  GlyphRow written;
  // One byte per reading character, always 3 (both stroke-data bits).
  std::pmr::vector<uint8_t> readingFlags;
  // One byte per written character: which stroke data exists (set when a
  // lesson is opened; 0 after parsing).
  std::pmr::vector<uint8_t> writtenFlags;
  // 1 when the entry was parsed completely.
  int32_t valid = 0;
};

// Reads entries one after another from a decoder: the written form
// (double-byte characters), the reading (in brackets or up to "]"; a
// single-byte "/" becomes the separator) and the meaning (single-byte text,
// "/sense/sense/" joined with "; "). Characters are collected in buffers that
// are reused from entry to entry, so each entry gets exactly sized rows.
class CLessonEntryReader {
 public:
  CLessonEntryReader(CCharDecoder& decoder, GlyphCode separator);

  // Fills `entry` (a fresh entry) with the next entry and returns its valid
  // flag: a written form and a reading or a meaning were found.
  bool Read(CLessonEntry& entry);

 private:
  // Instantiated for the decoder's own class where it is known, so that
  // reading a character is inlined; the results are the same either way.
  template <class Decoder>
  bool ReadAs(Decoder& decoder, CLessonEntry& entry);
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
  GlyphRow written_;
  GlyphRow reading_;
  std::string meaning_;
};
