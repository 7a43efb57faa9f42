/*
 * Draws the soak's actions from a seeded Mersenne Twister. The constructor sums the weights once,
 * and each call to Next draws one number for the kind and then four for the choices.
 */
#include "tools/soak/SoakEvent.h"

SoakEventSource::SoakEventSource(uint32_t seed, SoakEventWeights weights)
    : random_(seed), weights_(std::move(weights)) {
  for (const auto& w : weights_) totalWeight_ += w.second;
}

// The top 24 bits divided by 2^24 give a value in [0, 1) that a double holds exactly, and never 1.
double SoakEventSource::Draw() { return static_cast<double>(random_() >> 8) / static_cast<double>(1u << 24); }

SoakEvent SoakEventSource::Next() {
  SoakEvent event;
  // Walks the weights, subtracting each one in turn. Example: with weights tap 3 and key 1, a draw
  // of 0.8 gives 3.2, which lies 0.2 past tap, so the kind is key. A weight of 0 is never chosen.
  double kind = Draw() * totalWeight_;
  for (const auto& w : weights_) {
    event.kind = w.first;
    if (kind < w.second) break;
    kind -= w.second;
  }
  event.a = Draw();
  event.b = Draw();
  event.c = Draw();
  event.d = Draw();
  return event;
}

const char* SoakEventName(SoakEventKind kind) {
  switch (kind) {
    case SoakEventKind::kTap: return "tap";
    case SoakEventKind::kDrag: return "drag";
    case SoakEventKind::kKey: return "key";
    case SoakEventKind::kSoftKey: return "soft key";
    case SoakEventKind::kTurnScreen: return "turn screen";
    case SoakEventKind::kCommand: return "command";
    case SoakEventKind::kAnswerDialog: return "answer dialog";
    case SoakEventKind::kHandOver: return "hand over";
    case SoakEventKind::kRestart: return "restart";
  }
  return "?";
}
