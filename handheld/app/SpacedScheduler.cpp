/*
 * Models a card's memory as stability (days until recall probability falls to 0.9) and difficulty
 * (1 to 10), driven by a table of 21 weights. Each answer becomes a new memory, a state and a
 * delay. Answer is the entry point: it calls NextMemory, which picks the first-answer, same-day,
 * lapse or recall formula. It then maps the state and grade to a minute delay or a day interval.
 * The constructor derives factor_ and intervalScale_ from the decay weight and the target
 * retention, and Retrievability and IntervalDays depend on both.
 */
#include "handheld/app/SpacedScheduler.h"

#include <algorithm>
#include <cmath>

// Indexed by the formulas below; the entry at index 20 is the decay exponent.
const SpacedParameters kSpacedDefaultParameters = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
};

namespace {

// The grade's integer value, used both to index weights and as an offset in the difficulty
// formulas.
int G(SpacedGrade grade) { return static_cast<int>(grade); }

}  // namespace

CSpacedScheduler::CSpacedScheduler(double retention, const SpacedParameters& w) : w_(w), retention_(retention) {
  const double decay = w_[20];
  // Chosen so that (1 + factor_)^-decay = 0.9: one stability's worth of elapsed days leaves
  // retrievability 0.9.
  factor_ = std::pow(0.9, -1.0 / decay) - 1.0;
  // At the 0.9 the curve is built on the scale is exactly 1: an interval is
  // then the stability itself, rounded.
  intervalScale_ = (std::pow(retention_, -1.0 / decay) - 1.0) / factor_;
}

double CSpacedScheduler::RetentionFromHundredths(int hundredths) {
  // Clamps before dividing: 90 gives 0.9, and values outside the limits give the nearest limit.
  return std::clamp(hundredths, kMinimumRetention, kMaximumRetention) / 100.0;
}

double CSpacedScheduler::ClampStability(double stability) {
  return std::clamp(stability, kMinimumStability, kMaximumStability);
}

double CSpacedScheduler::Retrievability(double elapsedDays, double stability) const {
  // Zero, negative or NaN stability gives 0; negative elapsed days count as 0, giving 1.
  if (!(stability > 0.0)) return 0.0;
  return std::pow(1.0 + factor_ * std::max(elapsedDays, 0.0) / stability, -w_[20]);
}

int CSpacedScheduler::IntervalDays(double stability) const {
  // Scales stability to the elapsed days at which the curve reaches the target retention, then
  // rounds.
  const double days = std::round(stability * intervalScale_);
  if (!(days >= 1.0)) return 1;  // NaN too
  return days >= kMaximumInterval ? kMaximumInterval : static_cast<int>(days);
}

// Selects a weight by the grade's value minus one.
double CSpacedScheduler::InitialStability(SpacedGrade grade) const { return ClampStability(w_[G(grade) - 1]); }

double CSpacedScheduler::RawInitialDifficulty(SpacedGrade grade) const {
  // Left unclamped so NextDifficulty can revert toward it; InitialDifficulty clamps it to 1..10.
  return w_[4] - std::exp(w_[5] * (G(grade) - 1)) + 1.0;
}

double CSpacedScheduler::InitialDifficulty(SpacedGrade grade) const {
  return std::clamp(RawInitialDifficulty(grade), 1.0, 10.0);
}

double CSpacedScheduler::NextDifficulty(double difficulty, SpacedGrade grade) const {
  const double delta = -w_[6] * (G(grade) - 3);
  // The step is scaled by (10 - d) / 9, so it shrinks as difficulty nears 10; the grade with value
  // 3 makes no step.
  const double damped = difficulty + delta * (10.0 - difficulty) / 9.0;
  // Mean reversion toward the first difficulty of an Easy, taken unclamped.
  const double reverted = w_[7] * RawInitialDifficulty(SpacedGrade::kEasy) + (1.0 - w_[7]) * damped;
  return std::clamp(reverted, 1.0, 10.0);
}

double CSpacedScheduler::RecallStability(double difficulty, double stability, double retrievability,
                                         SpacedGrade grade) const {
  const double hard = grade == SpacedGrade::kHard ? w_[15] : 1.0;
  const double easy = grade == SpacedGrade::kEasy ? w_[16] : 1.0;
  // Growth is zero at retrievability 1 and larger the more was forgotten; it falls with higher
  // difficulty and higher stability, and Hard and Easy scale it by their own weights.
  const double growth = std::exp(w_[8]) * (11.0 - difficulty) * std::pow(stability, -w_[9]) *
                        (std::exp(w_[10] * (1.0 - retrievability)) - 1.0) * hard * easy;
  return ClampStability(stability * (growth + 1.0));
}

