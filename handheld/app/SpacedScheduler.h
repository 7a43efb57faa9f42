#pragma once
// The memory model of Spaced mode: FSRS-6, the Free Spaced Repetition
// Scheduler of version 6, with its 21 published default parameters w0..w20.
//
// Units: stability S and intervals in days; times in whole minutes since
// 1970-01-01 00:00 UTC; the days elapsed since a card's last answer are whole
// study days (see SpacedClock.h), so two answers on one study day are a
// same-day answer. Grades G are 1 Again, 2 Hard, 3 Good, 4 Easy.
//
// The formulas (factor = 0.9^(-1/w20) - 1, r the desired retention):
//   retrievability  R(t, S) = (1 + factor * t / S)^(-w20)
//   interval        I(S) = S / factor * (r^(-1/w20) - 1), rounded half up,
//                   1 to kMaximumInterval days
//   first answer    S0(G) = w[G-1];  D0(G) = w4 - e^(w5 (G-1)) + 1, clamped to [1, 10]
//   difficulty      D' = D + dD (10 - D) / 9 with dD = -w6 (G - 3), then
//                   D'' = w7 D0(4) + (1 - w7) D' with D0(4) unclamped; clamped to [1, 10]
//   recall          S' = S (e^w8 (11 - D) S^(-w9) (e^(w10 (1 - R)) - 1) h b + 1),
//                   h = w15 for Hard, b = w16 for Easy, else 1
//   lapse           S' = min(w11 D^(-w12) ((S + 1)^w13 - 1) e^(w14 (1 - R)), S / e^(w17 w18))
//   same day        S' = S e^(w17 (G - 3 + w18)) S^(-w19), the factor held at 1 or
//                   more for Hard, Good and Easy (used for every grade, Again too)
// Stability is held in [0.001, 36500]; recall and lapse use D before this
// answer's update.
//
// Steps: a new card answered Again or Hard, a learning or relearning card
// answered Again or Hard, and a review card answered Again, come back after
// minutes (Again 10, Hard 15) and stay in (re)learning; Good and Easy give
// them an interval in days. A review card answered Hard, Good or Easy gets
// intervals that keep Hard <= Good < Easy: Hard = min(I_hard, I_good),
// Good = max(I_good, Hard + 1), Easy = max(I_easy, Good + 1), each at most
// kMaximumInterval.

#include <array>
#include <cstdint>

enum class SpacedGrade : int { kAgain = 1, kHard = 2, kGood = 3, kEasy = 4 };

// Where a card stands; the numbers are those of the spaced state file.
enum class SpacedState : uint8_t { kNew = 0, kLearning = 1, kReview = 2, kRelearning = 3 };

constexpr int kSpacedParameterCount = 21;
using SpacedParameters = std::array<double, kSpacedParameterCount>;

// FSRS-6's published defaults.
extern const SpacedParameters kSpacedDefaultParameters;

struct SpacedMemory {
  double stability = 0.0;
  double difficulty = 0.0;
};

// What one answer does to a card.
struct SpacedOutcome {
  SpacedState state = SpacedState::kNew;
  SpacedMemory memory;
  // The retrievability the answer was judged at; 0 for a card never answered.
  double retrievability = 0.0;
  int intervalDays = 0;  // 0 when the card comes back after minutes
  int delayMinutes = 0;  // until the card is due again
};

class CSpacedScheduler {
 public:
  static constexpr double kMinimumStability = 0.001;
  static constexpr double kMaximumStability = 36500.0;
  static constexpr int kMaximumInterval = 36500;  // days, a hundred years
  static constexpr int kAgainMinutes = 10;
  static constexpr int kHardMinutes = 15;  // Hard before a card has an interval
  static constexpr int kMinimumRetention = 70;  // hundredths
  static constexpr int kMaximumRetention = 97;
  static constexpr int kDefaultRetention = 90;

  explicit CSpacedScheduler(double retention = 0.9, const SpacedParameters& w = kSpacedDefaultParameters);

  // Retention in hundredths, held to 70..97.
  static double RetentionFromHundredths(int hundredths);

  double Retention() const { return retention_; }
  const SpacedParameters& Parameters() const { return w_; }
  double Decay() const { return w_[20]; }
  double Factor() const { return factor_; }

  double Retrievability(double elapsedDays, double stability) const;
  int IntervalDays(double stability) const;
  double InitialStability(SpacedGrade grade) const;
  double InitialDifficulty(SpacedGrade grade) const;
  double NextDifficulty(double difficulty, SpacedGrade grade) const;
  double RecallStability(double difficulty, double stability, double retrievability, SpacedGrade grade) const;
  double LapseStability(double difficulty, double stability, double retrievability) const;
  double SameDayStability(double stability, SpacedGrade grade) const;

  // The memory after an answer: a first answer when `prior` is null, a
  // same-day answer when no whole study day has passed, else recall or lapse.
  SpacedMemory NextMemory(const SpacedMemory* prior, int elapsedDays, SpacedGrade grade) const;
  // The whole answer: memory, state and when the card is due again.
  SpacedOutcome Answer(SpacedState state, const SpacedMemory& memory, int elapsedDays, SpacedGrade grade) const;

 private:
  double RawInitialDifficulty(SpacedGrade grade) const;
  static double ClampStability(double stability);

  SpacedParameters w_;
  double retention_;
  double factor_;
  double intervalScale_;  // (r^(-1/w20) - 1) / factor
};

// "Again", "Hard", "Good", "Easy".
const wchar_t* SpacedGradeName(SpacedGrade grade);
