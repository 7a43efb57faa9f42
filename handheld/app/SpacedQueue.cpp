/*
 * Orders the cards of a study session and writes each answer back into the caller's card and
 * lesson vectors. It also provides free functions that summarize a deck without a queue.
 * CSpacedQueue::Build sorts cards into three containers: a heap of (re)learning cards keyed by due
 * minute, a heap of today's reviews keyed by retrievability, and a list of new cards. Next pops
 * from them in that priority, and Answer stores the scheduler's outcome. drawn_ remembers what
 * Next last handed out, so the counts include that card until Answer runs. SpacedOutlookAt and
 * SpacedNextStudyDay walk the same lesson ranges statelessly, and the two text functions format
 * their results.
 */
#include "handheld/app/SpacedQueue.h"

#include <algorithm>
#include <string>

#include "handheld/app/StudyClock.h"

namespace {

// std heaps keep the largest on top: "after" puts the smallest key there.
bool After(double aKey, uint32_t aIndex, double bKey, uint32_t bIndex) {
  // Equal keys fall back to the deck index, so ties come out lowest index first whatever order the
  // heap was built in.
  return aKey != bKey ? aKey > bKey : aIndex > bIndex;
}

template <class Keyed>
bool HeapOrder(const Keyed& a, const Keyed& b) {
  return After(a.key, a.index, b.key, b.index);
}

// Both short-step states are scheduled by the minute and share one heap; only kReview cards are
// scheduled by study day.
bool Learning(SpacedState state) { return state == SpacedState::kLearning || state == SpacedState::kRelearning; }

}  // namespace

// Yesterday's count does not carry over: with newPerDay 3, a lesson with newDay == day and
// newCount 2 gets 1, one with an older newDay gets 3. A count at or above the limit gives 0 rather
// than a negative number.
int SpacedLesson::NewLeft(int64_t day, int newPerDay) const {
  const int used = newDay == day ? newCount : 0;
  return used >= newPerDay ? 0 : newPerDay - used;
}

// The containers hold indices into the previous vectors, so they are emptied here; Build has to
// run to fill the queue from the new ones.
void CSpacedQueue::Attach(std::vector<SpacedCard>* cards, std::vector<SpacedLesson>* lessons) {
  cards_ = cards;
  lessons_ = lessons;
  due_.clear();
  learning_.clear();
  new_.clear();
  nextNew_ = 0;
  drawn_ = Kind::kNone;
}

int CSpacedQueue::ElapsedDays(const SpacedCard& card, int64_t now) const {
  if (card.state == SpacedState::kNew) return 0;
  // Counts study-day changes between the two minutes rather than 24-hour spans, so an answer just
  // after a new day starts gives 1 even minutes after the last one. A clock set back gives 0, and
  // the cap keeps the result in int range.
  const int64_t days = StudyDayOf(now, offset_) - StudyDayOf(card.lastReview, offset_);
  return days < 0 ? 0 : static_cast<int>(std::min<int64_t>(days, 1 << 30));
}

void CSpacedQueue::Build(int64_t now, int offsetMinutes) {
  offset_ = offsetMinutes;
  today_ = StudyDayOf(now, offsetMinutes);
  due_.clear();
  learning_.clear();
  new_.clear();
  nextNew_ = 0;
  drawn_ = Kind::kNone;
  // Without attached vectors the queue stays empty and Next returns -1.
  if (!cards_ || !lessons_) return;
  const std::vector<SpacedCard>& cards = *cards_;
  for (const SpacedLesson& lesson : *lessons_) {
    int newLeft = lesson.NewLeft(today_, newPerDay_);
    // A lesson reaching past the end of cards is cut to the cards that exist.
    const int end = std::min(lesson.first + lesson.count, static_cast<int>(cards.size()));
    for (int i = lesson.first; i < end; ++i) {
      const SpacedCard& card = cards[static_cast<size_t>(i)];
      const uint32_t index = static_cast<uint32_t>(i);
      if (card.state == SpacedState::kNew) {
        // New cards beyond the lesson's remaining allowance are skipped, so each lesson offers its
        // earliest new cards in deck order.
        if (newLeft > 0) {
          new_.push_back(index);
          --newLeft;
        }
      } else if (Learning(card.state)) {
        // (Re)learning cards enter whatever their due minute, even a later one, so Next can still
        // reach them at the end of a session.
        learning_.push_back({static_cast<double>(card.due), index});
      } else if (StudyDayOf(card.due, offset_) <= today_) {
        // Within a study day the elapsed days, and so this order, stay fixed.
        const double r = scheduler_.Retrievability(ElapsedDays(card, now), card.stability);
        // Lower retrievability sorts first; in the test, elapsed/stability ratios of 2, 1.5 and
        // 1.2 give the order 0, 1, 2. Reviews due on a later study day are left out.
        due_.push_back({r, index});
      }
    }
  }
  // Both heaps are built once in linear time; Next then pops each card in logarithmic time.
  std::make_heap(due_.begin(), due_.end(), HeapOrder<Keyed>);
  std::make_heap(learning_.begin(), learning_.end(), HeapOrder<Keyed>);
}