double CSpacedScheduler::LapseStability(double difficulty, double stability, double retrievability) const {
  // Post-lapse stability rises with the old stability and with lower retrievability, and falls
  // with difficulty.
  const double lapse = w_[11] * std::pow(difficulty, -w_[12]) * (std::pow(stability + 1.0, w_[13]) - 1.0) *
                       std::exp(w_[14] * (1.0 - retrievability));
  // Never above what a same-day Again would leave.
  const double ceiling = stability / std::exp(w_[17] * w_[18]);
  return ClampStability(std::min(lapse, ceiling));
}

double CSpacedScheduler::SameDayStability(double stability, SpacedGrade grade) const {
  double factor = std::exp(w_[17] * (G(grade) - 3 + w_[18])) * std::pow(stability, -w_[19]);
  // Only Again may lower stability within a day; other grades keep at least the old value.
  if (grade != SpacedGrade::kAgain) factor = std::max(factor, 1.0);
  return ClampStability(stability * factor);
}

SpacedMemory CSpacedScheduler::NextMemory(const SpacedMemory* prior, int elapsedDays, SpacedGrade grade) const {
  // No prior memory means a first answer, whose start values depend only on the grade.
  if (!prior) return {InitialStability(grade), InitialDifficulty(grade)};
  const double s = prior->stability;
  const double d = prior->difficulty;
  SpacedMemory next;
  next.difficulty = NextDifficulty(d, grade);
  // An answer on the same study day as the last uses the short-term formula, as no elapsed time
  // exists for the curve.
  if (elapsedDays <= 0) {
    next.stability = SameDayStability(s, grade);
  } else {
    const double r = Retrievability(elapsedDays, s);
    next.stability = grade == SpacedGrade::kAgain ? LapseStability(d, s, r) : RecallStability(d, s, r, grade);
  }
  return next;
}

SpacedOutcome CSpacedScheduler::Answer(SpacedState state, const SpacedMemory& memory, int elapsedDays,
                                       SpacedGrade grade) const {
  SpacedOutcome out;
  const bool first = state == SpacedState::kNew;
  out.memory = NextMemory(first ? nullptr : &memory, elapsedDays, grade);
  // Retrievability at the moment of answering, from the memory before this answer; 0 for a new
  // card.
  out.retrievability = first ? 0.0 : Retrievability(std::max(elapsedDays, 0), memory.stability);

  // New, learning and relearning cards: Again and Hard keep them in minute steps (new becomes
  // learning, relearning stays), while Good and Easy move them to review with a day interval.
  if (state != SpacedState::kReview) {
    if (grade == SpacedGrade::kAgain || grade == SpacedGrade::kHard) {
      out.state = state == SpacedState::kRelearning ? SpacedState::kRelearning : SpacedState::kLearning;
      out.delayMinutes = grade == SpacedGrade::kAgain ? kAgainMinutes : kHardMinutes;
      return out;
    }
    out.state = SpacedState::kReview;
    out.intervalDays = IntervalDays(out.memory.stability);
    out.delayMinutes = out.intervalDays * 1440;
    return out;
  }

  // A lapse: out.memory already holds the lapse stability, and the card relearns in minutes.
  if (grade == SpacedGrade::kAgain) {
    out.state = SpacedState::kRelearning;
    out.delayMinutes = kAgainMinutes;
    return out;
  }
  // Hard, Good and Easy keep their order even where their stabilities round
  // to one interval.
  const int hardDays = IntervalDays(NextMemory(&memory, elapsedDays, SpacedGrade::kHard).stability);
  const int goodDays = IntervalDays(NextMemory(&memory, elapsedDays, SpacedGrade::kGood).stability);
  const int easyDays = IntervalDays(NextMemory(&memory, elapsedDays, SpacedGrade::kEasy).stability);
  // Keeps hard <= good < easy: if all three round to 3 days, Hard gets 3, Good 4 and Easy 5, each
  // capped at kMaximumInterval.
  const int hard = std::min(hardDays, goodDays);
  const int good = std::min(std::max(goodDays, hard + 1), kMaximumInterval);
  const int easy = std::min(std::max(easyDays, good + 1), kMaximumInterval);
  out.state = SpacedState::kReview;
  out.intervalDays = grade == SpacedGrade::kHard ? hard : grade == SpacedGrade::kGood ? good : easy;
  out.delayMinutes = out.intervalDays * 1440;
  return out;
}

const wchar_t* SpacedGradeName(SpacedGrade grade) {
  switch (grade) {
    case SpacedGrade::kAgain: return L"Again";
    case SpacedGrade::kHard: return L"Hard";
    case SpacedGrade::kGood: return L"Good";
    case SpacedGrade::kEasy: return L"Easy";
  }
  // Reached only for a value outside the four named grades.
  return L"Good";
}
