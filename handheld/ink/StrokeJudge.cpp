#include "handheld/ink/StrokeJudge.h"

#include <utility>

#include "handheld/ink/DirectionCode.h"

uint32_t VerdictColor(StrokeVerdict verdict) {
  if (verdict <= kVerdictCorrect) return kCorrectStrokeColor;
  if (verdict == kVerdictUnsure) return kUnsureStrokeColor;
  return kIncorrectStrokeColor;
}

StrokeVerdict JudgeStroke(const std::vector<StrokePoint>& points, const FeedbackStroke& record) {
  if (points.empty()) return kVerdictIncorrect;
  const StrokePoint& first = points.front();
  const StrokePoint& middle = points[points.size() / 2];
  const StrokePoint& last = points.back();
  const int s1 = CompareDirections(GetDirectionCode(first.x, first.y, middle.x, middle.y), record.firstToMiddle);
  const int s2 = CompareDirections(GetDirectionCode(middle.x, middle.y, last.x, last.y), record.middleToLast);
  const int s3 = CompareDirections(GetDirectionCode(first.x, first.y, last.x, last.y), record.firstToLast);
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
    default: return kVerdictCorrect;
  }
}

StrokePlace CStrokeJudge::Locate(unsigned k, const std::vector<uint32_t>& keys,
                                 const std::vector<StrokeDataFlags>* flags) const {
  StrokePlace place;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (flags && (i >= flags->size() || ((*flags)[i] & kStrokeFeedbackData) == 0)) return place;
    CFeedbackRecord record;
    if (!record.Open(keys[i], indexName_, dataName_, folders_)) return place;
    const unsigned count = record.StrokeCount();
    if (k < count) {
      // A record cut short holds no directions for this stroke: no data, so
      // the stroke cannot be faulted.
      if (!record.ReadStroke(k, place.record)) return place;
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

bool CStrokeJudge::IsJudgedStroke(size_t strokeCount, const StrokeCard& card) const {
  size_t b = strokeCount;
  for (size_t i = 0; i < card.keys.size(); ++i) {
    const StrokeDataFlags flags = i < card.flags.size() ? card.flags[i] : 0;
    if ((flags & kStrokeFeedbackData) == 0) return false;
    CFeedbackRecord record;
    if (!record.Open(card.keys[i], indexName_, dataName_, folders_)) continue;
    const unsigned count = record.StrokeCount();
    if (b <= count) return true;
    b -= count;
  }
  return true;
}