int CSpacedQueue::Next(int64_t now) {
  // Crossing into a new study day rebuilds with the same offset, so cards that fell due overnight
  // join and new-card allowances are read afresh.
  if (StudyDayOf(now, offset_) != today_) Build(now, offset_);
  // drawn_ describes only the card this call returns; an earlier card drawn and never answered
  // stops being counted.
  drawn_ = Kind::kNone;
  auto pop = [](std::vector<Keyed>& heap) {
    std::pop_heap(heap.begin(), heap.end(), HeapOrder<Keyed>);
    const uint32_t index = heap.back().index;
    heap.pop_back();
    return static_cast<int>(index);
  };
  // The heap top has the earliest due minute, so one comparison tells whether any (re)learning
  // card is ready.
  if (!learning_.empty() && learning_.front().key <= static_cast<double>(now)) {
    drawn_ = Kind::kLearning;
    return pop(learning_);
  }
  if (!due_.empty()) {
    drawn_ = Kind::kDue;
    return pop(due_);
  }
  // New cards are not removed; nextNew_ walks the list so NewLeft is a subtraction.
  if (nextNew_ < new_.size()) {
    drawn_ = Kind::kNew;
    return static_cast<int>(new_[nextNew_++]);
  }
  if (!learning_.empty()) {
    // Nothing else is left: the waiting card comes now rather than never.
    drawn_ = Kind::kLearning;
    return pop(learning_);
  }
  return -1;
}

// Needs lessons sorted by first with ranges that do not overlap: upper_bound finds the first
// lesson starting after index, and the one before it is the only candidate. An index before all
// lessons or in a gap gives nullptr.
SpacedLesson* CSpacedQueue::LessonOf(int index) {
  if (!lessons_ || lessons_->empty()) return nullptr;
  auto it = std::upper_bound(lessons_->begin(), lessons_->end(), index,
                             [](int i, const SpacedLesson& lesson) { return i < lesson.first; });
  if (it == lessons_->begin()) return nullptr;
  --it;
  return index < it->first + it->count ? &*it : nullptr;
}

SpacedOutcome CSpacedQueue::Answer(int index, SpacedGrade grade, int64_t now) {
  drawn_ = Kind::kNone;
  // An index outside the cards returns a default outcome and changes nothing except clearing
  // drawn_.
  if (!cards_ || index < 0 || static_cast<size_t>(index) >= cards_->size()) return {};
  SpacedCard& card = (*cards_)[static_cast<size_t>(index)];
  const SpacedMemory memory{card.stability, card.difficulty};
  // Memory and elapsed days are read before the card is overwritten below; ElapsedDays needs the
  // old lastReview.
  const SpacedOutcome outcome = scheduler_.Answer(card.state, memory, ElapsedDays(card, now), grade);
  SpacedLesson* lesson = LessonOf(index);
  if (lesson) {
    // card.state is still the state before this answer, so only a new card's first answer counts;
    // a stale newDay resets the count before it is incremented.
    if (card.state == SpacedState::kNew) {
      const int64_t day = StudyDayOf(now, offset_);
      if (lesson->newDay != day) {
        lesson->newDay = day;
        lesson->newCount = 0;
      }
      ++lesson->newCount;
    }
    lesson->changed = true;
  }
  card.stability = static_cast<float>(outcome.memory.stability);
  card.difficulty = static_cast<float>(outcome.memory.difficulty);
  card.lastReview = static_cast<uint32_t>(now);
  card.due = static_cast<uint32_t>(now + outcome.delayMinutes);
  card.state = outcome.state;
  // Only (re)learning results rejoin this session; a card moved to review waits for a later Build.
  if (Learning(card.state)) {
    learning_.push_back({static_cast<double>(card.due), static_cast<uint32_t>(index)});
    std::push_heap(learning_.begin(), learning_.end(), HeapOrder<Keyed>);
  }
  return outcome;
}

// The card handed out by Next and not yet answered is added back: with one due card, 1 after Next
// and 0 after Answer.
int CSpacedQueue::DueLeft() const {
  const bool drawn = drawn_ == Kind::kLearning || drawn_ == Kind::kDue;
  return static_cast<int>(due_.size() + learning_.size()) + (drawn ? 1 : 0);
}

