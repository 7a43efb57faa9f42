#pragma once
// The cards of a Spaced session and the order they are asked in: first a
// (re)learning card whose delay has passed, then the review cards due today,
// the most forgotten (lowest retrievability) first, then new cards up to each
// lesson's limit for the day, and last the (re)learning cards still waiting,
// so that a session never ends with a card answered Again unseen. Each step
// takes the next card off a heap or a list: no scan per card. The whole
// queue is built again when a session starts and when the study day changes.

#include <cstdint>
#include <string>
#include <vector>

#include "handheld/app/SpacedScheduler.h"

// One entry's memory and schedule (the state file packs it into 16 bytes).
struct SpacedCard {
  float stability = 0.0f;
  float difficulty = 0.0f;
  uint32_t due = 0;         // minute the card is due; 0 for a new card
  uint32_t lastReview = 0;  // minute of the last answer; 0 for a new card
  SpacedState state = SpacedState::kNew;

  friend bool operator==(const SpacedCard&, const SpacedCard&) = default;
};

// One lesson file of the deck: its entries and its new cards of a day.
struct SpacedLesson {
  int first = 0;  // the deck index of its first entry
  int count = 0;
  int64_t newDay = 0;  // the study day newCount was counted on
  int newCount = 0;    // new cards first answered that day
  bool changed = false;

  // New cards that may still be started on `day`.
  int NewLeft(int64_t day, int newPerDay) const;
};

constexpr int kDefaultNewPerDay = 20;

class CSpacedQueue {
 public:
  // The queue reads and answers `cards` and counts new cards in `lessons`;
  // both belong to the caller and must stay while the queue is used.
  void Attach(std::vector<SpacedCard>* cards, std::vector<SpacedLesson>* lessons);
  void SetScheduler(const CSpacedScheduler& scheduler) { scheduler_ = scheduler; }
  const CSpacedScheduler& Scheduler() const { return scheduler_; }
  void SetNewPerDay(int newPerDay) { newPerDay_ = newPerDay < 0 ? 0 : newPerDay; }

  // Builds the queue for `now` (the study day of `now` in `offset`).
  void Build(int64_t now, int offsetMinutes);
  // The deck index of the next card to ask, taken off the queue; -1 when
  // nothing is left. A new study day builds the queue again first.
  int Next(int64_t now);
  // Answers card `index` at `now`: its memory and schedule change, a new card
  // counts for its lesson's day, and a card that comes back after minutes
  // goes back into the queue.
  SpacedOutcome Answer(int index, SpacedGrade grade, int64_t now);

  // Cards due today and (re)learning cards left in the session, and new
  // cards still to come, each with the card drawn and not yet answered.
  int DueLeft() const;
  int NewLeft() const;
  int64_t Today() const { return today_; }
  int OffsetMinutes() const { return offset_; }

  // Days elapsed for the model: whole study days since the last answer.
  int ElapsedDays(const SpacedCard& card, int64_t now) const;

 private:
  enum class Kind { kNone, kLearning, kDue, kNew };
  struct Keyed {
    double key;
    uint32_t index;
  };
  SpacedLesson* LessonOf(int index);

  std::vector<SpacedCard>* cards_ = nullptr;
  std::vector<SpacedLesson>* lessons_ = nullptr;
  CSpacedScheduler scheduler_;
  int newPerDay_ = kDefaultNewPerDay;
  int64_t today_ = 0;
  int offset_ = 0;
  std::vector<Keyed> due_;       // min-heap by retrievability, then index
  std::vector<Keyed> learning_;  // min-heap by due minute, then index
  std::vector<uint32_t> new_;    // in deck order
  size_t nextNew_ = 0;
  Kind drawn_ = Kind::kNone;
};

// The deck's outlook at `now`: what the session would ask today and how
// many cards fall due on each of the next days.
struct SpacedOutlook {
  int64_t today = 0;
  int dueNow = 0;      // review cards due today and (re)learning cards due now
  int learning = 0;    // (re)learning cards, due now or later
  int newLeft = 0;     // new cards that may still be started today
  int newRemaining = 0;  // cards never answered
  std::vector<int> perDay;  // [0] today (overdue ones too), [1] tomorrow, ...
};
SpacedOutlook SpacedOutlookAt(const std::vector<SpacedCard>& cards, const std::vector<SpacedLesson>& lessons,
                              int64_t now, int offsetMinutes, int newPerDay, int days);

// The first study day after today on which cards come (reviews that fall
// due then, and new cards when it is tomorrow); day -1 when none ever do.
struct SpacedNextDay {
  int64_t day = -1;
  int cards = 0;
};
SpacedNextDay SpacedNextStudyDay(const std::vector<SpacedCard>& cards, const std::vector<SpacedLesson>& lessons,
                                 int64_t today, int offsetMinutes, int newPerDay);

// "Good: next in 4 days", "Again: next in 10 minutes".
std::wstring SpacedAnswerText(SpacedGrade grade, const SpacedOutcome& outcome);
// "Next: 12 cards tomorrow", "Next: 1 card in 3 days"; empty when day is -1.
std::wstring SpacedNextText(const SpacedNextDay& next, int64_t today);
