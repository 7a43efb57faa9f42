#pragma once
// Judging drawn strokes against the feedback files: each stroke is reduced
// to three coarse directions (first->middle, middle->last, first->last) and
// compared with the stored ones, so direction and order are checked, not
// position or shape.

#include <cstdint>
#include <string>
#include <vector>

#include "handheld/ink/FeedbackRecord.h"
#include "handheld/ink/StrokeData.h"
#include "handheld/ink/StrokePath.h"

// 0 correct, 1 unsure, 2 and 3 incorrect.
using StrokeVerdict = int;
constexpr StrokeVerdict kVerdictCorrect = 0;
constexpr StrokeVerdict kVerdictUnsure = 1;
constexpr StrokeVerdict kVerdictIncorrect = 2;

// Colour words 0x00BBGGRR.
constexpr uint32_t kCorrectStrokeColor = 0x00000000;    // black
constexpr uint32_t kUnsureStrokeColor = 0x00FF0000;     // blue
constexpr uint32_t kIncorrectStrokeColor = 0x000000FF;  // red
constexpr uint32_t kLiveStrokeColor = 0x000066FF;       // orange ink of a stroke that will be judged
constexpr int kLiveStrokeWidth = 2;

uint32_t VerdictColor(StrokeVerdict verdict);

// A stroke without points is incorrect; otherwise the mean of the three
// direction scores, rounded down.
StrokeVerdict JudgeStroke(const std::vector<StrokePoint>& points, const FeedbackStroke& record);

// The characters of the card being written: their keys and, one per
// character, the flags found when the lesson was opened.
struct StrokeCard {
  std::vector<uint32_t> keys;
  std::vector<StrokeDataFlags> flags;
};

// Where a canvas stroke falls among the characters of a written form.
struct StrokePlace {
  enum Kind {
    kUnjudged,  // a character without feedback data comes first (or its record is cut short)
    kFound,     // stroke `stroke` of character `character`, whose directions are `record`
    kBeyond,    // more strokes than the written form has
  };
  Kind kind = kUnjudged;
  size_t character = 0;
  unsigned stroke = 0;
  unsigned characterStrokes = 0;  // the character's stroke count
  FeedbackStroke record;
};

// Finds the stored stroke that a canvas stroke stands for across the
// characters of a written form, through the feedback pair of files.
class CStrokeJudge {
 public:
  CStrokeJudge(DataFolders folders, std::wstring indexName, std::wstring dataName);

  // Judges canvas stroke k (from 0). A character without feedback data makes
  // the stroke correct; a stroke beyond all stored strokes is incorrect.
  StrokeVerdict JudgeStrokeAt(const std::vector<StrokePoint>& points, unsigned k,
                              const std::vector<uint32_t>& keys) const;
  // The same for the card being written, whose flags were taken when its
  // lesson opened: a character flagged without feedback data counts as one
  // missing from the index, so a lesson whose character set the files do not
  // cover (its flags all clear) is never judged against another set's strokes.
  StrokeVerdict JudgeCardStroke(const std::vector<StrokePoint>& points, unsigned k, const StrokeCard& card) const;

  // Whether the stroke being drawn, the strokeCount-th on the canvas, is one
  // that will be judged (live ink orange) rather than drawn in the default
  // ink (a character without feedback flag comes first).
  bool IsJudgedStroke(size_t strokeCount, const StrokeCard& card) const;

  // Which stored stroke canvas stroke k of the card stands for.
  StrokePlace LocateCardStroke(unsigned k, const StrokeCard& card) const;

 private:
  // A character's record as read once: whether it opened, its stroke count
  // and the strokes read whole (fewer than the count when cut short).
  struct Record {
    uint32_t key = 0;
    bool opened = false;
    unsigned count = 0;
    std::vector<FeedbackStroke> strokes;
  };

  StrokePlace Locate(unsigned k, const std::vector<uint32_t>& keys, const std::vector<StrokeDataFlags>* flags) const;
  static StrokeVerdict Judge(const std::vector<StrokePoint>& points, const StrokePlace& place);
  // The card's records are asked for at every stroke: the last few read are kept.
  const Record& ReadRecord(uint32_t key) const;

  DataFolders folders_;
  std::wstring indexName_;
  std::wstring dataName_;
  mutable std::vector<Record> records_;
};
