/*
 * Judges a learner's strokes on the drawing canvas against a card's stored stroke data and colours
 * each stroke by its verdict. OnStrokePoint and OnStrokeEnd drive it. When the stylus comes down,
 * a shown fault is hidden and the pen is chosen. When a stroke ends, JudgeLastStroke judges it. In
 * strict mode the judgement is kept in judged_, one entry per canvas stroke, and a wrong stroke
 * shows its fault text over the canvas. SetCard clears these judgements whenever the card changes.
 */
#include "handheld/ink/StrokeFeedback.h"

#include <cwchar>
#include <vector>

#include "handheld/app/Program.h"
#include "handheld/res/resource.h"

namespace {

// The fault in a few words, from the string table.
std::wstring FaultText(const StrictJudgement& judgement) {
  using brushmark::LoadResString;
  // Faults not listed here give an empty string, and ShowFault then shows nothing.
  switch (judgement.fault) {
    case StrokeFault::kOrder: {
      // Names the pair the wrong way round: the later stroke came first.
      const int later = judgement.drawnAs > judgement.expected ? judgement.drawnAs : judgement.expected;
      const int earlier = judgement.drawnAs > judgement.expected ? judgement.expected : judgement.drawnAs;
      wchar_t text[128];
      // The format comes from the string table and expects two integers; output longer than 127
      // characters is cut off.
      std::swprintf(text, 128, LoadResString(IDS_FAULT_ORDER).c_str(), later, earlier);
      return text;
    }
    case StrokeFault::kRepeated: {
      wchar_t text[128];
      std::swprintf(text, 128, LoadResString(IDS_FAULT_AGAIN).c_str(), judgement.drawnAs);
      return text;
    }
    case StrokeFault::kSwapped: {
      // The pair in writing order: the stroke drawn now and the one expected.
      wchar_t text[128];
      std::swprintf(text, 128, LoadResString(IDS_FAULT_SWAPPED).c_str(), judgement.drawnAs, judgement.expected);
      return text;
    }
    case StrokeFault::kTooFarLeft: return LoadResString(IDS_FAULT_LEFT);
    case StrokeFault::kTooFarRight: return LoadResString(IDS_FAULT_RIGHT);
    case StrokeFault::kTooFarUp: return LoadResString(IDS_FAULT_UP);
    case StrokeFault::kTooFarDown: return LoadResString(IDS_FAULT_DOWN);
    case StrokeFault::kBackwards: return LoadResString(IDS_FAULT_BACKWARDS);
    case StrokeFault::kTooShort: return LoadResString(IDS_FAULT_SHORT);
    case StrokeFault::kWrongDirection: return LoadResString(IDS_FAULT_DIRECTION);
    case StrokeFault::kWrongShape: return LoadResString(IDS_FAULT_SHAPE);
    case StrokeFault::kTooManyStrokes: return LoadResString(IDS_FAULT_TOO_MANY);
    default: return std::wstring();
  }
}

}  // namespace

CStrokeFeedback::CStrokeFeedback(CDrawAreaWithText* canvas, const DataFolders& folders)
    : CStrokeFeedback(canvas, folders, brushmark::LoadResString(IDS_FEEDBACK_IND),
                      brushmark::LoadResString(IDS_FEEDBACK_DAT)) {}

// The live pen is created once here and reused for every stroke ChooseStrokePen approves.
CStrokeFeedback::CStrokeFeedback(CDrawAreaWithText* canvas, const DataFolders& folders,
                                 const std::wstring& indexName, const std::wstring& dataName)
    : canvas_(canvas),
      folders_(folders),
      judge_(folders, indexName, dataName, brushmark::LoadResString(IDS_LGSTROKES_IND),
             brushmark::LoadResString(IDS_LGSTROKES_DAT)),
      livePen_(CreatePen(PS_SOLID, kLiveStrokeWidth, kLiveStrokeColor)) {}

void CStrokeFeedback::UseFiles(const std::wstring& feedbackIndex, const std::wstring& feedbackData,
                               const std::wstring& largeIndex, const std::wstring& largeData) {
  // Only the judge is replaced; the kept judgements in judged_ stay until the card changes.
  judge_ = CStrictStrokeJudge(folders_, feedbackIndex, feedbackData, largeIndex, largeData);
}

void CStrokeFeedback::SetCard(const CLessonEntry* card) {
  // Setting the same card again keeps its judgements, so strokes already written keep their
  // verdicts.
  if (card != card_) {
    HideFault();
    judged_.clear();
  }
  card_ = card;
}

StrokeCard CStrokeFeedback::Card() const {
  StrokeCard card;
  // Dereferences card_ without a check: callers reach it only after testing card_.
  for (const GlyphCode& c : card_->Written()) card.keys.push_back(c.Value());
  card.flags.assign(card_->WrittenFlags().begin(), card_->WrittenFlags().end());
  return card;
}

HPEN CStrokeFeedback::ChooseStrokePen() const {
  // A null pen is returned when feedback is off, and also for a stroke the direction judge does
  // not judge.
  if (!feedback_) return nullptr;
  // With feedback on but no card yet, every stroke gets the live pen.
  if (!card_) return livePen_.Get();
  const size_t strokes = canvas_ ? canvas_->GetStrokeCount() : 0;
  return judge_.DirectionJudge().IsJudgedStroke(strokes, Card()) ? livePen_.Get() : nullptr;
}

