#pragma once
// The stroke feedback as the main window runs it over the canvas: while a
// stroke that will be judged is drawn its ink is orange; when the stylus
// lifts, the stroke is judged against "feedback.dat" and recoloured black
// (correct), blue (unsure) or red (incorrect). Only the Feedback option and
// the current card decide; strokes drawn with the option off stay as drawn.
// With Strict Strokes on, a stroke is also judged by its place and shape
// against "lgstrokes.dat", and a blue or red stroke's fault shows in the
// canvas's text line until the next stroke begins.

#include <windows.h>

#include <string>
#include <vector>

#include "handheld/app/LessonEntry.h"
#include "handheld/ink/DrawAreaWithText.h"
#include "handheld/ink/StrictStrokeJudge.h"
#include "handheld/ink/StrokeJudge.h"
#include "handheld/ink/StrokeListener.h"
#include "platform/win32/ScopedHandles.h"

// What the canvas holds of the card being written, as the answer's grade
// reads it: the learner knew the card but not how to write it when a stroke
// is red or strokes are missing.
struct WritingSummary {
  bool judged = false;          // feedback on, a card, and at least one stroke written
  size_t strokes = 0;           // strokes on the canvas
  bool allBlack = false;        // every stroke judged correct
  bool anyRed = false;          // some stroke judged incorrect
  bool missingStrokes = false;  // the characters have more strokes than were written
};

class CStrokeFeedback : public CStrokeListener {
 public:
  // The feedback files are found through `folders` under the names of
  // strings 40120 and 40121 ("feedback.ind", "feedback.dat"), the large
  // strokes under strings 40175 and 40174.
  CStrokeFeedback(CDrawAreaWithText* canvas, const DataFolders& folders);
  CStrokeFeedback(CDrawAreaWithText* canvas, const DataFolders& folders, const std::wstring& indexName,
                  const std::wstring& dataName);

  // The feedback and large-stroke files of another lesson's key space.
  void UseFiles(const std::wstring& feedbackIndex, const std::wstring& feedbackData, const std::wstring& largeIndex,
                const std::wstring& largeData);

  void SetFeedback(bool on) { feedback_ = on; }
  bool GetFeedback() const { return feedback_; }
  void SetStrict(bool on) { strict_ = on; }
  bool GetStrict() const { return strict_; }
  // The card being written (not owned), or null for none. Another card
  // takes the last stroke's fault off the canvas.
  void SetCard(const CLessonEntry* card);

  // The pen for the stroke being drawn: the orange pen, or null for the
  // canvas's default pen.
  HPEN ChooseStrokePen() const;
  // Judges the canvas's newest stroke and gives it the verdict's colour.
  void JudgeLastStroke();
  HPEN GetLivePen() const { return livePen_.Get(); }
  // The canvas's strokes as judged for the current card.
  WritingSummary SummarizeWriting() const;

  void OnStrokePoint(CStrokeNotifier* source, unsigned keys, int x, int y) override;
  void OnStrokeEnd(CStrokeNotifier* source, unsigned keys, int x, int y) override;

 private:
  StrokeCard Card() const;
  StrictJudgement JudgeStrictly(size_t k) const;
  // The kept judgements cut to the k strokes before stroke k, each as the
  // canvas shows it.
  void SyncJudgements(size_t k);
  void ShowFault(const StrictJudgement& judgement);
  void HideFault();

  CDrawAreaWithText* canvas_;
  DataFolders folders_;
  CStrictStrokeJudge judge_;
  bool feedback_ = true;
  bool strict_ = false;
  bool showingFault_ = false;
  const CLessonEntry* card_ = nullptr;
  // The judgements of the canvas's strokes of this card, in canvas order:
  // the strict judge tells a repeated stroke and a swap by them, and places
  // the character by the strokes judged right alone.
  std::vector<StrictJudgement> judged_;
  win32::ScopedPen livePen_;
};