int CSpacedQueue::NewLeft() const {
  return static_cast<int>(new_.size() - nextNew_) + (drawn_ == Kind::kNew ? 1 : 0);
}

SpacedOutlook SpacedOutlookAt(const std::vector<SpacedCard>& cards, const std::vector<SpacedLesson>& lessons,
                              int64_t now, int offsetMinutes, int newPerDay, int days) {
  SpacedOutlook out;
  out.today = StudyDayOf(now, offsetMinutes);
  // A negative day count gives an empty forecast.
  out.perDay.assign(static_cast<size_t>(std::max(days, 0)), 0);
  for (const SpacedLesson& lesson : lessons) {
    int fresh = 0;
    const int end = std::min(lesson.first + lesson.count, static_cast<int>(cards.size()));
    for (int i = lesson.first; i < end; ++i) {
      const SpacedCard& card = cards[static_cast<size_t>(i)];
      if (card.state == SpacedState::kNew) {
        ++fresh;
        continue;
      }
      const int64_t dueDay = StudyDayOf(card.due, offsetMinutes);
      if (Learning(card.state)) {
        ++out.learning;
        // (Re)learning cards are due by the minute rather than the day, but they still fill perDay
        // by their due day.
        if (card.due <= now) ++out.dueNow;
      } else if (dueDay <= out.today) {
        ++out.dueNow;
      }
      // Overdue cards land in perDay[0]; cards due past the forecast are left out of perDay.
      const int64_t ahead = std::max<int64_t>(dueDay - out.today, 0);
      if (ahead < static_cast<int64_t>(out.perDay.size())) ++out.perDay[static_cast<size_t>(ahead)];
    }
    out.newRemaining += fresh;
    // A lesson offers no more new cards than it still has: 2 fresh cards with an allowance of 1
    // left give 1.
    out.newLeft += std::min(fresh, lesson.NewLeft(out.today, newPerDay));
  }
  return out;
}

SpacedNextDay SpacedNextStudyDay(const std::vector<SpacedCard>& cards, const std::vector<SpacedLesson>& lessons,
                                 int64_t today, int offsetMinutes, int newPerDay) {
  SpacedNextDay next;
  int newTomorrow = 0;
  for (const SpacedLesson& lesson : lessons) {
    int fresh = 0;
    const int end = std::min(lesson.first + lesson.count, static_cast<int>(cards.size()));
    for (int i = lesson.first; i < end; ++i) {
      const SpacedCard& card = cards[static_cast<size_t>(i)];
      if (card.state == SpacedState::kNew) {
        ++fresh;
        continue;
      }
      // Anything due today or earlier is counted for tomorrow, so day is never before today + 1.
      const int64_t day = std::max(StudyDayOf(card.due, offsetMinutes), today + 1);
      if (next.day < 0 || day < next.day) {
        next.day = day;
        next.cards = 1;
      } else if (day == next.day) {
        ++next.cards;
      }
    }
    // Tomorrow each lesson gets its full newPerDay, since the stored counts belong to today.
    newTomorrow += std::min(fresh, std::max(newPerDay, 0));
  }
  if (newTomorrow > 0) {
    // New cards make tomorrow the next day, and reviews add to it only when they also fall
    // tomorrow: one review in five days plus two new cards at a limit of 2 gives tomorrow with 2
    // cards.
    if (next.day != today + 1) next.cards = 0;
    next.day = today + 1;
    next.cards += newTomorrow;
  }
  return next;
}

std::wstring SpacedAnswerText(SpacedGrade grade, const SpacedOutcome& outcome) {
  // intervalDays is 0 for minute delays, so it alone picks the unit.
  const bool days = outcome.intervalDays > 0;
  const int n = days ? outcome.intervalDays : outcome.delayMinutes;
  const wchar_t* unit = days ? (n == 1 ? L" day" : L" days") : (n == 1 ? L" minute" : L" minutes");
  return std::wstring(SpacedGradeName(grade)) + L": next in " + std::to_wstring(n) + unit;
}

std::wstring SpacedNextText(const SpacedNextDay& next, int64_t today) {
  if (next.day < 0) return L"";
  const std::wstring cards = L"Next: " + std::to_wstring(next.cards) + (next.cards == 1 ? L" card" : L" cards");
  const int64_t ahead = next.day - today;
  // A day 0 or 1 ahead reads as tomorrow.
  return ahead <= 1 ? cards + L" tomorrow" : cards + L" in " + std::to_wstring(ahead) + L" days";
}
