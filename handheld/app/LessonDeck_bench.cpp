// Loading Debian's EDICT (19 MB of EUC-JP, one entry per line) as one lesson,
// beside decoding the same file with iconv(3) from EUC-JP to UTF-8: the
// deck should stay within 1.2 times iconv's time. And the memory the deck of
// EDICT holds, per entry and against the file's size.
#include <benchmark/benchmark.h>
#include <iconv.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cerrno>
#include <cstdint>
#include <vector>

#include "handheld/app/LessonDeck.h"

namespace {

const std::wstring kEdict = L"/usr/share/edict/edict";
constexpr int64_t kEdictBytes = 18964712;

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
  state.SetBytesProcessed(state.iterations() * kEdictBytes);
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
  state.SetBytesProcessed(state.iterations() * kEdictBytes);
}
BENCHMARK(BM_IconvEdict)->Unit(benchmark::kMillisecond);

#if defined(__GLIBC__)
// Bytes the allocator has handed out and not taken back, large blocks included.
size_t HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The study deck of EDICT as the study program holds it (entries, card
// lists, weights; no state file): the bytes it holds per entry, and the
// whole against the file's size.
void BM_EdictDeckBytesPerEntry(benchmark::State& state) {
  if (!EdictInstalled(state)) return;
  double held = 0;
  int entries = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    CRandomGenerator random;
    CStudyDeck deck(kEdict, L"/nonexistent/edict.st", 0, random);
    held = static_cast<double>(HeapInUse() - before);
    entries = deck.GetCount();
  }
  if (entries == 0) {
    state.SkipWithError("no entries loaded");
    return;
  }
  state.counters["entries"] = entries;
  state.counters["deck_MB"] = held / (1 << 20);
  state.counters["bytes_per_entry"] = held / entries;
  state.counters["file_bytes_per_entry"] = static_cast<double>(kEdictBytes) / entries;
  state.counters["times_file"] = held / static_cast<double>(kEdictBytes);
}
BENCHMARK(BM_EdictDeckBytesPerEntry)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

}  // namespace
