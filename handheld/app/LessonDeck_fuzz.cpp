// A lesson file of any bytes through a decoder kind that its first byte
// chooses: loading must end, without a crash or a sanitizer report, the
// deck's fast path must give the same entries as plain decoder calls, and
// the session rules must work on whatever was loaded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "handheld/app/LessonDeck.h"
#include "handheld/app/LessonTestSupport.h"
#include "platform/fileio/MemoryVolume.h"

namespace {

uint32_t FixedSeed() { return 1; }

// The lesson lives in memory: no disk between the input and the parser.
const std::wstring kLessonPath = L"\\fuzz\\lesson.kf";

fileio::MemoryVolume& Volume() {
  static fileio::MemoryVolume volume;
  return volume;
}

// Field by field, as the deck tests' readable form would compare them, but
// without building text for every entry of every input.
bool SameEntry(const CLessonEntry& a, const CLessonEntry& b) {
  return std::ranges::equal(a.Written(), b.Written()) && std::ranges::equal(a.Reading(), b.Reading()) &&
         a.MeaningBytes() == b.MeaningBytes() && std::ranges::equal(a.WrittenFlags(), b.WrittenFlags());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr CharsetKind kKinds[] = {CHARSET_EUCJP, CHARSET_JIS, CHARSET_BIG5, CHARSET_GB, CHARSET_EUCKR};
  const CharsetKind kind = kKinds[data[0] % 5];
  Volume().Put(kLessonPath, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  CRandomGenerator random(FixedSeed);
  {
    fileio::CoreFile file;
    if (!file.OpenRead(kLessonPath)) return 0;
    CLessonDeck deck(random);
    deck.ParseOpenFile(file, kind);
    // The same file through plain virtual calls must give the same entries.
    fileio::CoreFile again;
    if (!again.OpenRead(kLessonPath)) return 0;
    lessontest::CHiddenDecoderDeck plain(random);
    plain.ParseOpenFile(again, kind);
    if (plain.GetCount() != deck.GetCount()) __builtin_trap();
    for (int i = 0; i < deck.GetCount(); ++i) {
      const CLessonEntry* entry = deck.GetEntry(i);
      if (!entry || entry->Written().empty() || std::ranges::any_of(entry->WrittenFlags(), [](uint8_t f) { return f != 0; }))
        __builtin_trap();
      if (!SameEntry(*entry, *plain.GetEntry(i))) __builtin_trap();
    }
    deck.SelectRandom(3);
    for (CLessonEntry* card = deck.Next(true); card; card = deck.Next(true)) deck.MarkRight(card);
  }
  return 0;
}
