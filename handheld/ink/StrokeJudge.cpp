/*
 * Judges a drawn stroke by three directions: first to middle point, middle to last, and first to
 * last. Each is compared with the stored record, and the scores are averaged. CStrokeJudge maps a
 * stroke's index on the canvas through a card's characters to the stored record it should match,
 * reading records through a small cache. A stroke past every stored stroke is incorrect, and one
 * with no data counts as correct. VerdictColor turns a verdict into the ink colour.
 */
#include "handheld/ink/StrokeJudge.h"

#include <utility>

#include "handheld/ink/DirectionCode.h"

uint32_t VerdictColor(StrokeVerdict verdict) {
  // Every verdict at or below kVerdictCorrect takes the correct colour.
  if (verdict <= kVerdictCorrect) return kCorrectStrokeColor;
  if (verdict == kVerdictUnsure) return kUnsureStrokeColor;
  return kIncorrectStrokeColor;
}

StrokeVerdict JudgeStroke(const std::vector<StrokePoint>& points, const FeedbackStroke& record) {
  if (points.empty()) return kVerdictIncorrect;
  const StrokePoint& first = points.front();
  // The middle is the point at index size / 2. For one or two points it is the last point.
  const StrokePoint& middle = points[points.size() / 2];
  const StrokePoint& last = points.back();
  const int s1 = CompareDirections(GetDirectionCode(first.x, first.y, middle.x, middle.y), record.firstToMiddle);
  const int s2 = CompareDirections(GetDirectionCode(middle.x, middle.y, last.x, last.y), record.middleToLast);
  const int s3 = CompareDirections(GetDirectionCode(first.x, first.y, last.x, last.y), record.firstToLast);
  // Integer division truncates the mean of the three scores.
  return (s1 + s2 + s3) / 3;
}

CStrokeJudge::CStrokeJudge(DataFolders folders, std::wstring indexName, std::wstring dataName)
    : folders_(std::move(folders)), indexName_(std::move(indexName)), dataName_(std::move(dataName)) {}

StrokeVerdict CStrokeJudge::JudgeStrokeAt(const std::vector<StrokePoint>& points, unsigned k,
                                          const std::vector<uint32_t>& keys) const {
  return Judge(points, Locate(k, keys, nullptr));
}

StrokeVerdict CStrokeJudge::JudgeCardStroke(const std::vector<StrokePoint>& points, unsigned k,
                                            const StrokeCard& card) const {
  return Judge(points, Locate(k, card.keys, &card.flags));
}

StrokePlace CStrokeJudge::LocateCardStroke(unsigned k, const StrokeCard& card) const {
  return Locate(k, card.keys, &card.flags);
}

StrokeVerdict CStrokeJudge::Judge(const std::vector<StrokePoint>& points, const StrokePlace& place) {
  switch (place.kind) {
    case StrokePlace::kFound: return JudgeStroke(points, place.record);
    case StrokePlace::kBeyond: return kVerdictIncorrect;
    // Any place without data, such as a character lacking the feedback flag or an unopened record,
    // counts as correct.
    default: return kVerdictCorrect;
  }
}

// Walks the characters, subtracting each one's stroke count from k. Example: with 0x3021 of 2
// strokes and 0x3022 of 1, k = 2 leaves 0 after the first and is found as stroke 0 of character 1,
// while k = 3 runs out and is beyond. With flags given, a character without the feedback flag ends
// the walk with no data, and so does a record that will not open.
StrokePlace CStrokeJudge::Locate(unsigned k, const std::vector<uint32_t>& keys,
                                 const std::vector<StrokeDataFlags>* flags) const {
  StrokePlace place;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (flags && (i >= flags->size() || ((*flags)[i] & kStrokeFeedbackData) == 0)) return place;
    const Record& record = ReadRecord(keys[i]);
    if (!record.opened) return place;
    const unsigned count = record.count;
    if (k < count) {
      // A record cut short holds no directions for this stroke: no data, so
      // the stroke cannot be faulted.
      if (k >= record.strokes.size()) return place;
      place.record = record.strokes[k];
      place.kind = StrokePlace::kFound;
      place.character = i;
      place.stroke = k;
      place.characterStrokes = count;
      return place;
    }
    k -= count;
  }
  place.kind = StrokePlace::kBeyond;
  return place;
}

// Unlike Locate, an unopened record is skipped rather than ending the walk, and the count is
// compared with <=. Example: strokeCount 3 over counts 2 and 1 leaves 1 after the first, which
// fits the second. A count past every character, or an empty card, still gives true.
bool CStrokeJudge::IsJudgedStroke(size_t strokeCount, const StrokeCard& card) const {
  size_t b = strokeCount;
  for (size_t i = 0; i < card.keys.size(); ++i) {
    const StrokeDataFlags flags = i < card.flags.size() ? card.flags[i] : 0;
    if ((flags & kStrokeFeedbackData) == 0) return false;
    const Record& record = ReadRecord(card.keys[i]);
    if (!record.opened) continue;
    const unsigned count = record.count;
    if (b <= count) return true;
    b -= count;
  }
  return true;
}

const CStrokeJudge::Record& CStrokeJudge::ReadRecord(uint32_t key) const {
  for (const Record& r : records_) {
    if (r.key == key) return r;
  }
  // At most 16 records are kept, and the oldest inserted is dropped first, since a hit does not
  // move a record. Failed opens are kept too, with no strokes.
  constexpr size_t kKept = 16;
  if (records_.size() >= kKept) records_.erase(records_.begin());
  Record r;
  r.key = key;
  CFeedbackRecord file;
  r.opened = file.Open(key, indexName_, dataName_, folders_);
  r.count = r.opened ? file.StrokeCount() : 0;
  if (r.opened) r.strokes = file.ReadStrokes();
  records_.push_back(std::move(r));
  // The reference stays valid only until the next ReadRecord adds a record.
  return records_.back();
}
