// A lesson file of any bytes through every decoder kind: loading must end,
// without a crash or a sanitizer report, and the session rules must work
// on whatever was loaded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "handheld/app/LessonDeck.h"
#include "handheld/app/LessonTestSupport.h"

namespace {

uint32_t FixedSeed() { return 1; }

// The one scratch file of this process, removed when the fuzzer exits.
struct ScratchFile {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("bm-fuzz-lesson-" + std::to_string(::getpid()));
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

const std::filesystem::path& LessonPath() {
  static const ScratchFile file;
  return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(LessonPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CRandomGenerator random(FixedSeed);
  for (CharsetKind kind : {CHARSET_EUCJP, CHARSET_JIS, CHARSET_BIG5, CHARSET_GB, CHARSET_EUCKR}) {
    fileio::CoreFile file;
    if (!file.OpenRead(LessonPath().wstring())) return 0;
    CLessonDeck deck(random);
    deck.ParseOpenFile(file, kind);
    // The same file through plain virtual calls must give the same entries.
    fileio::CoreFile again;
    if (!again.OpenRead(LessonPath().wstring())) return 0;
    lessontest::CHiddenDecoderDeck plain(random);
    plain.ParseOpenFile(again, kind);
    if (plain.GetCount() != deck.GetCount()) __builtin_trap();
    for (int i = 0; i < deck.GetCount(); ++i) {
      const CLessonEntry* entry = deck.GetEntry(i);
      if (!entry || entry->written.empty() || entry->writtenFlags.size() != entry->written.size() ||
          entry->readingFlags.size() != entry->reading.size())
        __builtin_trap();
      if (lessontest::Describe(*entry) != lessontest::Describe(*plain.GetEntry(i))) __builtin_trap();
    }
    deck.SelectRandom(3);
    for (CLessonEntry* card = deck.Next(true); card; card = deck.Next(true)) deck.MarkRight(card);
  }
  return 0;
}
