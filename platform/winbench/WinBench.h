#pragma once
// A small benchmark harness for the Windows programs under Wine, where Google
// Benchmark is not built: each case times its loop with the performance
// counter and the runner prints one line per case.
//
//   BM_WINBENCH(PaintOneRow) {
//     ...setup...
//     while (run.KeepRunning()) { ...work... }
//   }
#include <cstdint>
#include <string>
#include <vector>

namespace winbench {

class Run {
public:
  explicit Run(double minSeconds, int64_t minIterations);
  // True while more iterations are wanted; times the iteration that ends.
  bool KeepRunning();
  // Work between Pause and Resume is not counted (for per-iteration setup).
  void Pause();
  void Resume();
  void SetLabel(std::string label) { m_label = std::move(label); }

  int64_t Iterations() const { return static_cast<int64_t>(m_samples.size()); }
  const std::vector<double>& Samples() const { return m_samples; }
  const std::string& Label() const { return m_label; }

private:
  double Now() const;

  double m_minSeconds;
  int64_t m_minIterations;
  double m_frequency = 0;
  double m_start = 0;       // start of the iteration being timed
  double m_paused = 0;      // time spent paused in that iteration
  double m_pauseStart = 0;
  double m_total = 0;
  bool m_running = false;
  std::vector<double> m_samples;  // seconds per iteration
  std::string m_label;
};

// The process's working set now and at its peak so far, in whole
// megabytes; -1 where the system does not say.
struct WorkingSet {
  long long now = -1;
  long long peak = -1;
};
WorkingSet ProcessWorkingSet();

using CaseFunction = void (*)(Run&);

// Registers a case at static initialisation; returns a dummy for the macro.
int Register(const char* name, CaseFunction function);

// Runs the cases whose name contains filter (all when empty); prints a table.
int RunAll(const std::string& filter, double minSeconds);

}  // namespace winbench

#define BM_WINBENCH(Name)                                                          \
  static void Name(winbench::Run& run);                                            \
  [[maybe_unused]] static const int Name##_registered = winbench::Register(#Name, Name); \
  static void Name(winbench::Run& run)