StrictJudgement CStrokeFeedback::JudgeStrictly(size_t k) const {
  std::vector<const std::vector<StrokePoint>*> strokes;
  // Strokes 0 to k are passed by pointer, so k must be below the canvas stroke count.
  for (size_t i = 0; i <= k; ++i) strokes.push_back(&canvas_->GetStroke(i));
  RECT client{};
  GetClientRect(canvas_->GetHwnd(), &client);
  // The client width and height give the judge the canvas size, and judged_ carries the verdicts
  // of the earlier strokes.
  return judge_.JudgeCardStroke(strokes, static_cast<unsigned>(k), Card(), client.right, client.bottom, judged_);
}

void CStrokeFeedback::SyncJudgements(size_t k) {
  // Strokes before k whose kept judgement the canvas no longer shows
  // (cleared and written anew without judging) count by their colour.
  judged_.resize(k);
  for (size_t i = 0; i < k; ++i) {
    if (VerdictColor(judged_[i].verdict) != canvas_->GetStrokeColor(i)) {
      judged_[i] = StrictJudgement{};
      // Only the stroke colour survives such a rewrite, so the kept verdict is rebuilt from it as
      // correct or incorrect.
      judged_[i].verdict = canvas_->GetStrokeColor(i) == kCorrectStrokeColor ? kVerdictCorrect : kVerdictIncorrect;
    }
  }
}

void CStrokeFeedback::JudgeLastStroke() {
  if (!card_ || !feedback_ || !canvas_) return;
  const size_t count = canvas_->GetStrokeCount();
  if (count == 0) return;
  const size_t k = count - 1;
  if (!strict_) {
    // The direction judge needs only the newest stroke, so its colour is set before the earlier
    // judgements are synced.
    const StrokeVerdict verdict =
        judge_.DirectionJudge().JudgeCardStroke(canvas_->GetStroke(k), static_cast<unsigned>(k), Card());
    canvas_->SetStrokeColor(k, VerdictColor(verdict));
    SyncJudgements(k);
    // Pushed after the sync, so judged_ again holds exactly one entry per canvas stroke.
    judged_.push_back(StrictJudgement{verdict});
    return;
  }
  // Synced before judging because the strict judge reads judged_ for strokes 0 to k - 1.
  SyncJudgements(k);
  const StrictJudgement judgement = JudgeStrictly(k);
  judged_.push_back(judgement);
  canvas_->SetStrokeColor(k, VerdictColor(judgement.verdict));
  if (judgement.verdict != kVerdictCorrect) ShowFault(judgement);
}

WritingSummary CStrokeFeedback::SummarizeWriting() const {
  WritingSummary summary;
  if (!card_ || !feedback_ || !canvas_) return summary;
  summary.strokes = canvas_->GetStrokeCount();
  if (summary.strokes == 0) return summary;
  summary.judged = true;
  summary.allBlack = true;
  // allBlack survives only if every stroke has the correct colour; a single stroke in the
  // incorrect colour sets anyRed.
  for (size_t k = 0; k < summary.strokes; ++k) {
    const COLORREF colour = canvas_->GetStrokeColor(k);
    summary.allBlack = summary.allBlack && colour == kCorrectStrokeColor;
    summary.anyRed = summary.anyRed || colour == kIncorrectStrokeColor;
  }
  // A stored stroke at the next canvas index is one the learner left out.
  const StrokePlace next = judge_.DirectionJudge().LocateCardStroke(static_cast<unsigned>(summary.strokes), Card());
  // With 5 strokes written, a stored stroke at index 5 means at least one stroke was left out.
  summary.missingStrokes = next.kind == StrokePlace::kFound;
  return summary;
}

void CStrokeFeedback::ShowFault(const StrictJudgement& judgement) {
  const std::wstring text = FaultText(judgement);
  if (text.empty()) return;
  canvas_->SetText(text.c_str());
  showingFault_ = true;
  // FALSE leaves the background unerased; the whole client area is marked for repainting so the
  // new text shows.
  InvalidateRect(canvas_->GetHwnd(), nullptr, FALSE);
}

void CStrokeFeedback::HideFault() {
  if (!showingFault_ || !canvas_) return;
  showingFault_ = false;
  canvas_->SetText(nullptr);
  // Painted now, while the new stroke is one point that paints nothing: a
  // later paint would draw its live ink in the colour it is kept in.
  canvas_->Redraw();
}

void CStrokeFeedback::OnStrokePoint(CStrokeNotifier*, unsigned keys, int, int) {
  if (!canvas_) return;
  // The stylus has just come down: the newest stroke holds its first point.
  const size_t count = canvas_->GetStrokeCount();
  // A single point in the newest stroke, with the button down, marks the moment the stylus
  // touches; later points in the same stroke leave the fault alone.
  if ((keys & MK_LBUTTON) && count > 0 && canvas_->GetStroke(count - 1).size() == 1) HideFault();
  // The pen is chosen again on every point, so it follows the current card, feedback mode and
  // stroke count.
  canvas_->SetDrawPen(ChooseStrokePen());
}

void CStrokeFeedback::OnStrokeEnd(CStrokeNotifier*, unsigned, int, int) { JudgeLastStroke(); }
