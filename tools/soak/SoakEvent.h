#pragma once
// One random action of a person at the program, drawn from the run's seed.
// Every event takes the same number of draws whatever its kind, so a run
// replays exactly from its seed and event count.

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

enum class SoakEventKind {
  kTap,           // stylus down and up at one point
  kDrag,          // stylus down, moves, up elsewhere
  kKey,           // a key down and up in the window with the focus
  kSoftKey,       // F1 or F2, the handheld's soft keys
  kTurnScreen,    // the emulated screen turns
  kCommand,       // a menu choice of the main window
  kAnswerDialog,  // a button, Return or Escape in the dialog in front
  kHandOver,      // a second start with a lesson, as a file manager does
  kRestart,       // closing the program and starting it again
};

struct SoakEvent {
  SoakEventKind kind = SoakEventKind::kTap;
  // Choices in [0, 1): where, which key, which command or answer.
  double a = 0, b = 0, c = 0, d = 0;
};

using SoakEventWeights = std::vector<std::pair<SoakEventKind, int>>;

class SoakEventSource {
 public:
  SoakEventSource(uint32_t seed, SoakEventWeights weights);
  SoakEvent Next();

 private:
  double Draw();

  std::mt19937 random_;
  SoakEventWeights weights_;
  int totalWeight_ = 0;
};

const char* SoakEventName(SoakEventKind kind);

// Picks one of `n` things with a choice in [0, 1).
inline size_t Pick(double choice, size_t n) {
  size_t i = static_cast<size_t>(choice * static_cast<double>(n));
  return i < n ? i : n - 1;
}
