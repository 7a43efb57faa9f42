// Loading Debian's EDICT (19 MB of EUC-JP, one entry per line) as one lesson,
// beside decoding the same file with iconv(3) from EUC-JP to UTF-8: the
// deck should stay within twice iconv's time.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cerrno>
#include <vector>

#include "handheld/app/LessonDeck.h"

namespace {

const std::wstring kEdict = L"/usr/share/edict/edict";

bool EdictInstalled(benchmark::State& state) {
  if (fileio::FileExists(kEdict)) return true;
  state.SkipWithError("edict is not installed (apt-get install edict)");
  return false;
}

void BM_LoadEdictAsLesson(benchmark::State& state) {
  if (!EdictInstalled(state)) return;
  int entries = 0;
  for (auto _ : state) {
    CRandomGenerator random;
    CLessonDeck deck(kEdict, 0, random);
    entries = deck.GetCount();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = entries;
  state.SetBytesProcessed(state.iterations() * 18964712LL);
}
BENCHMARK(BM_LoadEdictAsLesson)->Unit(benchmark::kMillisecond);

// Reads the file and converts it in blocks, as iconv -f EUC-JP -t UTF-8 -c does.
void BM_IconvEdict(benchmark::State& state) {
  if (!EdictInstalled(state)) return;
  size_t converted = 0;
  for (auto _ : state) {
    fileio::CoreFile file;
    file.OpenRead(kEdict);
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    std::vector<char> in(64 * 1024 + 8), out(256 * 1024);
    size_t carried = 0;
    converted = 0;
    for (;;) {
      size_t got = file.Read(in.data() + carried, in.size() - 8 - carried);
      if (got == 0) break;
      char* src = in.data();
      size_t srcLeft = carried + got;
      while (srcLeft > 0) {
        char* dst = out.data();
        size_t dstLeft = out.size();
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        converted += out.size() - dstLeft;
        if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
        if (errno == EINVAL) break;  // a character split by the block: carry it over
        ++src;                        // EILSEQ: skip the byte
        --srcLeft;
      }
      for (size_t i = 0; i < srcLeft; ++i) in[i] = src[i];
      carried = srcLeft;
    }
    iconv_close(cd);
    benchmark::DoNotOptimize(converted);
  }
  state.counters["utf8_bytes"] = static_cast<double>(converted);
  state.SetBytesProcessed(state.iterations() * 18964712LL);
}
BENCHMARK(BM_IconvEdict)->Unit(benchmark::kMillisecond);

}  // namespace
