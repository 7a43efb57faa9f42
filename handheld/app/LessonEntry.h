#pragma once
// One flash card of a lesson, and the reading of one entry from a decoder.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "handheld/text/CharDecoder.h"
#include "handheld/text/GlyphCode.h"

struct CLessonEntry {
  std::wstring meaning;
  GlyphRow reading;
  GlyphRow written;
  // One byte per reading character, always 3 (both stroke-data bits).
  std::vector<uint8_t> readingFlags;
  // One byte per written character: which stroke data exists (set when a
  // lesson is opened; 0 after parsing).
  std::vector<uint8_t> writtenFlags;
  // 1 when the entry was parsed completely.
  int32_t valid = 0;
};

// Reads one entry: the written form (double-byte characters), the reading
// (in brackets or up to "]"; single-byte "/" becomes `separator`) and the
// meaning (single-byte text, "/sense/sense/" joined with "; "). `scratch` is
// reused between calls to collect the meaning's bytes. The entry is valid when
// it has a written form and a reading or a meaning.
std::unique_ptr<CLessonEntry> ParseLessonEntry(CCharDecoder& decoder, GlyphCode separator,
                                               std::string& scratch);
