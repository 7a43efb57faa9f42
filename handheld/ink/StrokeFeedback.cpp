#include "handheld/ink/StrokeFeedback.h"

#include "handheld/app/Program.h"
#include "handheld/res/resource.h"

CStrokeFeedback::CStrokeFeedback(CDrawArea* canvas, const DataFolders& folders)
    : CStrokeFeedback(canvas, folders, brushmark::LoadResString(IDS_FEEDBACK_IND),
                      brushmark::LoadResString(IDS_FEEDBACK_DAT)) {}

CStrokeFeedback::CStrokeFeedback(CDrawArea* canvas, const DataFolders& folders, const std::wstring& indexName,
                                 const std::wstring& dataName)
    : canvas_(canvas),
      judge_(folders, indexName, dataName),
      livePen_(CreatePen(PS_SOLID, kLiveStrokeWidth, kLiveStrokeColor)) {}

StrokeCard CStrokeFeedback::Card() const {
  StrokeCard card;
  for (const GlyphCode& c : card_->Written()) card.keys.push_back(c.Value());
  card.flags.assign(card_->WrittenFlags().begin(), card_->WrittenFlags().end());
  return card;
}

HPEN CStrokeFeedback::ChooseStrokePen() const {
  if (!feedback_) return nullptr;
  if (!card_) return livePen_.Get();
  const size_t strokes = canvas_ ? canvas_->GetStrokeCount() : 0;
  return judge_.IsJudgedStroke(strokes, Card()) ? livePen_.Get() : nullptr;
}

void CStrokeFeedback::JudgeLastStroke() {
  if (!card_ || !feedback_ || !canvas_) return;
  const size_t count = canvas_->GetStrokeCount();
  if (count == 0) return;
  const size_t k = count - 1;
  const StrokeVerdict verdict = judge_.JudgeCardStroke(canvas_->GetStroke(k), static_cast<unsigned>(k), Card());
  canvas_->SetStrokeColor(k, VerdictColor(verdict));
}

void CStrokeFeedback::OnStrokePoint(CStrokeNotifier*, unsigned, int, int) {
  if (canvas_) canvas_->SetDrawPen(ChooseStrokePen());
}

void CStrokeFeedback::OnStrokeEnd(CStrokeNotifier*, unsigned, int, int) { JudgeLastStroke(); }
