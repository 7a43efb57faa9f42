/*
 * Registers benchmark cases, times each one and prints one table row per case. Register appends a
 * name and function pointer to a process-wide list, normally from the BM_WINBENCH macro during
 * static initialisation. RunAll then walks that list in registration order and gives each case
 * that passes the filter a fresh Run. The case loops on KeepRunning, which records one sample per
 * iteration from the performance counter. PrintRow then reduces the samples to the iteration
 * count, mean, median and minimum, in microseconds.
 */
#include "platform/winbench/WinBench.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>

namespace winbench {
namespace {

struct Case {
  const char* name;
  CaseFunction function;
};

// A function-local static is built on first call, so Register works from static initialisers in
// other files whatever their construction order.
std::vector<Case>& Cases() {
  static std::vector<Case> cases;
  return cases;
}

void PrintRow(const char* name, const Run& run) {
  std::vector<double> sorted = run.Samples();
  if (sorted.empty()) {
    std::printf("%-44s %10s\n", name, "no runs");
    return;
  }
  // The median is read at index size/2, which is the upper of the two middle samples when the
  // count is even; for 6 samples it is index 3.
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double s : sorted) sum += s;
  const double us = 1e6;
  std::printf("%-44s %10lld %12.1f %12.1f %12.1f  %s\n", name,
              static_cast<long long>(sorted.size()), sum / sorted.size() * us,
              sorted[sorted.size() / 2] * us, sorted.front() * us, run.Label().c_str());
}

}  // namespace

Run::Run(double minSeconds, int64_t minIterations)
    : m_minSeconds(minSeconds), m_minIterations(minIterations) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  m_frequency = static_cast<double>(f.QuadPart);
}

double Run::Now() const {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / m_frequency;
}

// The first call only starts the clock. Each later call records the iteration that just ended,
// leaving out the time spent paused, and adds the full elapsed time, pauses included, to m_total.
// The loop stops only once both the iteration and the time minimums are met.
bool Run::KeepRunning() {
  double now = Now();
  if (m_running) {
    double sample = now - m_start - m_paused;
    m_samples.push_back(sample);
    m_total += now - m_start;
  }
  if (m_running && Iterations() >= m_minIterations && m_total >= m_minSeconds) {
    m_running = false;
    return false;
  }
  m_running = true;
  m_paused = 0;
  // The clock is read again after the bookkeeping, so the vector push is not timed as part of the
  // next iteration.
  m_start = Now();
  return true;
}

void Run::Pause() { m_pauseStart = Now(); }

void Run::Resume() { m_paused += Now() - m_pauseStart; }

WorkingSet ProcessWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return {};
  return {static_cast<long long>(counters.WorkingSetSize >> 20), static_cast<long long>(counters.PeakWorkingSetSize >> 20)};
}

int Register(const char* name, CaseFunction function) {
  Cases().push_back({name, function});
  return 0;
}

int RunAll(const std::string& filter, double minSeconds) {
  std::printf("%-44s %10s %12s %12s %12s\n", "case", "iterations", "mean us", "median us", "min us");
  int ran = 0;
  for (const Case& c : Cases()) {
    if (!filter.empty() && std::string(c.name).find(filter) == std::string::npos) continue;
    Run run(minSeconds, 5);
    c.function(run);
    PrintRow(c.name, run);
    std::fflush(stdout);
    ++ran;
  }
  // The exit status is 1 when nothing ran, for example when the filter matches no case name.
  return ran > 0 ? 0 : 1;
}

}  // namespace winbench
